"""Breakers (striped, wrapped, crossed), the rainbow cookie and the colourless target icons."""

import math

from .cookies import SHAPE_OF, cookie_body, cookie_edge, cookie_pattern, shape_pts
from .geometry import CANVAS, band_pts, bbox, circle_pts, clip, rect_pts, round_corners
from .palette import COLOURS, HUES, P
from .svg import LINE, Svg, drop_shadow, highlight, sparkle


def stripes(svg, pts, vertical, count=3, width=11.0, gap=10.0, colour="#ffffff", edge=None):
    x0, y0, x1, y1 = bbox(pts)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    span = count * width + (count - 1) * gap
    for k in range(count):
        a = -span / 2 + k * (width + gap)
        if vertical:
            win = rect_pts(cx + a, y0 - 5, cx + a + width, y1 + 5)
        else:
            win = rect_pts(x0 - 5, cy + a, x1 + 5, cy + a + width)
        part = clip(pts, win)
        if len(part) >= 3:
            svg.poly(part, colour, edge, 2, 'fill-opacity="0.92" stroke-opacity="0.55"' if edge else 'fill-opacity="0.92"')


def cross_bands(svg, pts, width=14.0, colour="#ffffff", edge=None):
    x0, y0, x1, y1 = bbox(pts)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    L = 90
    for sgn in (1, -1):
        win = band_pts(cx - L, cy - sgn * L, cx + L, cy + sgn * L, width)
        part = clip(pts, win)
        if len(part) >= 3:
            svg.poly(part, colour, edge, 2, 'fill-opacity="0.92" stroke-opacity="0.55"' if edge else 'fill-opacity="0.92"')


def wrapper(svg, glow, light, base, line, crease=None):
    """A wrapped breaker's halo and the paper twists either side of it."""
    halo = svg.rad([(0, glow, 0.95), (60, glow, 0.7), (100, glow, 0.0)])
    svg.circle(64, 64, 63, halo)
    for sgn in (-1, 1):
        ear = round_corners([(64 + sgn * 30, 64), (64 + sgn * 60, 40), (64 + sgn * 55, 64),
                             (64 + sgn * 60, 88)], 5, 4)
        svg.poly(ear, svg.lin([(0, light), (100, base)]), line, 3.5)
        if crease:
            svg.line(64 + sgn * 36, 64, 64 + sgn * 52, 52, crease, 2.5)
            svg.line(64 + sgn * 36, 64, 64 + sgn * 52, 76, crease, 2.5)


def breaker_svg(colour, kind):
    """A cookie that clears its column, its row, or both diagonals (kind x)."""
    h = HUES[colour]
    svg = Svg(CANVAS)
    drop_shadow(svg, 64, 114, 40, 8)
    pts = shape_pts(SHAPE_OF[colour])
    cookie_body(svg, colour, pts)
    if kind == "x":
        cross_bands(svg, pts, edge=h["dark"])
        svg.circle(64, 64 if SHAPE_OF[colour] != "heart" else 62, 7, "#ffffff", h["line"], 2.5)
    else:
        stripes(svg, pts, vertical=kind == "column", edge=h["dark"])
    cookie_edge(svg, colour, pts, 0.6)
    return svg


def bomb_svg(colour):
    """Wrapped: the cookie a little smaller inside its wrapper."""
    h = HUES[colour]
    svg = Svg(CANVAS)
    drop_shadow(svg, 64, 114, 40, 8)
    wrapper(svg, h["glow"], h["light"], h["base"], h["line"], h["dark"])
    pts = shape_pts(SHAPE_OF[colour], s=0.78)
    svg.poly(pts, "none", "#ffffff", 11)
    cookie_body(svg, colour, pts)
    cookie_pattern(svg, colour, pts, s=0.78)
    cookie_edge(svg, colour, pts, 0.85)
    # Two sparkles say "this one goes off".
    sparkle(svg, 100, 22, 9, "#ffffff")
    sparkle(svg, 24, 104, 6, "#ffffff")
    return svg


def rainbow_svg():
    svg = Svg(CANVAS)
    drop_shadow(svg, 64, 114, 40, 8)
    cx, cy, r = 64, 64, 50
    svg.circle(cx, cy, r + 2, P["choc"])
    for k, c in enumerate(COLOURS):
        a0 = -math.pi / 2 + k * math.pi / 3
        a1 = a0 + math.pi / 3
        wedge = [(cx, cy)] + [(cx + r * math.cos(a0 + (a1 - a0) * s / 10),
                               cy + r * math.sin(a0 + (a1 - a0) * s / 10)) for s in range(11)]
        svg.poly(wedge, svg.lin([(0, HUES[c]["light"]), (100, HUES[c]["base"])]))
    # A chocolate truffle centre with sprinkles keeps it a treat, not a chart.
    ball = svg.rad([(0, P["choc_light"]), (100, P["choc_dark"])], cx=38, cy=32, r=70)
    svg.circle(cx, cy, 24, ball, P["choc_line"], 3)
    for k, c in enumerate(COLOURS):
        a = k * math.pi / 3 + 0.4
        x, y = cx + 13 * math.cos(a), cy + 13 * math.sin(a)
        svg.line(x - 3 * math.cos(a + 1), y - 3 * math.sin(a + 1),
                 x + 3 * math.cos(a + 1), y + 3 * math.sin(a + 1), HUES[c]["light"], 3.5)
    svg.circle(cx, cy, 3, "#ffffff")
    highlight(svg, circle_pts(cx, cy, r, 64), 0.7)
    svg.circle(cx, cy, r, "none", P["choc_line"], LINE)
    return svg



def target_icon_svg(kind):
    """Colourless icons for breaker targets, in the dough palette."""
    svg = Svg(CANVAS)
    drop_shadow(svg, 64, 114, 40, 8)
    pts = circle_pts(64, 64, 48 if kind != "bomb" else 38, 64)
    if kind == "bomb":
        wrapper(svg, P["gold_light"], P["dough_light"], P["dough"], P["dough_line"])
        svg.poly(pts, "none", "#ffffff", 11)
    svg.poly(pts, svg.rad([(0, P["dough_light"]), (55, P["dough"]), (100, P["dough_dark"])],
                          cx=38, cy=30, r=78))
    if kind == "column_row":
        stripes(svg, pts, True, 1, 16, 0)
        stripes(svg, pts, False, 1, 16, 0)
        for a in range(4):
            ang = a * math.pi / 2
            tip = (64 + 40 * math.cos(ang), 64 + 40 * math.sin(ang))
            base = (64 + 27 * math.cos(ang), 64 + 27 * math.sin(ang))
            nx, ny = -math.sin(ang) * 9, math.cos(ang) * 9
            svg.poly([tip, (base[0] + nx, base[1] + ny), (base[0] - nx, base[1] - ny)], "#ffffff",
                     P["dough_line"], 2)
    elif kind == "x":
        cross_bands(svg, pts, 15)
        svg.circle(64, 64, 7, "#ffffff", P["dough_line"], 2.5)
    else:
        for (x, y) in ((52, 52), (74, 58), (60, 76)):
            svg.circle(x, y, 5, P["choc"])
        sparkle(svg, 100, 22, 9, "#ffffff")
    highlight(svg, pts, 0.7)
    svg.poly(pts, "none", P["dough_line"], LINE)
    return svg



def add(cat):
    kinds = [("column", "_column_breaker"), ("row", "_row_breaker"), ("bomb", "_bomb_breaker"),
             ("x", "_x_breaker")]
    for colour in COLOURS:
        for kind, suffix in kinds:
            file = f"cookie_{colour}{suffix}.svg"
            svg = bomb_svg(colour) if kind == "bomb" else breaker_svg(colour, kind)
            cat.sprite(file, svg, "Prefabs/Cookies/" + colour + suffix)
            cat.tile(colour + suffix, file)
    cat.sprite("cookie_rainbow.svg", rainbow_svg(), "Prefabs/Cookies/rainbow")
    cat.tile("rainbow", "cookie_rainbow.svg")
    cat.sprite("target_column_row_breaker.svg", target_icon_svg("column_row"),
               "Prefabs/Items/column_row_breaker")
    cat.sprite("target_bomb_breaker.svg", target_icon_svg("bomb"), "Prefabs/Items/generic_bomb_breaker")
    cat.sprite("target_x_breaker.svg", target_icon_svg("x"), "Prefabs/Items/generic_x_breaker")
