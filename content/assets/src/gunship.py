# The enemy gunship, 7.5 m long, its cabin centred on the origin (it flies; there is no ground to
# stand it on). Bones: "Body" (cabin, tail boom, skids, stub wings with their pods: all that does
# not move on its own), "Rotor" (the main rotor, spins about y) and "TailRotor" (spins about x).
# Clip: "Spin" (both rotors, round and round). One atlas material in the droids' red.
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _atlas  # noqa: E402
import _kit  # noqa: E402

out = _kit.out_path()
_kit.reset()
RY = 1.05  # the rotor hub
TAIL = (0.22, 0.55, -3.95)
bones = [("Body", None, (0, 0, 0)), ("Rotor", None, (0, RY, 0)), ("TailRotor", None, TAIL)]
swatches = {
    "Armour": (0.52, 0.12, 0.1),
    "ArmourDark": (0.28, 0.07, 0.06),
    "Glass": (0.08, 0.1, 0.14),
    "Steel": (0.3, 0.31, 0.33),
    "Blade": (0.1, 0.1, 0.11),
    "Eye": (1.0, 0.18, 0.1),
}
mat, index = _atlas.atlas_material("GunshipAtlas", swatches, metallic=0.5, roughness=0.5)
rig = _kit.armature("Model", bones)
b = _atlas.Body("GunshipMesh", mat, index)
B = "Body"
# Cabin: a narrow armoured body, stepped canopy, the nose sensor.
b.box(B, "Armour", (0, -0.05, 0), (1.4, 1.3, 3.4), bevel=0.3)
b.box(B, "Glass", (0, 0.35, 1.15), (1.1, 0.6, 1.3), rotation=(12, 0, 0), bevel=0.18)
b.sphere(B, "ArmourDark", (0, -0.35, 1.8), 0.3, segments=10)
b.sphere(B, "Eye", (0, -0.38, 2.02), 0.14, segments=8)
b.box(B, "ArmourDark", (0, 0.72, -0.2), (0.8, 0.3, 1.4), bevel=0.1)  # engine cowl
b.cylinder(B, "Steel", (0, 0.92, 0), 0.12, 0.3, segments=8)  # mast
# Tail boom, fin and tailplane.
b.cylinder(B, "Armour", (0, 0.25, -2.6), 0.3, 2.6, axis="z", segments=10, radius2=0.16)
b.box(B, "ArmourDark", (0, 0.75, -3.9), (0.12, 1.0, 0.7), rotation=(-15, 0, 0), bevel=0.03)
b.box(B, "ArmourDark", (0, 0.2, -3.4), (1.4, 0.06, 0.4), bevel=0.0)
# Stub wings with a rocket pod under each, skids below.
for s in (-1, 1):
    b.box(B, "ArmourDark", (s * 1.1, 0.05, -0.1), (0.9, 0.08, 0.6), bevel=0.0)
    b.cylinder(B, "Steel", (s * 1.35, -0.15, -0.05), 0.16, 1.0, axis="z", segments=8)
    b.box(B, "Steel", (s * 0.6, -1.08, 0), (0.06, 0.06, 2.6), bevel=0.0)  # skid
    b.box(B, "Steel", (s * 0.55, -0.9, 0.7), (0.05, 0.38, 0.05), rotation=(0, 0, s * 15), bevel=0.0)
    b.box(B, "Steel", (s * 0.55, -0.9, -0.7), (0.05, 0.38, 0.05), rotation=(0, 0, s * 15), bevel=0.0)
# The main rotor: four blades on a hub.
R = "Rotor"
b.cylinder(R, "Steel", (0, RY + 0.05, 0), 0.2, 0.14, segments=8)
for k in range(4):
    a = math.radians(45 + 90 * k)
    b.box(R, "Blade", (math.sin(a) * 1.9, RY + 0.08, math.cos(a) * 1.9), (0.26, 0.03, 3.5),
          rotation=(0, 45 + 90 * k, 0), bevel=0.0)
# The tail rotor on the fin's right.
T = "TailRotor"
b.cylinder(T, "Steel", TAIL, 0.08, 0.1, axis="x", segments=6)
for k in range(2):
    b.box(T, "Blade", TAIL, (0.03, 1.1, 0.12), rotation=(90 * k, 0, 0), bevel=0.0)
mesh = b.finish(rig)
print("gunship triangles:", _kit.triangle_count(mesh))

c = _kit.Clip(rig, "Spin", 0.4)
for k in range(5):
    t = 0.1 * k
    c.rot("Rotor", t, 0, 90 * k, 0)
    c.rot("TailRotor", t, -90 * k, 0, 0)
c.done()
_kit.export(out, rig)
