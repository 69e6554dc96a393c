# What the city kit's scripts share: static pieces (no skeleton, no clips), each one mesh object
# of one material, built from boxes and prisms in the game's coordinates, and a small palette
# texture the props and shop fronts take their colours from. One material per piece keeps every
# copy of it in one instanced draw; the game places the pieces by their node names.
#
# Texture coordinates come in two kinds:
#   facade  u across the face (0..1 between the building's corners, the game's own box faces'
#           way round), v up the face (0 at the foot): the game tiles its window texture over
#           them per building, whole windows to a building's size, so a stretched mesh never
#           smears a window.
#   swatch  the middle of one colour cell of the palette texture (8 x 8 cells).
import math

import bmesh
import bpy
from mathutils import Vector

import _kit

CELLS = 8


def palette_texture(name, rows):
    """rows: up to 8 lists of up to 8 RGB colours, row 0 at the texture's top. 8 texels a cell."""
    size = CELLS * 8
    img = bpy.data.images.new(name, size, size, alpha=False)
    px = [0.0] * (size * size * 4)
    for y in range(size):
        # Blender's rows run from the bottom.
        row = rows[min(len(rows) - 1, (size - 1 - y) // 8)]
        for x in range(size):
            c = row[min(len(row) - 1, x // 8)]
            i = (y * size + x) * 4
            px[i:i + 4] = [c[0], c[1], c[2], 1.0]
    img.pixels = px
    img.pack()
    return img


def swatch(col, row):
    """The Blender texture coordinate of cell (col, row), row 0 at the top."""
    return ((col + 0.5) / CELLS, 1.0 - (row + 0.5) / CELLS)


# The game's box faces: outward normal and the axis u runs along (v runs up, or along z on the
# top and bottom), as engine/render/Primitives lays them out.
FACES = [
    ((0, 0, -1), (1, 0, 0)),
    ((0, 0, 1), (-1, 0, 0)),
    ((1, 0, 0), (0, 0, 1)),
    ((-1, 0, 0), (0, 0, -1)),
]


class Piece:
    """One mesh object built part by part."""

    def __init__(self, name):
        self.name = name
        self.bm = bmesh.new()
        self.uv = self.bm.loops.layers.uv.new("UVMap")

    def _quad(self, corners, uvs, outward):
        """A face through game points, turned so its front looks along the game direction
        `outward` (the kit's axis change is a mirror, so the winding is checked, not assumed)."""
        pts = [_kit.game_to_blender(c) for c in corners]
        if (pts[1] - pts[0]).cross(pts[2] - pts[0]).dot(_kit.game_to_blender(outward)) < 0:
            pts, uvs = pts[::-1], uvs[::-1]
        verts = [self.bm.verts.new(p) for p in pts]
        face = self.bm.faces.new(verts)
        for loop, uv in zip(face.loops, uvs):
            loop[self.uv].uv = uv
        return face

    def box(self, lo, hi, uv=(0.0, 1.0), facade=False, skip=()):
        """An axis-aligned box between game corners `lo` and `hi`. `uv` is one texture coordinate
        for every corner (a swatch, or (0, 1), the facade texture's plain wall), or with `facade`
        the side faces get facade coordinates from their positions. `skip`: faces left out, by
        name ('top', 'bottom'), where they lie against something and can never be seen."""
        x0, y0, z0 = lo
        x1, y1, z1 = hi
        c = lambda x, y, z: (x, y, z)  # noqa: E731
        faces = {
            "south": [c(x0, y0, z0), c(x1, y0, z0), c(x1, y1, z0), c(x0, y1, z0)],
            "north": [c(x1, y0, z1), c(x0, y0, z1), c(x0, y1, z1), c(x1, y1, z1)],
            "east": [c(x1, y0, z0), c(x1, y0, z1), c(x1, y1, z1), c(x1, y1, z0)],
            "west": [c(x0, y0, z1), c(x0, y0, z0), c(x0, y1, z0), c(x0, y1, z1)],
            "top": [c(x0, y1, z0), c(x1, y1, z0), c(x1, y1, z1), c(x0, y1, z1)],
            "bottom": [c(x0, y0, z1), c(x1, y0, z1), c(x1, y0, z0), c(x0, y0, z0)],
        }
        normals = {"south": (0, 0, -1), "north": (0, 0, 1), "east": (1, 0, 0), "west": (-1, 0, 0),
                   "top": (0, 1, 0), "bottom": (0, -1, 0)}
        for key, corners in faces.items():
            if key in skip:
                continue
            if facade and key not in ("top", "bottom"):
                n = normals[key]
                right = next(r for nn, r in FACES if nn == n)
                uvs = [(sum(a * b for a, b in zip(p, right)) + 0.5, 1.0 - (p[1] + 0.5)) for p in corners]
            else:
                uvs = [uv] * 4
            self._quad(corners, uvs, normals[key])

    def prism(self, centre, radius, y0, y1, sides=8, uv=(0.0, 1.0), radius_top=None, turn=0.0, caps=True):
        """An upright prism (or frustum) of `sides` round a game point, from y0 to y1."""
        x, z = centre
        rt = radius if radius_top is None else radius_top
        ring = lambda r, y: [  # noqa: E731
            (x + r * math.sin(turn + 2 * math.pi * k / sides), y, z + r * math.cos(turn + 2 * math.pi * k / sides))
            for k in range(sides)]
        lo, hi = ring(radius, y0), ring(rt, y1)
        for k in range(sides):
            k2 = (k + 1) % sides
            a = turn + 2 * math.pi * (k + 0.5) / sides
            self._quad([lo[k], lo[k2], hi[k2], hi[k]], [uv] * 4, (math.sin(a), 0, math.cos(a)))
        if caps:
            self._quad(hi, [uv] * sides, (0, 1, 0))
            self._quad(lo, [uv] * sides, (0, -1, 0))

    def mark(self):
        """Where the geometry made from now on begins, for turn()."""
        self.bm.verts.ensure_lookup_table()
        return len(self.bm.verts)

    def turn(self, since, degrees):
        """Turns the geometry made since mark() about the game's y axis through the origin, the
        game's way round (a positive turn takes +z towards +x)."""
        a = math.radians(degrees)
        c, s = math.cos(a), math.sin(a)
        self.bm.verts.ensure_lookup_table()
        for v in self.bm.verts[since:]:
            x, y, z = v.co  # Blender's X = -x, Y = -z
            v.co = Vector((x * c + y * s, -x * s + y * c, z))

    def finish(self, material):
        """Makes the mesh object, flat shaded."""
        mesh = bpy.data.meshes.new(self.name)
        self.bm.to_mesh(mesh)
        self.bm.free()
        obj = bpy.data.objects.new(self.name, mesh)
        bpy.context.scene.collection.objects.link(obj)
        obj.data.materials.append(material)
        for p in mesh.polygons:
            p.use_smooth = False
        mesh.calc_loop_triangles()
        print(self.name, "triangles:", len(mesh.loop_triangles))
        return obj


def export(path):
    _kit.export(path)
