# The rolling droid: a ball of armour on one wide wheel, a red eye and two guns. Bones: "Body"
# (everything above the wheel) and "Wheel" (spins about x).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _droids  # noqa: E402
import _kit  # noqa: E402


def parts(b):
    b.cylinder("Wheel", "Dark", (0, 0.45, 0), 0.45, 0.38, axis="x", segments=18)
    b.cylinder("Wheel", "Shell", (0, 0.45, 0), 0.24, 0.42, axis="x", segments=10)
    B = "Body"
    b.box(B, "Dark", (0, 0.82, 0), (0.5, 0.3, 0.36), bevel=0.05)  # axle yoke
    b.sphere(B, "Shell", (0, 1.2, 0), 0.55, segments=16)
    b.cylinder(B, "Dark", (0, 1.2, 0), 0.57, 0.1, segments=18)  # band
    b.box(B, "Shell", (0, 1.62, -0.05), (0.5, 0.12, 0.5), bevel=0.04)  # top plate
    b.sphere(B, "Dark", (0, 1.38, 0.4), 0.17, segments=10)  # eye socket
    b.sphere(B, "Eye", (0, 1.38, 0.48), 0.11, segments=10)
    for s in (-1, 1):
        b.box(B, "Dark", (s * 0.55, 1.05, 0.05), (0.2, 0.26, 0.4), bevel=0.04)  # gun pod
        b.cylinder(B, "Dark", (s * 0.62, 1.05, 0.42), 0.06, 0.5, axis="z", segments=8)
        b.cylinder(B, "Eye", (s * 0.62, 1.05, 0.68), 0.04, 0.02, axis="z", segments=8)
    b.cylinder(B, "Dark", (0.22, 1.86, -0.1), 0.015, 0.35, segments=6)  # antenna


def clips(rig):
    c = _kit.Clip(rig, "Roll", 1.0)
    for t, a in ((0, 0), (0.5, 180), (1.0, 359)):
        c.rot("Wheel", t, a)
    c.done()
    c = _kit.Clip(rig, "Fire", 0.3)
    c.move("Body", 0, (0, 0, 0)).move("Body", 0.06, (0, 0, -0.08)).move("Body", 0.3, (0, 0, 0))
    c.done()


_droids.build("DroidRoller", [("Wheel", None, (0, 0.45, 0)), ("Body", None, (0, 1.2, 0))], parts, clips)
