# The enemy tank, 4.2 m long and 3.2 m wide over its tracks, facing +z on the ground. Bones:
# "Hull" (hull, track guards and belts: all that does not move on its own), "Turret" (turns about
# y), "Gun" (on the turret; recoils along z) and the road wheels "WheelL1".."WheelL4",
# "WheelR1".."WheelR4" (spin about x; one shape in their own space, so one mesh draws them all).
# Clips: "Patrol" (the turret sweeps the street) and "Fire" (turret square ahead, the gun recoils
# once a shot). One atlas material in the droids' red.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _atlas  # noqa: E402
import _kit  # noqa: E402

out = _kit.out_path()
_kit.reset()
WR, WY, WX, WZ = 0.3, 0.32, 1.35, (-1.35, -0.45, 0.45, 1.35)
TY, TZ = 1.3, -0.2  # the turret ring
GY, GZ = 1.62, 0.55  # the gun's trunnion
bones = [("Hull", None, (0, 0.8, 0)), ("Turret", None, (0, TY, TZ)), ("Gun", "Turret", (0, GY, GZ))]
for side, x in (("L", -WX), ("R", WX)):
    for k, z in enumerate(WZ):
        bones.append((f"Wheel{side}{k + 1}", None, (x, WY, z)))
swatches = {
    "Armour": (0.52, 0.12, 0.1),
    "ArmourDark": (0.3, 0.07, 0.06),
    "Steel": (0.32, 0.33, 0.35),
    "Track": (0.07, 0.07, 0.075),
    "Wheel": (0.2, 0.2, 0.22),
    "Eye": (1.0, 0.18, 0.1),
    "Hatch": (0.16, 0.15, 0.16),
}
mat, index = _atlas.atlas_material("TankAtlas", swatches, metallic=0.5, roughness=0.55)
rig = _kit.armature("Model", bones)
b = _atlas.Body("TankMesh", mat, index)
H = "Hull"
# Hull: a sloped glacis at the front, a flat deck, an engine deck at the back.
b.box(H, "Armour", (0, 0.85, -0.1), (2.3, 0.7, 3.6), bevel=0.08)
b.box(H, "Armour", (0, 0.92, 1.85), (2.2, 0.36, 0.7), rotation=(28, 0, 0), bevel=0.0)  # glacis
b.box(H, "ArmourDark", (0, 1.22, -1.5), (1.8, 0.08, 0.9), bevel=0.0)  # engine grille
for s in (-1, 1):
    # Track belts round the road wheels, guards over them, sprocket housings at each end.
    b.box(H, "Track", (s * WX, 0.1, 0), (0.52, 0.16, 4.1), bevel=0.0)  # ground run
    b.box(H, "Track", (s * WX, 0.64, 0), (0.52, 0.1, 4.0), bevel=0.0)  # top run
    b.cylinder(H, "Track", (s * WX, 0.37, 2.02), 0.3, 0.52, axis="x", segments=10)
    b.cylinder(H, "Track", (s * WX, 0.37, -2.02), 0.3, 0.52, axis="x", segments=10)
    b.box(H, "ArmourDark", (s * WX, 0.78, 0), (0.6, 0.1, 4.2), bevel=0.0)  # guard
    b.box(H, "ArmourDark", (s * (WX + 0.31), 0.62, 0), (0.04, 0.26, 3.6), bevel=0.0)  # side skirt
    b.box(H, "Steel", (s * 0.7, 1.08, 2.05), (0.26, 0.1, 0.1), bevel=0.0)  # tow hooks
T = "Turret"
b.box(T, "Armour", (0, 1.55, TZ), (1.6, 0.5, 1.9), bevel=0.12)
b.box(T, "Armour", (0, 1.5, TZ + 1.0), (1.2, 0.36, 0.3), rotation=(-20, 0, 0), bevel=0.0)  # cheek
b.box(T, "ArmourDark", (0, 1.55, TZ - 1.1), (1.4, 0.4, 0.4), bevel=0.0)  # bustle
b.cylinder(T, "Hatch", (0.35, 1.84, TZ - 0.2), 0.26, 0.1, segments=12)  # commander's hatch
b.box(T, "Eye", (-0.45, 1.66, TZ + 0.96), (0.3, 0.1, 0.04), bevel=0.0)  # sight
G = "Gun"
b.box(G, "ArmourDark", (0, GY, GZ + 0.05), (0.5, 0.34, 0.4), bevel=0.0)  # mantlet
b.cylinder(G, "Steel", (0, GY, GZ + 1.05), 0.1, 1.7, axis="z", segments=10)
b.cylinder(G, "Steel", (0, GY, GZ + 1.2), 0.14, 0.3, axis="z", segments=10)  # fume extractor
b.cylinder(G, "ArmourDark", (0, GY, GZ + 1.9), 0.13, 0.16, axis="z", segments=10)  # muzzle
for side, x in (("L", -WX), ("R", WX)):
    for k, z in enumerate(WZ):
        w = f"Wheel{side}{k + 1}"
        b.cylinder(w, "Wheel", (x, WY, z), WR, 0.42, axis="x", segments=10)
        b.cylinder(w, "Steel", (x, WY, z), WR * 0.4, 0.46, axis="x", segments=6)  # hubs, both faces
mesh = b.finish(rig)
print("tank triangles:", _kit.triangle_count(mesh))

c = _kit.Clip(rig, "Patrol", 8.0)
for t, a in ((0, 0), (2.0, 35), (6.0, -35), (8.0, 0)):
    c.rot("Turret", t, 0, a, 0)
c.move("Gun", 0, (0, 0, 0)).move("Gun", 8.0, (0, 0, 0))
c.done()
# One shot a cycle, the launcher's own interval: the gun kicks back and runs out again.
c = _kit.Clip(rig, "Fire", 1.5)
c.rot("Turret", 0, 0, 0, 0).rot("Turret", 1.5, 0, 0, 0)
c.move("Gun", 0, (0, 0, 0)).move("Gun", 0.06, (0, 0, -0.35)).move("Gun", 0.6, (0, 0, 0)).move("Gun", 1.5, (0, 0, 0))
c.done()
_kit.export(out, rig)
