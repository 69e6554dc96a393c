# The city's traffic: a plain four-door saloon, 4.3 m long, facing +z with its tyres on the
# ground. Bones: "Body" (all that does not move on its own), the two front hubs "SteerFL" and
# "SteerFR" (turn about y, no geometry of their own) and the four wheels (spin about x). The four
# wheels are the same shape in their own bones' space (rims on both faces), so the game draws
# them all from one mesh. One atlas material; paint variants by its texture offset: red, white,
# blue, taxi yellow.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _atlas  # noqa: E402
import _kit  # noqa: E402

out = _kit.out_path()
_kit.reset()

R, W, Y, FZ, RZ, X = 0.38, 0.26, 0.38, 1.35, -1.35, 0.86
BONES = [
    ("Body", None, (0, 0.6, 0)),
    ("SteerFL", None, (-X, Y, FZ)),
    ("WheelFL", "SteerFL", (-X, Y, FZ)),
    ("SteerFR", None, (X, Y, FZ)),
    ("WheelFR", "SteerFR", (X, Y, FZ)),
    ("WheelRL", None, (-X, Y, RZ)),
    ("WheelRR", None, (X, Y, RZ)),
]
swatches = {
    "Paint": (0.78, 0.1, 0.08),
    "PaintDark": (0.5, 0.06, 0.05),
    "Glass": (0.09, 0.13, 0.19),
    "Trim": (0.07, 0.07, 0.08),
    "Chrome": (0.75, 0.77, 0.8),
    "Lamp": (1.0, 0.97, 0.85),
    "Tail": (0.85, 0.06, 0.04),
    "Tyre": (0.05, 0.05, 0.055),
    "Rim": (0.62, 0.64, 0.68),
    "Plate": (0.92, 0.9, 0.8),
    "Sign": (0.78, 0.1, 0.08),  # the roof's paint, but on the taxis
}
variants = [
    {"Paint": (0.88, 0.88, 0.86), "PaintDark": (0.6, 0.6, 0.6), "Sign": (0.88, 0.88, 0.86)},
    {"Paint": (0.12, 0.28, 0.7), "PaintDark": (0.07, 0.16, 0.42), "Sign": (0.12, 0.28, 0.7)},
    {"Paint": (0.95, 0.72, 0.08), "PaintDark": (0.62, 0.45, 0.05), "Sign": (0.95, 0.95, 0.9)},
]
mat, index = _atlas.atlas_material("TrafficAtlas", swatches, variants)
rig = _kit.armature("Model", BONES)
b = _atlas.Body("TrafficCarMesh", mat, index)
B = "Body"
# Lower body: a long box with a sill line, the bonnet and boot a touch lower than the waist.
b.box(B, "Paint", (0, 0.66, 0), (1.82, 0.5, 4.2), bevel=0.1)
b.box(B, "PaintDark", (0, 0.42, 0), (1.78, 0.12, 3.2), bevel=0.0)  # sills
b.box(B, "Paint", (0, 0.93, 1.45), (1.72, 0.08, 1.2), rotation=(-3, 0, 0), bevel=0.0)  # bonnet
# The glasshouse: glass all round under a painted roof, pillars between the doors.
b.box(B, "Glass", (0, 1.16, -0.25), (1.6, 0.44, 2.2), bevel=0.12)
b.box(B, "Paint", (0, 1.4, -0.3), (1.5, 0.06, 1.7), bevel=0.0)
for s in (-1, 1):
    b.box(B, "Paint", (s * 0.79, 1.16, -0.2), (0.05, 0.42, 0.12), bevel=0.0)  # centre pillar
    b.box(B, "Trim", (s * 0.91, 0.9, 0), (0.02, 0.03, 3.0), bevel=0.0)  # door rubbing strip
    b.box(B, "Trim", (s * 0.86, 1.06, 0.78), (0.12, 0.08, 0.1), bevel=0.0)  # mirror
    b.box(B, "Lamp", (s * 0.6, 0.76, 2.1), (0.42, 0.12, 0.04), bevel=0.0)
    b.box(B, "Tail", (s * 0.64, 0.8, -2.1), (0.36, 0.14, 0.04), bevel=0.0)
    b.box(B, "Trim", (s * 0.9, 0.62, FZ), (0.1, 0.26, 0.92), bevel=0.0)  # wheel arches, proud of the side
    b.box(B, "Trim", (s * 0.9, 0.62, RZ), (0.1, 0.26, 0.92), bevel=0.0)
# Nose and tail: bumpers, a grille, the plates.
b.box(B, "Trim", (0, 0.46, 2.13), (1.8, 0.18, 0.1), bevel=0.0)
b.box(B, "Trim", (0, 0.46, -2.13), (1.8, 0.18, 0.1), bevel=0.0)
b.box(B, "Chrome", (0, 0.72, 2.11), (0.62, 0.12, 0.04), bevel=0.0)  # grille
b.box(B, "Plate", (0, 0.46, 2.19), (0.5, 0.12, 0.02), bevel=0.0)
b.box(B, "Plate", (0, 0.66, -2.11), (0.5, 0.12, 0.02), bevel=0.0)
b.box(B, "Sign", (0, 1.48, -0.2), (0.5, 0.14, 0.16), bevel=0.0)  # roof sign: the taxis' light, a hatch on the others
# Wheels: a tyre with a rim flush on each face, so left and right are the one shape.
for name, x, z in (("WheelFL", -X, FZ), ("WheelFR", X, FZ), ("WheelRL", -X, RZ), ("WheelRR", X, RZ)):
    b.cylinder(name, "Tyre", (x, Y, z), R, W, axis="x", segments=14)
    b.cylinder(name, "Rim", (x, Y, z), R * 0.6, W + 0.02, axis="x", segments=8)
mesh = b.finish(rig)
print("traffic_car triangles:", _kit.triangle_count(mesh))
_kit.export(out, rig)
