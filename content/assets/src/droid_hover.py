# The hovering droid: an armoured sphere with a ring, two finned gun pods and a thruster, floating
# 2.2 m up. Bones: "Float" (the whole body: it bobs, and tips back when it fires) with "Muzzle"
# where its missiles leave and "Eye" (the sight).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _droids  # noqa: E402
import _kit  # noqa: E402

Y = 2.2


def parts(b):
    F = "Float"
    b.sphere(F, "Shell", (0, Y, 0), 0.6, segments=8)
    b.cylinder(F, "Light", (0, Y, 0), 0.95, 0.08, segments=10)  # ring
    b.box(F, "Dark", (0, Y + 0.1, 0.5), (0.34, 0.24, 0.16), bevel=0)  # eye housing
    b.box(F, "Eye", (0, Y + 0.1, 0.59), (0.2, 0.1, 0.03), bevel=0)
    b.cylinder(F, "Dark", (0, Y - 0.55, 0), 0.22, 0.2, segments=6)  # thruster housing
    b.cylinder(F, "Thruster", (0, Y - 0.67, 0), 0.16, 0.04, segments=6)
    b.box(F, "Hazard", (0, Y + 0.42, -0.3), (0.3, 0.06, 0.3), rotation=(-35, 0, 0), bevel=0)  # top hatch
    for s in (-1, 1):
        b.box(F, "Shell", (s * 0.95, Y, 0), (0.1, 0.5, 0.7), bevel=0)  # fin
        b.box(F, "Dark", (s * 0.95, Y - 0.3, 0.1), (0.14, 0.12, 0.4), bevel=0)  # fin gun
        b.cylinder(F, "Steel", (s * 0.95, Y - 0.3, 0.42), 0.04, 0.3, axis="z", segments=5)


def clips(rig):
    c = _kit.Clip(rig, "Bob", 1.8)
    c.move("Float", 0, (0, 0, 0)).move("Float", 0.9, (0, 0.25, 0)).move("Float", 1.8, (0, 0, 0))
    c.done()
    c = _kit.Clip(rig, "Fire", 0.4)
    c.rot("Float", 0).rot("Float", 0.08, -8).rot("Float", 0.4)
    c.done()


_droids.build("DroidHover", [
    ("Float", None, (0, Y, 0)),
    ("Muzzle", "Float", (0, Y - 0.2, 0.9)),
    ("Eye", "Float", (0, Y + 0.1, 0.53)),
], parts, clips)
