# The robot soldier, 2 m tall, in grey plate with red markings, a rifle held in both hands. Its
# limbs are rigid: the game draws every soldier's part with one batch, so the bones are only those
# that move apart. Bones: "Root" (at the feet: the fall), "LegL" and "LegR" (alike, so one mesh
# serves both; they swing at the hip), "Body" (pelvis, chest, head, the arms and the rifle held
# level: it bobs, leans, twists and takes the rifle's kick) and "Muzzle" under it, at the rifle's
# tip.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _droids  # noqa: E402
import _kit  # noqa: E402

HIP_X, HIP_Y = 0.15, 0.92
MUZZLE = (0.2, 1.35, 0.9)


def leg(b, bone, x):
    b.box(bone, "Dark", (x, 0.86, 0), (0.2, 0.14, 0.22), bevel=0)  # hip joint
    b.box(bone, "Plate", (x, 0.66, 0.01), (0.22, 0.34, 0.25), bevel=0)  # thigh
    b.box(bone, "Shell", (x, 0.47, 0.1), (0.16, 0.12, 0.08), rotation=(-15, 0, 0), bevel=0)  # knee guard
    b.box(bone, "Plate", (x, 0.28, 0), (0.2, 0.36, 0.23), bevel=0)  # shin
    b.box(bone, "Rubber", (x, 0.05, 0.07), (0.24, 0.1, 0.38), bevel=0)  # boot


def parts(b):
    leg(b, "LegL", -HIP_X)
    leg(b, "LegR", HIP_X)
    B = "Body"
    b.box(B, "Dark", (0, 1.05, 0), (0.44, 0.34, 0.26), bevel=0)  # pelvis and belly
    b.box(B, "Plate", (0, 1.41, 0), (0.62, 0.4, 0.38), bevel=0)  # chest
    b.box(B, "Shell", (0, 1.42, 0.19), (0.42, 0.26, 0.05), bevel=0)  # chest plate's marking
    b.box(B, "Dark", (0, 1.4, -0.25), (0.42, 0.42, 0.16), bevel=0)  # pack
    for s in (-1, 1):
        b.box(B, "Shell", (s * 0.37, 1.6, 0), (0.24, 0.1, 0.3), rotation=(0, 0, s * 14), bevel=0)  # pauldron
    b.cylinder(B, "Dark", (0, 1.66, 0), 0.08, 0.1, segments=6)  # neck
    b.box(B, "Plate", (0, 1.84, -0.01), (0.3, 0.3, 0.32), bevel=0.08)  # helmet
    b.box(B, "Eye", (0, 1.86, 0.15), (0.24, 0.07, 0.04), bevel=0)  # visor
    # Right arm: shoulder, down and forward to the elbow, forward to the grip.
    b.box(B, "Plate", (0.36, 1.44, 0.09), (0.13, 0.3, 0.14), rotation=(-40, 0, 0), bevel=0)
    b.box(B, "Dark", (0.28, 1.32, 0.33), (0.11, 0.11, 0.3), rotation=(0, -15, 0), bevel=0)
    # Left arm: across to the fore-grip.
    b.box(B, "Plate", (-0.36, 1.44, 0.09), (0.13, 0.3, 0.14), rotation=(-40, 0, 0), bevel=0)
    b.box(B, "Dark", (-0.07, 1.31, 0.46), (0.11, 0.11, 0.58), rotation=(0, 52, 0), bevel=0)
    # The rifle, level at the shoulder.
    x, y = MUZZLE[0], MUZZLE[1]
    b.box(B, "Dark", (x, y, 0.5), (0.08, 0.15, 0.56), bevel=0)  # receiver
    b.box(B, "Dark", (x, y - 0.02, 0.14), (0.07, 0.13, 0.22), bevel=0)  # stock
    b.box(B, "Steel", (x, y - 0.13, 0.52), (0.05, 0.14, 0.08), rotation=(-15, 0, 0), bevel=0)  # magazine
    b.cylinder(B, "Steel", (x, y + 0.01, 0.84), 0.022, 0.22, axis="z", segments=5)  # barrel


def clips(rig):
    C = _kit.Clip
    c = C(rig, "Idle", 2.0)
    for t, y, a in ((0, 0, 0), (1.0, -0.02, 2), (2.0, 0, 0)):
        c.move("Body", t, (0, y, 0)).rot("Body", t, a)
    c.rot("LegL", 0).rot("LegR", 0).rot("Root", 0)
    c.done()

    def stride(name, length, legs, bob, lean):
        c = C(rig, name, length)
        for i in range(5):
            t = length * i / 4
            k = (1, 0, -1, 0, 1)[i]
            c.rot("LegL", t, -legs * k).rot("LegR", t, legs * k)
            c.move("Body", t, (0, -bob if i % 2 else 0, 0))
            c.rot("Body", t, lean, 5 * k, 0)
        c.rot("Root", 0)
        c.done()

    stride("Walk", 1.0, 25, 0.04, 0)
    stride("Run", 0.6, 40, 0.07, 10)

    # Aiming: the feet apart, knees given a little, the rifle swaying on the target.
    c = C(rig, "Aim", 1.2)
    for t, a in ((0, 0), (0.6, 1.5), (1.2, 0)):
        c.rot("Body", t, 0, a, 0)
    c.rot("LegL", 0, -10).rot("LegR", 0, 8).rot("Root", 0)
    c.move("Body", 0, (0, -0.04, 0))
    c.done()

    # One shot: the rifle's kick rocks the shoulders back.
    c = C(rig, "Fire", 0.25)
    c.rot("Body", 0).rot("Body", 0.03, -5).rot("Body", 0.25)
    c.done()

    # Hit for good: knocked back off its feet, flat on its back.
    c = C(rig, "Death", 1.0)
    c.rot("Root", 0).rot("Root", 0.25, -18).rot("Root", 0.8, -88).rot("Root", 1.0, -84)
    c.move("Root", 0, (0, 0, 0)).move("Root", 0.8, (0, 0.1, -0.35)).move("Root", 1.0, (0, 0.1, -0.35))
    c.rot("Body", 0).rot("Body", 0.5, -14).rot("Body", 1.0, -6)
    c.rot("LegL", 0).rot("LegL", 0.6, -30).rot("LegL", 1.0, -10)
    c.rot("LegR", 0).rot("LegR", 0.6, -12).rot("LegR", 1.0, -4)
    c.done()


_droids.build("Soldier", [
    ("Root", None, (0, 0, 0)),
    ("LegL", "Root", (-HIP_X, HIP_Y, 0)),
    ("LegR", "Root", (HIP_X, HIP_Y, 0)),
    ("Body", "Root", (0, 0.95, 0)),
    ("Muzzle", "Body", MUZZLE),
], parts, clips)
