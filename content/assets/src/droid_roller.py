# The rolling droid: a ball of red armour on two wheels on one axle, a red eye and a gun pod each
# side. Bones: "Body" (everything that does not move on its own, the gun pods too), "WheelL" and
# "WheelR" (alike, so the game draws both with one mesh; each spins about x), "Guns" (the mount
# the droid aims, carrying "Muzzle" where the shots leave) and "Eye" (the sight).
# The wheels have no clip: the game turns them by the ground the droid covers.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _droids  # noqa: E402
import _kit  # noqa: E402

WHEEL_X, WHEEL_Y, WHEEL_R = 0.35, 0.45, 0.45
GUNS = (0, 1.05, 0.3)


def wheel(b, bone, x):
    c = (x, WHEEL_Y, 0)
    b.cylinder(bone, "Rubber", c, WHEEL_R, 0.16, axis="x", segments=8)
    b.cylinder(bone, "Steel", c, WHEEL_R * 0.6, 0.18, axis="x", segments=6)
    # A spoke bar on the hub, so the wheel is seen to turn.
    b.box(bone, "Hazard", c, (0.2, WHEEL_R * 1.5, 0.1), bevel=0)


def parts(b):
    B = "Body"
    b.box(B, "Dark", (0, 0.62, 0), (0.5, 0.42, 0.36), bevel=0)  # axle yoke
    b.sphere(B, "Shell", (0, 1.2, 0), 0.55, segments=8)
    b.cylinder(B, "Dark", (0, 1.2, 0), 0.57, 0.1, segments=8)  # band
    b.box(B, "Hazard", (0, 1.63, -0.05), (0.5, 0.1, 0.5), bevel=0)  # top plate
    b.box(B, "Dark", (0, 1.38, 0.44), (0.3, 0.22, 0.14), bevel=0)  # eye housing
    b.box(B, "Eye", (0, 1.38, 0.52), (0.18, 0.1, 0.03), bevel=0)
    b.box(B, "Dark", (0, 1.18, -0.5), (0.34, 0.3, 0.14), bevel=0)  # rear vent
    gx, gy, gz = GUNS
    b.box(B, "Dark", (0, gy, gz - 0.2), (0.9, 0.1, 0.14), bevel=0)  # the gun pods' yoke
    for s in (-1, 1):
        x = s * 0.6
        b.box(B, "Shell", (x, gy, gz - 0.15), (0.22, 0.26, 0.44), bevel=0)  # gun pod
        b.cylinder(B, "Dark", (x, gy, gz + 0.25), 0.06, 0.5, axis="z", segments=4)
    wheel(b, "WheelL", -WHEEL_X)
    wheel(b, "WheelR", WHEEL_X)


def clips(rig):
    # A shot: the droid rocks back on its axle and settles.
    c = _kit.Clip(rig, "Fire", 0.3)
    c.rot("Body", 0).rot("Body", 0.05, -6).rot("Body", 0.3)
    c.done()


_droids.build("DroidRoller", [
    ("Body", None, (0, WHEEL_Y, 0)),
    ("WheelL", None, (-WHEEL_X, WHEEL_Y, 0)),
    ("WheelR", None, (WHEEL_X, WHEEL_Y, 0)),
    ("Guns", "Body", GUNS),
    ("Muzzle", "Guns", (0, GUNS[1], GUNS[2] + 0.6)),
    ("Eye", "Body", (0, 1.38, 0.48)),
], parts, clips)
