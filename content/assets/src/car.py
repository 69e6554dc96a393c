# The player's sports car, 4.4 m long, facing +z with its tyres on the ground. Bones: the four
# wheels (spinning about x), the two front hubs they steer on (about y), and the roof's missile
# pod, which the car's weapon raises. Materials: "Paint" (the garage's car skins), "Trim" (glass,
# tyres, grille, bumpers), "Lamp" and "Tail" (head- and taillights, drawn unlit).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _kit  # noqa: E402

out = _kit.out_path()
_kit.reset()

R, Y, FZ, RZ, X = 0.4, 0.4, 1.35, -1.35, 0.95
BONES = [
    ("SteerFL", None, (-X, Y, FZ)),
    ("WheelFL", "SteerFL", (-X, Y, FZ)),
    ("SteerFR", None, (X, Y, FZ)),
    ("WheelFR", "SteerFR", (X, Y, FZ)),
    ("WheelRL", None, (-X, Y, RZ)),
    ("WheelRR", None, (X, Y, RZ)),
    ("MissilePod", None, (0, 1.66, -0.6)),
    ("Chassis", None, (0, 0.6, 0)),
]
trim = _kit.panel_texture("CarTrim", 64, (0.16, 0.17, 0.19), (0.08, 0.08, 0.09), seed=3)
mats = {
    "Paint": _kit.material("Paint", (0.1, 0.3, 0.85), metallic=0.7, roughness=0.3),
    "Trim": _kit.material("Trim", (1, 1, 1), metallic=0.3, roughness=0.6, texture=trim),
    "Lamp": _kit.material("Lamp", (1.0, 0.95, 0.8), emission=(1.0, 0.95, 0.8)),
    "Tail": _kit.material("Tail", (0.9, 0.05, 0.05), emission=(0.9, 0.05, 0.05)),
}
rig = _kit.armature("Model", BONES)
b = _kit.Body("CarMesh", mats)
C = "Chassis"
# Body: a low wedge, wide haunches over the back wheels, a long hood.
b.box(C, "Paint", (0, 0.62, 0.05), (1.96, 0.42, 4.3), bevel=0.12)
b.box(C, "Paint", (0, 0.86, 1.35), (1.8, 0.14, 1.5), rotation=(-4, 0, 0), bevel=0.06)  # hood
b.box(C, "Paint", (0, 0.9, -1.55), (1.9, 0.2, 1.2), bevel=0.08)  # rear deck
for s in (-1, 1):
    b.box(C, "Paint", (s * 0.92, 0.78, -1.35), (0.26, 0.36, 1.2), bevel=0.1)  # haunch
    b.box(C, "Paint", (s * 0.9, 0.74, 1.35), (0.24, 0.3, 1.0), bevel=0.1)  # front arch
    b.box(C, "Trim", (s * 0.99, 0.45, 0), (0.06, 0.12, 1.6), bevel=0.02)  # side skirt
    b.box(C, "Trim", (s * 0.97, 0.72, 0.05), (0.04, 0.2, 0.7), bevel=0.01)  # side intake
    b.box(C, "Trim", (s * 0.88, 1.16, 0.25), (0.1, 0.06, 0.12), bevel=0.02)  # mirror
# Cabin: glass all round, a thin painted roof.
b.box(C, "Trim", (0, 1.14, -0.35), (1.62, 0.46, 2.0), bevel=0.16)
b.box(C, "Paint", (0, 1.38, -0.45), (1.5, 0.07, 1.5), bevel=0.03)
# Nose and tail.
b.box(C, "Trim", (0, 0.48, 2.16), (1.86, 0.22, 0.14), bevel=0.05)  # front bumper and grille
b.box(C, "Trim", (0, 0.48, -2.16), (1.86, 0.22, 0.14), bevel=0.05)
b.box(C, "Trim", (0, 0.6, 2.2), (0.9, 0.1, 0.04), bevel=0.01)  # grille slot
for s in (-1, 1):
    b.box(C, "Lamp", (s * 0.62, 0.8, 2.17), (0.42, 0.1, 0.06), bevel=0.02)
    b.box(C, "Tail", (s * 0.66, 0.86, -2.17), (0.4, 0.1, 0.06), bevel=0.02)
    b.cylinder(C, "Trim", (s * 0.3, 0.42, -2.22), 0.06, 0.12, axis="z", segments=10)  # exhausts
# Spoiler.
b.box(C, "Paint", (0, 1.22, -2.0), (1.7, 0.05, 0.3), rotation=(8, 0, 0), bevel=0.02)
for s in (-1, 1):
    b.box(C, "Trim", (s * 0.6, 1.08, -2.0), (0.06, 0.24, 0.16), bevel=0.02)
# The missile pod on the roof, its two tubes pointing ahead.
P = "MissilePod"
b.box(P, "Trim", (0, 1.66, -0.6), (0.9, 0.24, 0.8), bevel=0.06)
for s in (-1, 1):
    b.cylinder(P, "Trim", (s * 0.22, 1.66, -0.15), 0.08, 0.4, axis="z", segments=10)
    b.cylinder(P, "Tail", (s * 0.22, 1.66, 0.06), 0.05, 0.02, axis="z", segments=10)
# Wheels: tyre and a five-spoke look from a painted rim.
for name, x, z in (("WheelFL", -X, FZ), ("WheelFR", X, FZ), ("WheelRL", -X, RZ), ("WheelRR", X, RZ)):
    b.cylinder(name, "Trim", (x, Y, z), R, 0.3, axis="x", segments=20)
    b.cylinder(name, "Paint", (x + (0.16 if x > 0 else -0.16), Y, z), R * 0.6, 0.02, axis="x", segments=10)
    for k in range(3):
        b.box(name, "Trim", (x + (0.17 if x > 0 else -0.17), Y, z), (0.03, R * 1.1, 0.07), rotation=(k * 60, 0, 0),
              bevel=0.0)
mesh = b.finish(rig)
print("car triangles:", _kit.triangle_count(mesh))

c = _kit.Clip(rig, "Roll", 1.0)
for t, a in ((0, 0), (0.5, 180), (1.0, 359)):
    for w in ("WheelFL", "WheelFR", "WheelRL", "WheelRR"):
        c.rot(w, t, a)
c.done()
c = _kit.Clip(rig, "PodRaise", 1.5)
c.move("MissilePod", 0, (0, 0, 0)).move("MissilePod", 0.4, (0, 0.25, 0)).move("MissilePod", 1.1, (0, 0.25, 0))
c.move("MissilePod", 1.5, (0, 0, 0))
c.done()
_kit.export(out, rig)
