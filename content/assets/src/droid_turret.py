# The turret droid: a round armoured base and a gun head with twin barrels. The base is round so
# that the whole droid can turn as one part: the game draws every turret of a street with one
# mesh. Bones: "Gun" (everything; turns about y to follow its target or sweep the street, and
# thumps down on its base as it fires) with "Muzzle" where the shots leave and "Eye" (the
# sight). The boss of the last level is the same turret, bigger.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _droids  # noqa: E402
import _kit  # noqa: E402

GUN_Y = 0.95


def parts(b):
    G = "Gun"
    b.cylinder(G, "Dark", (0, 0.25, 0), 0.9, 0.5, segments=10, radius2=0.75)
    b.cylinder(G, "Hazard", (0, 0.55, 0), 0.65, 0.12, segments=10)  # collar
    y = GUN_Y
    b.box(G, "Shell", (0, y, 0), (1.2, 0.7, 1.2), bevel=0.12)
    b.box(G, "Dark", (0, y + 0.36, -0.1), (0.7, 0.08, 0.7), bevel=0)  # hatch
    b.box(G, "Eye", (0, y + 0.1, 0.61), (0.5, 0.12, 0.04), bevel=0)
    b.box(G, "Rust", (0, y - 0.2, -0.62), (0.8, 0.2, 0.06), bevel=0)  # rear vent
    for s in (-1, 1):
        b.box(G, "Dark", (s * 0.25, y, 0.66), (0.24, 0.24, 0.16), bevel=0)  # mantlet
        b.cylinder(G, "Dark", (s * 0.25, y, 1.0), 0.08, 0.9, axis="z", segments=6)


def clips(rig):
    c = _kit.Clip(rig, "Sweep", 6.0)
    for t, a in ((0, 0), (1.5, 25), (4.5, -25), (6.0, 0)):
        c.rot("Gun", t, 0, a, 0)
    c.done()
    c = _kit.Clip(rig, "Fire", 0.3)
    c.move("Gun", 0, (0, 0, 0)).move("Gun", 0.05, (0, -0.06, 0)).move("Gun", 0.3, (0, 0, 0))
    c.done()


_droids.build("DroidTurret", [
    ("Gun", None, (0, GUN_Y, 0)),
    ("Muzzle", "Gun", (0, GUN_Y, 1.6)),
    ("Eye", "Gun", (0, GUN_Y + 0.1, 0.61)),
], parts, clips)
