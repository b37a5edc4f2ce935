#!/usr/bin/env python3
"""Draws the whole look of Crumbleway as SVG files in assets/sprites/.

Every sprite comes from a handful of parametric designs plus one palette, so the set stays
consistent and a colour or proportion changes in one place. The files only use what the
game's SVG rasteriser draws correctly: paths and basic shapes, linear and radial gradients
with percentage coordinates (defined before use), stop-opacity and fill-opacity, hex colours.
No clipPath exists there, so stripes and highlights are clipped here, in Python, with
polygon clipping against the piece's silhouette.

Also writes assets/sprites/catalogue.json, mapping every asset path the game loads to a
sprite and its size in world units, every effect path to a particle set-up, and every tile
name of the level files to the picture the level editor shows.

The designs live in tools/sprites/, one module per art family.

Usage: python3 tools/make_sprites.py [output folder]
"""

import os
import sys

# Running the generator should leave nothing behind in the source tree.
sys.dont_write_bytecode = True

from sprites import (cakes, cookies, editor, effects, floor, obstacles, scenes,  # noqa: E402
                     specials, treats, ui)
from sprites.catalogue import Catalogue  # noqa: E402

# Any order works: each family registers its sprites before the tiles and effects naming them.
FAMILIES = [cookies, specials, obstacles, floor, treats, cakes, ui, scenes, effects, editor]


def build(out):
    cat = Catalogue()
    for family in FAMILIES:
        family.add(cat)
    cat.write(out)
    return cat


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out = argv[1] if len(argv) > 1 else os.path.join(here, "..", "assets", "sprites")
    cat = build(os.path.normpath(out))
    print(f"{len(cat.files)} sprites, {len(cat.entries)} asset paths, {len(cat.tiles)} tiles")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
