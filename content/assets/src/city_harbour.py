# The harbour's pieces, one material with the palette texture, each standing on its origin.
#   Barge       a barge at anchor, 12 x 38 m, its bridge aft (towards -z); the hull's foot 1.4 m
#               under the waterline
#   FarQuay     the far shore's container quay, 360 m along x: four gantry cranes (legs 14 m apart,
#               booms out along +z over the water) and stacks of containers between them; one
#               piece, as it is only ever seen whole from across the water
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _city  # noqa: E402
import _kit  # noqa: E402

out = _kit.out_path()
_kit.reset()

ROWS = [
    # hull, deck, superstructure, windows, crane yellow, crane dark, container colours
    [(0.16, 0.17, 0.2), (0.35, 0.3, 0.26), (0.8, 0.82, 0.85), (0.1, 0.14, 0.2), (0.9, 0.68, 0.1),
     (0.25, 0.25, 0.27), (0.7, 0.2, 0.12), (0.15, 0.35, 0.6)],
    [(0.2, 0.5, 0.3), (0.85, 0.85, 0.82), (0.55, 0.12, 0.1)],
]
palette = _city.palette_texture("HarbourColours", ROWS)
material = _kit.material("Harbour", (1, 1, 1), roughness=0.7, texture=palette)
sw = lambda col, row=0: _city.swatch(col, row)  # noqa: E731

barge = _city.Piece("Barge")
barge.box((-6, -1.4, -19), (6, 1.2, 19), sw(0))  # hull
barge.box((-5.4, 1.2, -17.5), (5.4, 1.5, 17.5), sw(1), skip=("bottom",))  # deck
barge.box((-4, 1.5, -15), (4, 5.5, -9), sw(2), skip=("bottom",))  # bridge
barge.box((-4.05, 4.3, -15.05), (4.05, 5.0, -8.95), sw(3), skip=("top", "bottom"))  # its windows
barge.box((-3, 5.5, -14), (3, 5.8, -10), sw(2), skip=("bottom",))
barge.prism((0, -13.5), 0.6, 5.8, 8.5, sides=6, uv=sw(5), caps=True)  # funnel
for z in (-4, 5):  # hatches
    barge.box((-4, 1.5, z - 3.5), (4, 2.1, z + 3.5), sw(1, 1), skip=("bottom",))
barge.finish(material)

quay = _city.Piece("FarQuay")


def box(at, lo, hi, uv, skip=()):
    quay.box((at[0] + lo[0], lo[1], at[1] + lo[2]), (at[0] + hi[0], hi[1], at[1] + hi[2]), uv, skip=skip)


def crane(at):
    for x in (-7, 7):
        for z in (-5, 5):
            box(at, (x - 0.5, 0, z - 0.5), (x + 0.5, 26, z + 0.5), sw(4), skip=("bottom", "top"))  # legs
        box(at, (x - 0.5, 24, -5), (x + 0.5, 26, 5), sw(4))  # side beams
        box(at, (x - 0.6, 0, -6), (x + 0.6, 1.2, 6), sw(5), skip=("bottom",))  # bogies
    box(at, (-7.5, 26, -8), (7.5, 28, -4), sw(4))  # the machinery house's girder
    box(at, (-3, 28, -9), (3, 31, -4), sw(2), skip=("bottom",))  # machinery house
    box(at, (-1.6, 26.5, -30), (1.6, 28, 34), sw(4))  # the boom, out over the water
    box(at, (-1.2, 23.5, 6), (1.2, 26.5, 9), sw(5))  # the driver's cab


def containers(at, seed):
    colours = [sw(6), sw(7), sw(0, 1), sw(1, 1), sw(2, 1), sw(4)]
    k = seed
    for row in range(2):
        for level in range(2):
            for col in range(3):
                x0, y0, z0 = -6 + col * 4.0 + 0.1, level * 2.6, -2.5 + row * 2.5 + 0.05
                box(at, (x0, y0, z0), (x0 + 3.8, y0 + 2.55, z0 + 2.4), colours[k % len(colours)],
                    skip=("bottom",) if level == 0 else ())
                k += 1


for x in (-150, -40, 70, 180):
    crane((x, 0))
for i, x in enumerate((-95, -80, 15, 125, 140)):
    containers((x, -4), i)
quay.finish(material)

_city.export(out)
