# One material per model: every part takes its colour from a swatch of one small atlas texture
# instead of a material of its own, so each rigid part of a model is one batch however many
# colours it wears. The atlas is 128 x 128: four variant columns (32 px wide each), each holding
# the same 16 swatches (2 across, 8 down, 16 px square). A model with paint variants gives each
# variant its own paint colours in its column; the game picks a variant by the material's texture
# offset (0, 0.25, 0.5 or 0.75 across), which travels per instance, so every variant batches.
import bpy

import _kit

SIZE = 128
CELL = 16
VARIANTS = 4


def atlas_material(name, swatches, variants=None, metallic=0.35, roughness=0.5, shade=True, glow=False):
    """swatches: {name: (r, g, b)} in order (16 at most); variants: per variant column after the
    first, {swatch name: colour} overrides; glow: the whole model is drawn unlit in its swatches
    (pickups, which must read at a glance). Returns (material, swatch index by name)."""
    names = list(swatches)
    if len(names) > 16:
        raise SystemExit(f"{name}: {len(names)} swatches, 16 at most")
    columns = [dict(swatches)]
    for v in range(1, VARIANTS):
        over = variants[v - 1] if variants and v - 1 < len(variants) else {}
        columns.append({**swatches, **over})
    img = bpy.data.images.new(name, SIZE, SIZE, alpha=False)
    px = [0.0] * (SIZE * SIZE * 4)
    for y in range(SIZE):
        for x in range(SIZE):
            v, cx = divmod(x, 2 * CELL)
            s = (y // CELL) * 2 + cx // CELL
            c = columns[v].get(names[s], (1, 0, 1)) if s < len(names) else (1, 0, 1)
            # A faint top-to-bottom shade inside each swatch: panels read as worn, not flat.
            k = 1.0 - 0.06 * ((y % CELL) / CELL) if shade else 1.0
            i = (y * SIZE + x) * 4
            px[i:i + 4] = [min(1.0, c[0] * k), min(1.0, c[1] * k), min(1.0, c[2] * k), 1.0]
    img.pixels = px
    img.pack()
    mat = _kit.material(name, (1, 1, 1), metallic=metallic, roughness=roughness, texture=img,
                        emission=(1, 1, 1) if glow else None)
    return mat, {n: i for i, n in enumerate(names)}


def swatch_uv(index):
    """The centre of swatch `index` in the first variant column (Blender's v runs upward; the
    image's rows are stored bottom first, so row 0 is at v = 0)."""
    col, row = index % 2, index // 2
    return ((col + 0.5) * CELL / SIZE, (row + 0.5) * CELL / SIZE)


class Body(_kit.Body):
    """The kit's body with one atlas material: parts name a swatch where they named a material."""

    def __init__(self, name, material, swatches):
        super().__init__(name, {"Atlas": material})
        self.swatches = swatches

    def _add(self, bm, bone, mat, position, rotation, scale):
        obj = super()._add(bm, bone, "Atlas", position, rotation, scale)
        u, v = swatch_uv(self.swatches[mat])
        for loop in obj.data.uv_layers.active.data:
            loop.uv = (u, v)
        return obj


def landing_pad(body, bone):
    """A pickup's dark landing pad on the ground 0.95 m below it, ringed in the atlas's "Ring"."""
    body.cylinder(bone, "Pad", (0, -0.93, 0), 0.7, 0.06, segments=16)
    body.cylinder(bone, "Ring", (0, -0.94, 0), 0.76, 0.03, segments=16)  # shows as a rim round the pad
