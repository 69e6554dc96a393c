# The enemy jet that circles high over the district, 7 m long, centred on the origin. Bone:
# "Body" (it has no part that moves on its own). One atlas material in the droids' dark grey.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _atlas  # noqa: E402
import _kit  # noqa: E402

out = _kit.out_path()
_kit.reset()
swatches = {
    "Skin": (0.42, 0.44, 0.47),
    "SkinDark": (0.2, 0.21, 0.23),
    "Glass": (0.1, 0.12, 0.16),
    "Mark": (0.7, 0.1, 0.08),  # the droids' red, on the nose
    "Nozzle": (0.12, 0.12, 0.12),
    "Burner": (1.0, 0.55, 0.2),
}
mat, index = _atlas.atlas_material("JetAtlas", swatches, metallic=0.6, roughness=0.4)
rig = _kit.armature("Model", [("Body", None, (0, 0, 0))])
b = _atlas.Body("JetMesh", mat, index)
B = "Body"
# Fuselage: a long tapering body, a pointed nose, the canopy.
b.cylinder(B, "Skin", (0, 0, 0.2), 0.48, 4.4, axis="z", segments=12, radius2=0.4)
b.cylinder(B, "Skin", (0, 0, 3.0), 0.4, 1.2, axis="z", segments=12, radius2=0.04)
b.cylinder(B, "Mark", (0, 0, 2.3), 0.41, 0.2, axis="z", segments=12)  # a red band behind the nose
b.box(B, "Glass", (0, 0.42, 1.9), (0.5, 0.36, 1.3), bevel=0.15)
b.cylinder(B, "Nozzle", (0, 0, -2.25), 0.42, 0.5, axis="z", segments=12, radius2=0.34)
b.cylinder(B, "Burner", (0, 0, -2.52), 0.3, 0.04, axis="z", segments=12)
for s in (-1, 1):
    # Swept wings and tailplanes, intakes at the sides, twin fins.
    b.box(B, "SkinDark", (s * 1.7, -0.05, -0.4), (2.8, 0.1, 1.4), rotation=(0, s * 25, 0), bevel=0.0)
    b.box(B, "SkinDark", (s * 0.95, 0, -2.0), (1.3, 0.08, 0.7), rotation=(0, s * 30, 0), bevel=0.0)
    b.box(B, "SkinDark", (s * 0.62, 0.05, 0.8), (0.36, 0.5, 1.6), bevel=0.06)  # intake
    b.box(B, "SkinDark", (s * 0.42, 0.75, -1.8), (0.08, 1.1, 1.0), rotation=(-25, 0, s * 12), bevel=0.0)
mesh = b.finish(rig)
print("jet triangles:", _kit.triangle_count(mesh))
_kit.export(out, rig)
