# The street furniture and the parks' trees, each one object in the game standing on its origin,
# one material with the palette texture.
#   Lamp      a street lamp 6 m tall at a block's north-east corner, its arm out to the crossing
#             (towards -x and -z)
#   Tree      a park tree: trunk and a crown of two seven-sided tiers, 6.5 m tall
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _city  # noqa: E402
import _kit  # noqa: E402

out = _kit.out_path()
_kit.reset()

ROWS = [
    # metal, dark metal, lamp glass, bark, leaves, leaves light
    [(0.2, 0.21, 0.23), (0.1, 0.1, 0.11), (1.0, 0.95, 0.75), (0.36, 0.24, 0.14), (0.2, 0.45, 0.16),
     (0.3, 0.55, 0.2)],
]
palette = _city.palette_texture("PropColours", ROWS)
material = _kit.material("Props", (1, 1, 1), roughness=0.7, texture=palette)
sw = lambda col, row=0: _city.swatch(col, row)  # noqa: E731

lamp = _city.Piece("Lamp")
lamp.prism((0, 0), 0.24, 0.0, 0.45, sides=4, uv=sw(1), radius_top=0.18, turn=0.785)  # foot
lamp.prism((0, 0), 0.13, 0.45, 6.0, sides=4, uv=sw(0), radius_top=0.09, caps=False, turn=0.785)
arm = lamp.mark()
lamp.box((-0.07, 5.82, -1.6), (0.07, 5.96, 0.0), sw(0), skip=("north", "south"))  # arm
lamp.box((-0.35, 5.72, -2.25), (0.35, 5.96, -1.55), sw(1), skip=("bottom",))  # its hood
lamp.box((-0.3, 5.7, -2.2), (0.3, 5.72, -1.6), sw(2), skip=("top", "north", "south", "east", "west"))  # the light
lamp.turn(arm, 45)  # the post stands square to the streets, the arm points to the crossing
lamp.finish(material)

tree = _city.Piece("Tree")
tree.prism((0, 0), 0.28, 0.0, 2.6, sides=5, uv=sw(3), radius_top=0.2, caps=False)
for y0, y1, r0, r1, col in ((2.0, 4.0, 1.3, 2.2, 4), (4.0, 6.5, 2.2, 0.4, 5)):
    tree.prism((0, 0), r0, y0, y1, sides=7, uv=sw(col), radius_top=r1, turn=0.4 * y0)
tree.finish(material)

_city.export(out)
