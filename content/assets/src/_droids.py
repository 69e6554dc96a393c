# What the enemy scripts (the three droids and the soldier) share: one material painted from a
# small palette texture, and the export. The game draws a city's worth of enemies as rigid parts,
# one batch per part for every copy of a kind; one material keeps that to one batch per moving
# part (a second material would double it), so each paint is a cell of the palette and every face
# of a part takes its colour from the cell's centre.
import _kit

# The paints, in palette order: four cells a row, eight pixels a cell (32 x 32 pixels).
PAINTS = [
    ("Shell", (0.72, 0.16, 0.12)),     # the enemy's red armour
    ("Dark", (0.11, 0.11, 0.13)),      # frames, joints, gun barrels
    ("Eye", (1.0, 0.22, 0.08)),        # sensors and visors
    ("Thruster", (0.35, 0.8, 1.0)),    # the hover droid's jet
    ("Steel", (0.56, 0.58, 0.62)),     # bare metal: axles, muzzles, rims
    ("Hazard", (0.95, 0.68, 0.08)),    # warning stripes
    ("Rubber", (0.05, 0.05, 0.06)),    # tyres, boots
    ("Plate", (0.34, 0.36, 0.4)),      # the soldiers' grey armour
    ("Light", (0.82, 0.8, 0.78)),      # pale trim
    ("Rust", (0.42, 0.12, 0.09)),      # the red in shadow: recesses, undersides
]
CELL = 8
ROW = 4


def _cell_uv(index):
    size = CELL * ROW
    cx = (index % ROW) * CELL + CELL / 2
    cy = (index // ROW) * CELL + CELL / 2
    # Blender's images start at the bottom row; the exporter flips v for glTF.
    return (cx / size, cy / size)


_palette_cache = {}


def palette_material():
    if "m" in _palette_cache:
        return _palette_cache["m"]
    size = CELL * ROW
    img = _kit.bpy.data.images.new("EnemyPalette", size, size, alpha=False)
    px = [0.0] * (size * size * 4)
    for i, (_, c) in enumerate(PAINTS):
        x0, y0 = (i % ROW) * CELL, (i // ROW) * CELL
        for y in range(y0, y0 + CELL):
            for x in range(x0, x0 + CELL):
                k = (y * size + x) * 4
                px[k:k + 4] = [c[0], c[1], c[2], 1.0]
    img.pixels = px
    img.pack()
    m = _kit.material("Enemy", (1, 1, 1), metallic=0.45, roughness=0.45, texture=img)
    _palette_cache["m"] = m
    return m


class PaletteBody(_kit.Body):
    """A kit body whose parts all wear the one palette material; `mat` names the paint."""

    def __init__(self, name):
        super().__init__(name, {"Enemy": palette_material()})
        self._index = {n: i for i, (n, _) in enumerate(PAINTS)}

    # The kit's euler() is a rotation in a bone's frame (glTF's, y up), which the clips want; a
    # part is placed in Blender's own frame (z up), so its rotation is turned into that frame here.
    # Without this a cylinder "along x" would stand up, and turns about y and z would swap.
    _TO_BLENDER = _kit.Quaternion((1, 0, 0), _kit.math.radians(90))

    @staticmethod
    def _rot(euler_game):
        r = PaletteBody._TO_BLENDER
        return r @ _kit.euler(*euler_game) @ r.inverted()

    def box(self, bone, mat, position, size, rotation=(0, 0, 0), bevel=0.04):
        """The kit's box with its edges cut by one flat chamfer instead of a rounded bevel: at the
        size an enemy is seen, a third of the triangles reads the same."""
        bm = _kit.bmesh.new()
        bm.loops.layers.uv.verify()
        _kit.bmesh.ops.create_cube(bm, size=1.0, calc_uvs=True)
        sx, sy, sz = size
        bm.transform(_kit.Matrix.Diagonal((sx, sz, sy, 1.0)))
        if bevel > 0:
            b = min(bevel, 0.45 * min(size))
            _kit.bmesh.ops.bevel(bm, geom=list(bm.verts) + list(bm.edges), offset=b, offset_type="OFFSET",
                                 segments=1, profile=0.5, affect="EDGES", clamp_overlap=True)
        return self._add(bm, bone, mat, position, self._rot(rotation), (1, 1, 1))

    def _add(self, bm, bone, mat, position, rotation, scale):
        uv = _cell_uv(self._index[mat])
        layer = bm.loops.layers.uv.verify()
        for f in bm.faces:
            for loop in f.loops:
                loop[layer].uv = uv
        return super()._add(bm, bone, "Enemy", position, rotation, scale)


def build(name, bones, parts, clips):
    """bones: (name, parent, head) for the armature "Model"; parts(body) adds the geometry;
    clips(rig) keys the clips."""
    out = _kit.out_path()
    _kit.reset()
    _palette_cache.clear()
    rig = _kit.armature("Model", bones)
    body = PaletteBody(name)
    parts(body)
    mesh = body.finish(rig)
    print(name, "triangles:", _kit.triangle_count(mesh))
    clips(rig)
    _kit.export(out, rig)
