# The player's motorbike, 2.1 m long, facing +z with its tyres on the ground. Bones: "Lean" (the
# whole bike rolls about its tyres' contact line in a turn), under it the fork (steering about its
# head), the two wheels (spinning about x) and the fairing the bike's weapon opens.
# Materials: "Paint" (the garage's bike skins), "Trim" (frame, tyres, seat, engine), "Lamp" and
# "Tail" (unlit lights).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _kit  # noqa: E402

out = _kit.out_path()
_kit.reset()

R, FZ, RZ = 0.36, 0.74, -0.72
BONES = [
    ("Lean", None, (0, 0, 0)),
    ("Fork", "Lean", (0, 1.0, 0.56)),
    ("WheelF", "Fork", (0, R, FZ)),
    ("WheelR", "Lean", (0, R, RZ)),
    ("Fairing", "Lean", (0, 0.98, 0.6)),
]
trim = _kit.panel_texture("BikeTrim", 64, (0.2, 0.2, 0.22), (0.08, 0.08, 0.09), seed=5)
mats = {
    "Paint": _kit.material("Paint", (0.9, 0.45, 0.05), metallic=0.6, roughness=0.3),
    "Trim": _kit.material("Trim", (1, 1, 1), metallic=0.4, roughness=0.6, texture=trim),
    "Lamp": _kit.material("Lamp", (1.0, 0.95, 0.8), emission=(1.0, 0.95, 0.8)),
    "Tail": _kit.material("Tail", (0.9, 0.05, 0.05), emission=(0.9, 0.05, 0.05)),
}
rig = _kit.armature("Model", BONES)
b = _kit.Body("BikeMesh", mats)
L = "Lean"
# Frame and engine block.
b.box(L, "Trim", (0, 0.6, 0.0), (0.2, 0.12, 1.1), rotation=(-8, 0, 0), bevel=0.03)
b.box(L, "Trim", (0, 0.5, 0.05), (0.34, 0.3, 0.46), bevel=0.06)  # engine
for k in range(3):
    b.box(L, "Trim", (0, 0.44 + k * 0.08, 0.3), (0.38, 0.03, 0.2), bevel=0.0)  # cooling fins
b.cylinder(L, "Trim", (0.2, 0.42, -0.45), 0.06, 0.6, axis="z", segments=10, rotation=(-12, 0, 0))  # exhaust
b.cylinder(L, "Trim", (0.2, 0.5, -0.78), 0.075, 0.12, axis="z", segments=10)
b.box(L, "Trim", (0, 0.55, -0.42), (0.12, 0.08, 0.6), rotation=(20, 0, 0), bevel=0.02)  # swing arm
# Tank, seat and tail.
b.box(L, "Paint", (0, 0.9, 0.18), (0.44, 0.28, 0.62), rotation=(-6, 0, 0), bevel=0.12)
b.box(L, "Trim", (0, 0.93, -0.32), (0.32, 0.1, 0.56), bevel=0.04)  # seat
b.box(L, "Paint", (0, 0.96, -0.68), (0.26, 0.14, 0.32), rotation=(12, 0, 0), bevel=0.05)  # tail
b.box(L, "Tail", (0, 0.96, -0.85), (0.14, 0.06, 0.03), bevel=0.01)
for s in (-1, 1):
    b.box(L, "Paint", (s * 0.2, 0.66, 0.12), (0.04, 0.24, 0.5), bevel=0.02)  # side panels
    b.box(L, "Trim", (s * 0.14, 0.3, -0.05), (0.1, 0.03, 0.18), bevel=0.01)  # foot pegs
# Fork, bars and the front wheel, all steering together.
F = "Fork"
for s in (-1, 1):
    b.cylinder(F, "Trim", (s * 0.09, 0.7, 0.66), 0.03, 0.7, rotation=(-24, 0, 0), segments=8)
b.cylinder(F, "Trim", (0, 1.12, 0.5), 0.025, 0.72, axis="x", segments=8)  # handlebar
for s in (-1, 1):
    b.cylinder(F, "Trim", (s * 0.33, 1.12, 0.5), 0.035, 0.12, axis="x", segments=8)  # grips
b.box(F, "Paint", (0, 0.46, FZ), (0.16, 0.05, 0.5), bevel=0.02)  # mudguard
# The fairing: the nose with its lamp, opening for the weapon.
A = "Fairing"
b.box(A, "Paint", (0, 0.98, 0.62), (0.42, 0.3, 0.22), rotation=(-20, 0, 0), bevel=0.08)
b.box(A, "Trim", (0, 1.16, 0.58), (0.34, 0.12, 0.04), rotation=(-35, 0, 0), bevel=0.01)  # screen
b.box(A, "Lamp", (0, 0.96, 0.74), (0.18, 0.12, 0.04), bevel=0.02)
for name, z in (("WheelF", FZ), ("WheelR", RZ)):
    b.cylinder(name, "Trim", (0, R, z), R, 0.14 if name == "WheelF" else 0.18, axis="x", segments=20)
    b.cylinder(name, "Paint", (0, R, z), R * 0.62, 0.16 if name == "WheelF" else 0.2, axis="x", segments=10)
    b.cylinder(name, "Trim", (0, R, z), R * 0.2, 0.22, axis="x", segments=8)  # hub
mesh = b.finish(rig)
print("bike triangles:", _kit.triangle_count(mesh))

c = _kit.Clip(rig, "Roll", 1.0)
for t, a in ((0, 0), (0.5, 180), (1.0, 359)):
    c.rot("WheelF", t, a).rot("WheelR", t, a)
c.done()
c = _kit.Clip(rig, "LeanLeft", 0.6)
c.rot("Lean", 0).rot("Lean", 0.6, 0, 0, 25).rot("Fork", 0).rot("Fork", 0.6, 0, -8, 0)
c.done()
_kit.export(out, rig)
