"""The board's floor: light and dark tiles, the mask, and the crust border around it."""

import math

from .geometry import CANVAS, CELL, PX
from .palette import P, mix
from .svg import Svg


def tile_svg(kind):
    svg = Svg(CANVAS)
    if kind == "none":
        # Empty on purpose: the cell is a hole in the floor.
        svg.rect(0, 0, CANVAS, CANVAS, 0, "#ffffff", extra='fill-opacity="0"')
        return svg
    base = P["tile_light"] if kind == "light" else P["tile_dark"]
    edge = mix(base, P["tile_edge"], 0.55)
    svg.rect(0, 0, CANVAS, CANVAS, 0, svg.rad([(0, mix(base, "#ffffff", 0.35)), (100, edge)], r=75))
    return svg


def mask_svg():
    svg = Svg(CANVAS)
    svg.rect(0, 0, CANVAS, CANVAS, 0, "#ffffff")
    return svg


BORDER_T = 0.15          # crust thickness beyond the tile edge, world units
HALF = CELL / 2
# Ends reach this far past the tile edge (and corners a few degrees past their half), so that
# neighbouring pieces overlap instead of leaving an anti-aliased seam between them.
BORDER_OVERLAP = 1.5 / PX
CORNER_OVERLAP = 3.0


def border_end_offsets(end, side, d):
    """Point of the offset-d boundary at one end of a top-frame border run.

    side is -1 for the left (first) end, +1 for the right end. Returns a list of points
    going from the end inwards (for side -1) so arcs stay ordered."""
    u0 = side * HALF
    if end == "straight":
        return [(u0 + side * BORDER_OVERLAP, d)]
    if end == "bevel":
        return [(u0 - side * d + side * BORDER_OVERLAP, d)]
    # Outer corner: half a quarter circle, the other half belongs to the side piece.
    pts = []
    steps = 6
    sweep = 45 + CORNER_OVERLAP
    for k in range(steps + 1):
        if side > 0:
            a = math.radians(90 - sweep * (1 - k / steps))
        else:
            a = math.radians(90 + sweep - sweep * k / steps)
        pts.append((u0 + d * math.cos(a), d * math.sin(a)))
    return pts


def border_band(left, right, a, b):
    """Polygon (top frame: u along the edge, v outward) of the band between offsets a and b."""
    outer_l = border_end_offsets(left, -1, b)              # from the corner inwards
    outer_r = border_end_offsets(right, +1, b)             # from the corner inwards
    inner_l = border_end_offsets(left, -1, a)
    inner_r = border_end_offsets(right, +1, a)
    return outer_l + list(reversed(outer_r)) + inner_r + list(reversed(inner_l))


BORDER_W = 170
BORDER_H = 24
BORDER_MID = 0.55 - HALF     # where the piece sits beyond the tile edge


def border_svg(side, left, right):
    horizontal = side in ("top", "bottom")
    w, h = (BORDER_W, BORDER_H) if horizontal else (BORDER_H, BORDER_W)
    svg = Svg(w, h)

    def to_px(pts):
        out = []
        for u, v in pts:
            o = (v - BORDER_MID) * PX
            a = u * PX
            if side == "top":
                out.append((w / 2 + a, h / 2 - o))
            elif side == "bottom":
                out.append((w / 2 + a, h / 2 + o))
            elif side == "left":
                out.append((w / 2 - o, h / 2 + a))
            else:
                out.append((w / 2 + o, h / 2 + a))
        return out

    t = BORDER_T
    svg.poly(to_px(border_band(left, right, 0.0, t)), P["crust_line"])
    svg.poly(to_px(border_band(left, right, 0.012, t - 0.016)), P["crust"])
    svg.poly(to_px(border_band(left, right, 0.03, 0.062)), P["crust_light"])
    svg.poly(to_px(border_band(left, right, 0.0, 0.012)), mix(P["crust_line"], P["tile_edge"], 0.3))
    return svg


BORDER_MIDDLE = {"top": [("left_bevel_", "bevel"), ("top_", "straight"), ("left_corner_", "corner")],
                 "bottom": [("left_bevel_", "bevel"), ("bottom_", "straight"), ("left_corner_", "corner")],
                 "left": [("top_bevel_", "bevel"), ("left_", "straight"), ("top_corner_", "corner")],
                 "right": [("top_bevel_", "bevel"), ("right_", "straight"), ("top_corner_", "corner")]}
BORDER_LAST = {"top": [("right_bevel", "bevel"), ("top", "straight"), ("right_corner", "corner")],
               "bottom": [("right_bevel", "bevel"), ("bottom", "straight"), ("right_corner", "corner")],
               "left": [("bottom_bevel", "bevel"), ("left", "straight"), ("bottom_corner", "corner")],
               "right": [("bottom_bevel", "bevel"), ("right", "straight"), ("bottom_corner", "corner")]}


def border_pieces():
    """Every border name the board can ask for: side_ + first end + last end."""
    for side in ("top", "bottom", "left", "right"):
        for mid, left in BORDER_MIDDLE[side]:
            for last, right in BORDER_LAST[side]:
                yield side, side + "_" + mid + last, left, right



def add(cat):
    cat.sprite("tile_light.svg", tile_svg("light"), "Prefabs/PlayScene/TileLayer/LightTile")
    cat.sprite("tile_dark.svg", tile_svg("dark"), "Prefabs/PlayScene/TileLayer/DarkTile")
    cat.sprite("tile_none.svg", tile_svg("none"), "Prefabs/PlayScene/TileLayer/NoneTile")
    cat.tile("light_tile", "tile_light.svg")
    cat.tile("dark_tile", "tile_dark.svg")
    cat.sprite("mask.svg", mask_svg(), "Prefabs/PlayScene/Mask")
    folder = {"top": "Top", "bottom": "Bottom", "left": "Left", "right": "Right"}
    for side, name, left, right in border_pieces():
        cat.sprite(f"border_{name}.svg", border_svg(side, left, right),
                   f"Prefabs/PlayScene/TileLayer/{folder[side]}/{name}")
