# The turret droid: a squat armoured base and a gun head with twin barrels. Bones: "Base" and
# "Gun" (turns about y to sweep the street; the barrels recoil along z).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _droids  # noqa: E402
import _kit  # noqa: E402


def parts(b):
    B = "Base"
    b.cylinder(B, "Dark", (0, 0.25, 0), 0.9, 0.5, segments=20, radius2=0.75)
    b.cylinder(B, "Shell", (0, 0.55, 0), 0.65, 0.12, segments=20)  # collar
    for k in range(4):
        import math
        a = math.radians(45 + 90 * k)
        b.box(B, "Shell", (math.sin(a) * 0.8, 0.18, math.cos(a) * 0.8), (0.3, 0.36, 0.3), bevel=0.05)  # feet
    G = "Gun"
    b.box(G, "Shell", (0, 0.95, 0), (1.2, 0.7, 1.2), bevel=0.14)
    b.box(G, "Dark", (0, 1.34, -0.1), (0.7, 0.1, 0.7), bevel=0.03)  # hatch
    b.box(G, "Eye", (0, 1.05, 0.61), (0.5, 0.12, 0.04), bevel=0.01)
    for s in (-1, 1):
        b.box(G, "Dark", (s * 0.25, 0.95, 0.66), (0.24, 0.24, 0.16), bevel=0.03)  # mantlet
        b.cylinder(G, "Dark", (s * 0.25, 0.95, 1.0), 0.08, 0.9, axis="z", segments=10)
        b.cylinder(G, "Dark", (s * 0.25, 0.95, 1.42), 0.1, 0.1, axis="z", segments=10)  # muzzle brake


def clips(rig):
    c = _kit.Clip(rig, "Sweep", 6.0)
    for t, a in ((0, 0), (1.5, 25), (4.5, -25), (6.0, 0)):
        c.rot("Gun", t, 0, a, 0)
    c.done()
    c = _kit.Clip(rig, "Fire", 0.3)
    c.move("Gun", 0, (0, 0, 0)).move("Gun", 0.05, (0, 0, -0.1)).move("Gun", 0.3, (0, 0, 0))
    c.done()


_droids.build("DroidTurret", [("Base", None, (0, 0.25, 0)), ("Gun", None, (0, 0.95, 0))], parts, clips)
