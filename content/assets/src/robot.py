# The player's fighting robot, about 2.7 m tall, facing +z with its feet on the ground. Its bones
# keep the joints the game poses by path (LegL, LegR, Upper, Upper/ArmL, Upper/ArmR,
# Upper/Antenna) and add the ones the clips need: shins, feet, forearms, hands, the head, the
# chest plate and the four wheels that fold out in the changes into the car and the bike.
# Materials: "Skin" (the plates the garage's skins paint), "Metal" (joints, frame, trim) and
# "Glow" (visor, chest light, thrusters).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _kit  # noqa: E402

out = _kit.out_path()
_kit.reset()

BONES = [
    ("LegL", None, (-0.28, 1.15, 0)),
    ("ShinL", "LegL", (-0.28, 0.58, 0.04)),
    ("FootL", "ShinL", (-0.28, 0.14, 0.04)),
    ("LegR", None, (0.28, 1.15, 0)),
    ("ShinR", "LegR", (0.28, 0.58, 0.04)),
    ("FootR", "ShinR", (0.28, 0.14, 0.04)),
    ("Upper", None, (0, 1.2, 0)),
    ("Head", "Upper", (0, 2.3, 0)),
    ("Antenna", "Upper", (0.18, 2.82, -0.08)),
    ("ChestPlate", "Upper", (0, 1.95, 0.3)),
    ("Backpack", "Upper", (0, 1.95, -0.35)),
    ("ArmL", "Upper", (-0.72, 2.12, 0)),
    ("ForearmL", "ArmL", (-0.72, 1.72, 0.02)),
    ("HandL", "ForearmL", (-0.72, 1.3, 0.04)),
    ("ArmR", "Upper", (0.72, 2.12, 0)),
    ("ForearmR", "ArmR", (0.72, 1.72, 0.02)),
    ("HandR", "ForearmR", (0.72, 1.3, 0.04)),
    ("WheelFL", "Backpack", (-0.5, 2.05, -0.42)),
    ("WheelFR", "Backpack", (0.5, 2.05, -0.42)),
    ("WheelRL", "ShinL", (-0.46, 0.5, -0.08)),
    ("WheelRR", "ShinR", (0.46, 0.5, -0.08)),
    ("DoorL", "Upper", (-0.5, 1.8, 0)),
    ("DoorR", "Upper", (0.5, 1.8, 0)),
]

trim = _kit.panel_texture("RobotTrim", 128, (0.5, 0.52, 0.56), (0.2, 0.21, 0.24))
mats = {
    "Skin": _kit.material("Skin", (0.85, 0.2, 0.16), metallic=0.6, roughness=0.35),
    "Metal": _kit.material("Metal", (1, 1, 1), metallic=0.8, roughness=0.45, texture=trim),
    "Glow": _kit.material("Glow", (0.3, 0.9, 1.0), emission=(0.3, 0.9, 1.0)),
}
rig = _kit.armature("Model", BONES)
b = _kit.Body("RobotMesh", mats)


def leg(side, x):
    s = -1 if x < 0 else 1
    L, S, F = "Leg" + side, "Shin" + side, "Foot" + side
    b.box(L, "Metal", (x, 1.08, 0), (0.42, 0.22, 0.4), bevel=0.05)  # hip joint block
    b.box(L, "Skin", (x, 0.86, 0.02), (0.36, 0.46, 0.38), bevel=0.06)  # thigh armour
    b.box(L, "Skin", (x + s * 0.16, 0.86, 0.02), (0.08, 0.36, 0.3), bevel=0.03)  # thigh side plate
    b.cylinder(L, "Metal", (x, 0.6, 0.04), 0.15, 0.3, axis="x", segments=12)  # knee axle
    b.box(S, "Skin", (x, 0.58, 0.2), (0.3, 0.24, 0.12), rotation=(-10, 0, 0), bevel=0.04)  # knee guard
    b.box(S, "Skin", (x, 0.34, 0.03), (0.34, 0.44, 0.38), bevel=0.06)  # shin
    b.box(S, "Metal", (x, 0.34, -0.18), (0.26, 0.36, 0.08), bevel=0.02)  # calf piston housing
    b.cylinder(S, "Metal", (x, 0.3, 0.23), 0.035, 0.3, segments=8)  # shin hydraulic
    b.box(F, "Metal", (x, 0.07, 0.14), (0.38, 0.14, 0.66), bevel=0.04)  # foot
    b.box(F, "Skin", (x, 0.15, 0.3), (0.32, 0.08, 0.3), bevel=0.03)  # toe cap
    b.box(F, "Metal", (x, 0.06, -0.2), (0.3, 0.12, 0.14), bevel=0.03)  # heel
    w = "WheelR" + side
    b.wheel(w, "Metal", "Skin", (x + s * 0.18, 0.5, -0.08), 0.22, 0.14)


def arm(side, x):
    s = -1 if x < 0 else 1
    A, F, H = "Arm" + side, "Forearm" + side, "Hand" + side
    b.sphere(A, "Metal", (x, 2.12, 0), 0.18, segments=12)  # shoulder ball
    b.box(A, "Skin", (x + s * 0.06, 2.2, 0), (0.44, 0.28, 0.48), rotation=(0, 0, s * 12), bevel=0.07)  # pauldron
    b.box(A, "Skin", (x + s * 0.1, 2.05, 0), (0.3, 0.12, 0.42), rotation=(0, 0, s * 20), bevel=0.04)
    b.cylinder(A, "Metal", (x, 1.9, 0), 0.12, 0.36, segments=12)  # upper arm
    b.cylinder(F, "Metal", (x, 1.72, 0.02), 0.1, 0.26, axis="x", segments=10)  # elbow
    b.box(F, "Skin", (x, 1.52, 0.03), (0.3, 0.4, 0.32), bevel=0.05)  # forearm armour
    b.box(F, "Metal", (x + s * 0.16, 1.52, 0.03), (0.06, 0.3, 0.2), bevel=0.02)  # forearm vent
    b.box(H, "Metal", (x, 1.24, 0.05), (0.24, 0.18, 0.24), bevel=0.04)  # fist
    for i in range(3):
        b.box(H, "Metal", (x, 1.15, -0.05 + i * 0.09), (0.2, 0.07, 0.07), bevel=0.02)  # knuckles
    b.box(H, "Metal", (x - s * 0.1, 1.22, 0.12), (0.06, 0.12, 0.08), bevel=0.02)  # thumb


def torso():
    U = "Upper"
    b.box(U, "Metal", (0, 1.25, 0), (0.72, 0.28, 0.44), bevel=0.06)  # pelvis
    b.box(U, "Skin", (0, 1.22, 0.2), (0.34, 0.22, 0.08), bevel=0.03)  # codpiece
    for z, w in ((1.44, 0.56), (1.56, 0.6)):
        b.cylinder(U, "Metal", (0, z, 0), w / 2, 0.1, segments=16)  # abdomen rings
    b.box(U, "Skin", (0, 1.86, 0), (1.05, 0.56, 0.6), bevel=0.1)  # chest
    b.box(U, "Skin", (0, 2.12, 0), (0.86, 0.18, 0.5), bevel=0.06)  # collar
    b.box("ChestPlate", "Skin", (0, 1.92, 0.3), (0.66, 0.38, 0.12), rotation=(-6, 0, 0), bevel=0.04)
    b.box("ChestPlate", "Glow", (0, 1.95, 0.37), (0.2, 0.1, 0.04), bevel=0.01)  # chest light
    for sx in (-1, 1):
        b.box("ChestPlate", "Metal", (sx * 0.24, 1.8, 0.36), (0.14, 0.08, 0.04), bevel=0.01)  # vents
    b.box("DoorL", "Skin", (-0.5, 1.8, 0.02), (0.12, 0.44, 0.5), bevel=0.04)  # side doors (car's)
    b.box("DoorR", "Skin", (0.5, 1.8, 0.02), (0.12, 0.44, 0.5), bevel=0.04)
    P = "Backpack"
    b.box(P, "Metal", (0, 1.92, -0.38), (0.72, 0.56, 0.24), bevel=0.05)
    for sx in (-0.2, 0.2):
        b.cylinder(P, "Metal", (sx, 1.62, -0.44), 0.09, 0.16, segments=12)  # thruster bells
        b.cylinder(P, "Glow", (sx, 1.53, -0.44), 0.065, 0.03, segments=12)
    b.wheel("WheelFL", "Metal", "Skin", (-0.5, 2.05, -0.42), 0.24, 0.16)
    b.wheel("WheelFR", "Metal", "Skin", (0.5, 2.05, -0.42), 0.24, 0.16)
    H = "Head"
    b.cylinder(H, "Metal", (0, 2.3, 0), 0.1, 0.16, segments=10)  # neck
    b.box(H, "Skin", (0, 2.52, 0), (0.46, 0.38, 0.46), bevel=0.09)  # helmet
    b.box(H, "Skin", (0, 2.72, -0.02), (0.14, 0.1, 0.44), bevel=0.03)  # crest
    b.box(H, "Metal", (0, 2.44, 0.22), (0.3, 0.14, 0.06), bevel=0.02)  # face plate
    b.box(H, "Glow", (0, 2.55, 0.235), (0.34, 0.08, 0.03), bevel=0.01)  # visor
    for sx in (-1, 1):
        b.cylinder(H, "Metal", (sx * 0.25, 2.52, 0), 0.08, 0.06, axis="x", segments=10)  # ear pods
    b.cylinder("Antenna", "Metal", (0.18, 2.92, -0.08), 0.015, 0.3, segments=6)
    b.sphere("Antenna", "Glow", (0.18, 3.08, -0.08), 0.03, segments=6)


leg("L", -0.28)
leg("R", 0.28)
arm("L", -0.72)
arm("R", 0.72)
torso()
mesh = b.finish(rig)
print("robot triangles:", _kit.triangle_count(mesh))

# ---- clips. Times in seconds; Euler angles the game's way (x pitches a limb forward for
# negative angles, the way the game's own walk swings them).
C = _kit.Clip


def idle(name="Idle", length=2.4):
    c = C(rig, name, length)
    for t, y in ((0, 0), (length / 2, -0.035), (length, 0)):
        c.move("Upper", t, (0, y, 0))
    for t, e in ((0, (0, 0, -6)), (length / 2, (2, 0, -8)), (length, (0, 0, -6))):
        c.rot("ArmL", t, *e)
        c.rot("ArmR", t, e[0], 0, -e[2])
    c.rot("Head", 0).rot("Head", length * 0.4, 0, 8).rot("Head", length * 0.8, 0, -6).rot("Head", length)
    # Standing puts every limb the other clips move back at rest.
    for bone in ("LegL", "LegR", "ShinL", "ShinR", "FootL", "FootR", "ForearmL", "ForearmR", "Backpack"):
        c.rot(bone, 0).rot(bone, length)
    return c.done()


def stride(name, length, legs, arms, lean):
    c = C(rig, name, length)
    h = length / 2
    for t, k in ((0, 1), (h, -1), (length, 1)):
        c.rot("LegL", t, legs * k).rot("LegR", t, -legs * k)
        c.rot("ShinL", t, max(0, legs * k) * 1.1).rot("ShinR", t, max(0, -legs * k) * 1.1)
        c.rot("ArmL", t, -arms * k, 0, -6).rot("ArmR", t, arms * k, 0, 6)
        c.rot("ForearmL", t, -20).rot("ForearmR", t, -20)
        c.rot("Upper", t, lean, 4 * k, 0)
    for t in (h / 2, h + h / 2):
        c.move("Upper", t, (0, -0.06, 0))
    for t in (0, h, length):
        c.move("Upper", t, (0, 0, 0))
    return c.done()


def punch():
    c = C(rig, "Punch", 2.4)
    c.keys("ArmR", [(0, (0, 0, 6)), (0.5, (40, 0, 20)), (1.1, (-95, 0, 4)), (1.9, (-95, 0, 4)), (2.4, (0, 0, 6))])
    c.keys("ForearmR", [(0, (0, 0, 0)), (0.5, (-90, 0, 0)), (1.1, (0, 0, 0)), (2.4, (0, 0, 0))])
    c.keys("ArmL", [(0, (0, 0, -6)), (0.6, (-35, 0, -20)), (1.1, (-20, 0, -10)), (2.4, (0, 0, -6))])
    c.keys("ForearmL", [(0, (0, 0, 0)), (0.6, (-80, 0, 0)), (2.4, (0, 0, 0))])
    c.keys("Upper", [(0, (0, 0, 0)), (0.5, (0, -25, 0)), (1.1, (8, 20, 0)), (1.9, (8, 20, 0)), (2.4, (0, 0, 0))])
    c.keys("LegL", [(0, (0, 0, 0)), (1.1, (-18, 0, 0)), (1.9, (-18, 0, 0)), (2.4, (0, 0, 0))])
    return c.done()


def kick():
    c = C(rig, "Kick", 2.8)
    c.keys("LegR", [(0, (0, 0, 0)), (0.9, (35, 0, 0)), (1.55, (-88, 0, 0)), (2.3, (-88, 0, 0)), (2.8, (0, 0, 0))])
    c.keys("ShinR", [(0, (0, 0, 0)), (0.9, (70, 0, 0)), (1.55, (0, 0, 0)), (2.8, (0, 0, 0))])
    c.keys("ArmL", [(0, (0, 0, -6)), (1.55, (30, 0, -40)), (2.3, (30, 0, -40)), (2.8, (0, 0, -6))])
    c.keys("ArmR", [(0, (0, 0, 6)), (1.55, (30, 0, 40)), (2.3, (30, 0, 40)), (2.8, (0, 0, 6))])
    c.keys("Upper", [(0, (0, 0, 0)), (1.55, (-12, 0, 0)), (2.3, (-12, 0, 0)), (2.8, (0, 0, 0))])
    return c.done()


def special():
    # The shoulder guns' burst: both arms up and forward, the backpack opening, a recoil shudder.
    c = C(rig, "Special", 2.8)
    for arm_, z in (("ArmL", -4), ("ArmR", 4)):
        c.keys(arm_, [(0, (0, 0, z * 1.5)), (0.15, (-90, 0, z)), (2.4, (-90, 0, z)), (2.8, (0, 0, z * 1.5))])
    c.keys("Backpack", [(0, (0, 0, 0)), (0.3, (-25, 0, 0)), (2.4, (-25, 0, 0)), (2.8, (0, 0, 0))])
    for i in range(8):
        t = 0.4 + i * 0.25
        c.move("Upper", t, (0, 0, -0.05))
        c.move("Upper", t + 0.12, (0, 0, 0))
    c.move("Upper", 0, (0, 0, 0)).move("Upper", 2.8, (0, 0, 0))
    return c.done()


def hit():
    c = C(rig, "Hit", 0.6)
    c.keys("Upper", [(0, (0, 0, 0)), (0.12, (-18, 0, 6)), (0.6, (0, 0, 0))])
    c.keys("Head", [(0, (0, 0, 0)), (0.12, (-20, 0, 0)), (0.6, (0, 0, 0))])
    c.keys("ArmL", [(0, (0, 0, -6)), (0.12, (20, 0, -30)), (0.6, (0, 0, -6))])
    c.keys("ArmR", [(0, (0, 0, 6)), (0.12, (20, 0, 30)), (0.6, (0, 0, 6))])
    return c.done()


def death():
    c = C(rig, "Death", 1.8)
    c.keys("Upper", [(0, (0, 0, 0)), (0.5, (-20, 0, 10)), (1.3, (-75, 0, 20)), (1.8, (-80, 0, 20))])
    c.move("Upper", 0, (0, 0, 0)).move("Upper", 1.3, (0, -0.75, -0.6)).move("Upper", 1.8, (0, -0.85, -0.7))
    for s, k in (("L", 1), ("R", -1)):
        c.keys("Leg" + s, [(0, (0, 0, 0)), (1.3, (-60, 0, 10 * k)), (1.8, (-70, 0, 10 * k))])
        c.keys("Shin" + s, [(0, (0, 0, 0)), (1.3, (90, 0, 0)), (1.8, (95, 0, 0))])
        c.keys("Arm" + s, [(0, (0, 0, -6 * k)), (1.3, (-150, 0, -40 * k)), (1.8, (-160, 0, -50 * k))])
    return c.done()


def pose(name, arms, body, length=1.6):
    """A closing pose: arms (left, right Euler) and the whole body's lean, struck and held."""
    c = C(rig, name, length)
    (al, ar), (lean, turn) = arms, body
    c.keys("ArmL", [(0, (0, 0, -6)), (0.4, al), (length, al)])
    c.keys("ArmR", [(0, (0, 0, 6)), (0.4, ar), (length, ar)])
    c.keys("ForearmL", [(0, (0, 0, 0)), (0.4, (-60, 0, 0)), (length, (-60, 0, 0))])
    c.keys("ForearmR", [(0, (0, 0, 0)), (0.4, (-60, 0, 0)), (length, (-60, 0, 0))])
    c.keys("Upper", [(0, (0, 0, 0)), (0.4, (lean, turn, 0)), (length, (lean, turn, 0))])
    c.keys("Head", [(0, (0, 0, 0)), (0.4, (-lean, -turn / 2, 0)), (length, (-lean, -turn / 2, 0))])
    return c.done()


def change(name, length, car):
    """Robot into vehicle: crouch, fold the torso flat, legs out behind, wheels to the corners,
    settle onto the ground. The change back is the same clip played from its end."""
    c = C(rig, name, length)
    L = length

    def at(share):
        return share * L

    fold = 82 if car else 70
    c.keys("Upper", [(0, (0, 0, 0)), (at(0.15), (10, 0, 0)), (at(0.5), (fold, 0, 0)), (L, (fold, 0, 0))])
    c.move("Upper", 0, (0, 0, 0)).move("Upper", at(0.15), (0, -0.2, 0))
    c.move("Upper", at(0.5), (0, -0.55, 0.2)).move("Upper", at(0.8), (0, -0.95 if car else -0.7, 0.5))
    c.move("Upper", L, (0, -1.0 if car else -0.75, 0.55))
    for s, k in (("L", 1), ("R", -1)):
        c.keys("Leg" + s, [(0, (0, 0, 0)), (at(0.15), (-30, 0, 0)), (at(0.55), (-95, 0, 0)), (L, (-95, 0, 0))])
        c.keys("Shin" + s, [(0, (0, 0, 0)), (at(0.15), (60, 0, 0)), (at(0.55), (10, 0, 0)), (L, (0, 0, 0))])
        c.keys("Foot" + s, [(0, (0, 0, 0)), (at(0.55), (60, 0, 0)), (L, (80, 0, 0))])
        spread = 0.45 if car else 0.05
        c.keys("Arm" + s, [(0, (0, 0, -6 * k)), (at(0.3), (-60, 0, -30 * k)), (at(0.6), (-165, 0, 0)),
                           (L, (-175, 0, 0))])
        c.keys("Forearm" + s, [(0, (0, 0, 0)), (at(0.3), (-90, 0, 0)), (at(0.6), (0, 0, 0)), (L, (0, 0, 0))])
        c.keys("Door" + s, [(0, (0, 0, 0)), (at(0.45), (0, 0, 0)), (at(0.7), (0, 0, 70 * k)), (L, (0, 0, 0))])
        c.move("Door" + s, 0, (0, 0, 0)).move("Door" + s, at(0.7), (-0.15 * k, 0, 0)).move("Door" + s, L, (0, 0, 0))
        c.move("WheelR" + s, 0, (0, 0, 0)).move("WheelR" + s, at(0.5), (0, 0, 0))
        c.move("WheelR" + s, at(0.8), (-spread * k, 0, 0)).move("WheelR" + s, L, (-spread * k, 0, 0))
        c.keys("WheelR" + s, [(0, (0, 0, 0)), (at(0.75), (0, 0, 0)), (L, (-720, 0, 0))])
        c.move("WheelF" + s, 0, (0, 0, 0)).move("WheelF" + s, at(0.45), (0, 0, 0))
        c.move("WheelF" + s, at(0.8), (-spread * k, 0, -0.2)).move("WheelF" + s, L, (-spread * k, 0, -0.2))
    c.keys("Head", [(0, (0, 0, 0)), (at(0.4), (-80, 0, 0)), (L, (-80, 0, 0))])
    c.move("Head", 0, (0, 0, 0)).move("Head", at(0.5), (0, -0.3, 0.1)).move("Head", L, (0, -0.35, 0.1))
    c.keys("ChestPlate", [(0, (0, 0, 0)), (at(0.6), (-40, 0, 0)), (L, (-15, 0, 0))])
    c.keys("Backpack", [(0, (0, 0, 0)), (at(0.5), (0, 0, 0)), (at(0.8), (-30, 0, 0)), (L, (0, 0, 0))])
    return c.done()


idle()
stride("Walk", 1.0, 24, 16, 4)
stride("Run", 0.6, 38, 30, 12)
punch()
kick()
special()
hit()
death()
pose("PoseCheer", ((-170, 0, -20), (-170, 0, 20)), (-8, 0))
pose("PoseFlex", ((-90, 0, -80), (-90, 0, 80)), (0, 15))
pose("PosePoint", ((0, 0, -10), (-100, 0, 10)), (4, -20))
pose("PoseSalute", ((0, 0, -8), (-140, 0, 60)), (0, 0))
change("ToCar", 3.2, True)
change("ToBike", 4.1, False)

_kit.export(out, rig)
