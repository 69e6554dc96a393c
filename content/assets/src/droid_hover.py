# The hovering droid: an armoured sphere with a thruster ring and two fins, floating 2.2 m up.
# Bone: "Float" (the whole body; the game bobs it).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _droids  # noqa: E402
import _kit  # noqa: E402

Y = 2.2


def parts(b):
    F = "Float"
    b.sphere(F, "Shell", (0, Y, 0), 0.6, segments=16)
    b.cylinder(F, "Dark", (0, Y, 0), 0.95, 0.06, segments=24)  # ring
    b.cylinder(F, "Shell", (0, Y, 0), 0.8, 0.1, segments=24)
    b.sphere(F, "Dark", (0, Y + 0.1, 0.45), 0.18, segments=10)
    b.sphere(F, "Eye", (0, Y + 0.1, 0.53), 0.12, segments=10)
    b.cylinder(F, "Dark", (0, Y - 0.55, 0), 0.22, 0.2, segments=14)  # thruster housing
    b.cylinder(F, "Thruster", (0, Y - 0.67, 0), 0.16, 0.04, segments=14)
    for s in (-1, 1):
        b.box(F, "Shell", (s * 0.95, Y, 0), (0.1, 0.5, 0.7), bevel=0.04)
        b.box(F, "Dark", (s * 0.95, Y - 0.3, 0.1), (0.14, 0.12, 0.4), bevel=0.03)  # fin gun
        b.cylinder(F, "Dark", (s * 0.95, Y - 0.3, 0.42), 0.04, 0.3, axis="z", segments=8)


def clips(rig):
    c = _kit.Clip(rig, "Bob", 1.8)
    c.move("Float", 0, (0, 0, 0)).move("Float", 0.9, (0, 0.25, 0)).move("Float", 1.8, (0, 0, 0))
    c.done()
    c = _kit.Clip(rig, "Fire", 0.3)
    c.rot("Float", 0).rot("Float", 0.06, -8).rot("Float", 0.3)
    c.done()


_droids.build("DroidHover", [("Float", None, (0, Y, 0))], parts, clips)
