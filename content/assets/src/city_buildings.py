# The city's buildings: three facade styles and the shop fronts at their feet, each modelled in
# a unit box (x and z from -0.5 to 0.5, y from -0.5 to 0.5) that the game stretches to a
# building's collider. Windows are the game's facade texture, tiled per building to whole
# windows and storeys (facade coordinates, see _city.py), so only what reads at any stretch is
# geometry: the recessed window wall, corner piers, cornices, set-backs, roof plant.
#   StyleLow   up to six storeys, modelled at 12.5 x 15 m: piers, a parapet, a roof unit, a stair hut
#   StyleMid   up to twelve, at 12.5 x 30 m: a cornice under a set-back top floor, a plant room
#   StyleTall  the towers, at 12.5 x 48 m: two plant-floor bands, a stepped crown and a spire
#   ShopFront  the ground floor's shops on a building's two street sides, 4.2 m high whatever the
#              building: glass, awnings, a sign band and a ledge (four colour rows in the palette:
#              the game picks one by texture offset)
# The game draws each style's far look as its plain facade box, so every far building, of any
# style, draws in one batch.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _city  # noqa: E402
import _kit  # noqa: E402

out = _kit.out_path()
_kit.reset()

SIDE = 12.5
WALL = (0.0, 1.0)  # the facade texture's plain wall: u = v = 0 in the game's coordinates


def style(name, height, build):
    p = _city.Piece(name)
    h = lambda metres: metres / height  # noqa: E731
    s = lambda metres: metres / SIDE  # noqa: E731
    build(p, h, s)
    return p


def core(p, s, inset, top=0.5):
    p.box((-0.5 + s(inset), -0.5, -0.5 + s(inset)), (0.5 - s(inset), top, 0.5 - s(inset)), facade=True,
          skip=("bottom",))


def piers(p, s, width, y0=-0.5, y1=0.5):
    w = s(width)
    for x in (-1, 1):
        for z in (-1, 1):
            lo = (min(x * 0.5, x * (0.5 - w)), y0, min(z * 0.5, z * (0.5 - w)))
            hi = (max(x * 0.5, x * (0.5 - w)), y1, max(z * 0.5, z * (0.5 - w)))
            # The two inner sides lie inside the window wall.
            inner = ("west" if x > 0 else "east", "south" if z > 0 else "north")
            p.box(lo, hi, WALL, skip=("bottom",) + inner)


def slab(p, s, y0, y1, out=0.0, uv=WALL):
    o = 0.5 + s(out)
    p.box((-o, y0, -o), (o, y1, o), uv)


def low(p, h, s):
    # Everything but the roof plant keeps inside the building's box, so its far look (the box)
    # differs from it by the depth of the window wall alone.
    roof = 0.5 - h(0.45)
    core(p, s, 0.15, top=roof)
    piers(p, s, 0.45)
    # Parapet walls round the flat roof.
    t, y0, y1 = s(0.35), 0.5 - h(0.6), 0.5
    p.box((-0.5, y0, -0.5), (0.5, y1, -0.5 + t), WALL, skip=("bottom",))
    p.box((-0.5, y0, 0.5 - t), (0.5, y1, 0.5), WALL, skip=("bottom",))
    p.box((-0.5, y0, -0.5 + t), (-0.5 + t, y1, 0.5 - t), WALL, skip=("bottom", "north", "south"))
    p.box((0.5 - t, y0, -0.5 + t), (0.5, y1, 0.5 - t), WALL, skip=("bottom", "north", "south"))
    # A roof unit and the stair hut.
    p.box((s(1.0), roof, s(1.0)), (s(3.5), roof + h(1.0), s(3.0)), WALL, skip=("bottom",))
    p.box((s(1.0), roof, s(-4.0)), (s(4.0), roof + h(2.0), s(-1.0)), WALL, skip=("bottom",))


def mid(p, h, s):
    step = 0.5 - h(3.0)  # the top floor stands back
    core(p, s, 0.15, top=step)
    piers(p, s, 0.5, y1=step)
    slab(p, s, step - h(0.5), step + h(0.25), out=0.0)  # cornice
    p.box((-0.5 + s(1.6), step + h(0.25), -0.5 + s(1.6)), (0.5 - s(1.6), 0.5, 0.5 - s(1.6)), facade=True,
          skip=("bottom",))
    p.box((s(-3.0), 0.5, s(-2.0)), (s(2.0), 0.5 + h(1.2), s(2.5)), WALL, skip=("bottom",))  # plant room


def tall(p, h, s):
    core(p, s, 0.25)
    piers(p, s, 0.35)
    for y in (-0.5 + 1 / 3, -0.5 + 2 / 3):  # plant floors
        slab(p, s, y - h(0.4), y + h(0.4))
    slab(p, s, 0.5 - h(0.6), 0.5)
    p.box((-0.5 + s(1.2), 0.5, -0.5 + s(1.2)), (0.5 - s(1.2), 0.5 + h(2.2), 0.5 - s(1.2)), facade=True,
          skip=("bottom",))
    p.box((-0.5 + s(2.6), 0.5 + h(2.2), -0.5 + s(2.6)), (0.5 - s(2.6), 0.5 + h(3.6), 0.5 - s(2.6)), WALL,
          skip=("bottom",))
    p.prism((0.0, 0.0), s(0.5), 0.5 + h(3.6), 0.5 + h(10.0), sides=6, uv=WALL, radius_top=s(0.08))


# The shop fronts' palette: row r is colour set r (the game offsets v by r / 8 to pick one);
# columns: glass, frame, awning, sign, stone.
GLASS, FRAME, STONE = (0.22, 0.3, 0.36), (0.18, 0.19, 0.21), (0.62, 0.6, 0.56)
ROWS = [
    [GLASS, FRAME, (0.72, 0.12, 0.1), (0.95, 0.85, 0.6), STONE],
    [GLASS, FRAME, (0.1, 0.42, 0.25), (0.9, 0.92, 0.85), STONE],
    [GLASS, FRAME, (0.12, 0.26, 0.6), (0.98, 0.75, 0.2), STONE],
    [GLASS, FRAME, (0.85, 0.6, 0.12), (0.3, 0.85, 0.95), STONE],
]
shops = _city.palette_texture("ShopColours", ROWS + ROWS)
shop_material = _kit.material("ShopFront", (1, 1, 1), roughness=0.6, texture=shops)
facade_material = _kit.material("Facade", (0.7, 0.68, 0.64), roughness=0.8)


def shop_front(p, h, s):
    """The shops along the south (-z) and west (-x) sides; the game turns the piece to a
    building's street corner. Only the faces a passer-by can see are made."""
    sw = lambda col: _city.swatch(col, 0)  # noqa: E731
    g, t, e = s(0.25), s(0.6), s(0.15)
    top, sign = -0.5 + h(3.0), -0.5 + h(3.7)
    # Glass, set back under the sign band; a stone ledge over it, along both sides.
    p.box((-0.5 + g, -0.5, -0.5 + g), (0.5, top, -0.5 + g + t), sw(0), skip=("top", "bottom", "north", "east", "west"))
    p.box((-0.5 + g, -0.5, -0.5 + g), (-0.5 + g + t, top, 0.5), sw(0), skip=("top", "bottom", "east", "south", "north"))
    p.box((-0.5, top, -0.5), (0.5, sign, -0.5 + t), sw(3), skip=("north", "top", "east", "west"))
    p.box((-0.5, top, -0.5 + t), (-0.5 + t, sign, 0.5), sw(3), skip=("east", "south", "top", "north"))
    p.box((-0.5 - e, sign, -0.5 - e), (0.5, 0.5, -0.5 + t), sw(4), skip=("north", "east", "bottom", "west"))
    p.box((-0.5 - e, sign, -0.5 + t), (-0.5 + t, 0.5, 0.5), sw(4), skip=("east", "south", "north", "bottom"))
    # An awning over each side's shops, out over the pavement.
    d, a = s(0.9), 0.5 - s(0.8)
    p.box((-a, -0.5 + h(2.55), -0.5 - d), (a, -0.5 + h(2.8), -0.5), sw(2), skip=("north",))
    p.box((-0.5 - d, -0.5 + h(2.55), -a), (-0.5, -0.5 + h(2.8), a), sw(2), skip=("east",))


pieces = []
pieces.append(style("StyleLow", 15.0, low).finish(facade_material))
pieces.append(style("StyleMid", 30.0, mid).finish(facade_material))
pieces.append(style("StyleTall", 48.0, tall).finish(facade_material))
pieces.append(style("ShopFront", 4.2, shop_front).finish(shop_material))
_city.export(out)
