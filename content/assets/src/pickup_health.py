# The health pickup: a green cross in a white frame over a dark landing pad, 1 m above the
# ground (the pickup's object; the pad sits on the ground 0.95 m below). Bone: "Body" (the game
# spins the pickup's visual about y). Drawn unlit, so it reads at a glance in any light.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _atlas  # noqa: E402
import _kit  # noqa: E402

out = _kit.out_path()
_kit.reset()
swatches = {
    "Cross": (0.2, 0.95, 0.4),
    "Frame": (0.92, 0.96, 0.94),
    "Pad": (0.1, 0.11, 0.13),
    "Ring": (0.15, 0.7, 0.35),
}
mat, index = _atlas.atlas_material("HealthAtlas", swatches, glow=True)
rig = _kit.armature("Model", [("Body", None, (0, 0, 0))])
b = _atlas.Body("HealthPickupMesh", mat, index)
B = "Body"
# The cross, thick enough to read edge-on as it turns, on a white plate of the same shape.
b.box(B, "Cross", (0, 0, 0), (0.9, 0.3, 0.3), bevel=0.06)
b.box(B, "Cross", (0, 0, 0), (0.3, 0.9, 0.3), bevel=0.06)
b.box(B, "Frame", (0, 0, 0), (1.04, 0.44, 0.2), bevel=0.05)
b.box(B, "Frame", (0, 0, 0), (0.44, 1.04, 0.2), bevel=0.05)
_atlas.landing_pad(b, B)
mesh = b.finish(rig)
print("pickup_health triangles:", _kit.triangle_count(mesh))
_kit.export(out, rig)
