# The money pickup: a thick gold coin standing on its edge with a raised rim and a struck bar,
# over a dark landing pad, 1 m above the ground (the pickup's object; the pad sits on the ground
# 0.95 m below). Bone: "Body" (the game spins the pickup's visual about y). Drawn unlit, so it
# reads at a glance in any light.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _atlas  # noqa: E402
import _kit  # noqa: E402

out = _kit.out_path()
_kit.reset()
swatches = {
    "Gold": (1.0, 0.8, 0.2),
    "GoldDeep": (0.8, 0.55, 0.1),
    "Pad": (0.1, 0.11, 0.13),
    "Ring": (0.85, 0.65, 0.15),
}
mat, index = _atlas.atlas_material("MoneyAtlas", swatches, glow=True)
rig = _kit.armature("Model", [("Body", None, (0, 0, 0))])
b = _atlas.Body("MoneyPickupMesh", mat, index)
B = "Body"
b.cylinder(B, "GoldDeep", (0, 0, 0), 0.42, 0.1, axis="z", segments=16)
b.cylinder(B, "Gold", (0, 0, 0), 0.36, 0.14, axis="z", segments=16)  # the face, proud of the rim
b.box(B, "GoldDeep", (0, 0, 0), (0.1, 0.42, 0.18), bevel=0.02)  # the struck bar
b.box(B, "GoldDeep", (0, 0.12, 0), (0.3, 0.07, 0.17), bevel=0.01)
b.box(B, "GoldDeep", (0, -0.12, 0), (0.3, 0.07, 0.17), bevel=0.01)
_atlas.landing_pad(b, B)
mesh = b.finish(rig)
print("pickup_money triangles:", _kit.triangle_count(mesh))
_kit.export(out, rig)
