"""The six cookies: a silhouette and an inner pattern per colour."""

import math

from .geometry import (CANVAS, circle_pts, d_poly, num, rect_pts, regular_pts, round_corners,
                       star_pts, transform)
from .palette import COLOURS, HUES
from .svg import LINE, Svg, drop_shadow, highlight

# Each cookie colour has its own silhouette and inner pattern so the colours stay apart
# for colour-blind players and in greyscale.
SHAPE_OF = {"blue": "drop", "green": "square", "orange": "round",
            "purple": "hexagon", "red": "heart", "yellow": "star"}


# Silhouettes on a 128 canvas, centred on (64, 64).


def shape_pts(shape, cx=64.0, cy=64.0, s=1.0):
    if shape == "round":
        pts = circle_pts(64, 64, 49, 72)
    elif shape == "square":
        pts = round_corners(rect_pts(19, 19, 109, 109), 18, 8)
    elif shape == "hexagon":
        pts = round_corners(regular_pts(64, 64, 55, 6, start=0), 10, 6)
    elif shape == "star":
        pts = round_corners(star_pts(64, 68, 60, 29), 6, 4)
    elif shape == "heart":
        pts = []
        n = 80
        for k in range(n):
            t = 2 * math.pi * k / n
            x = 16 * math.sin(t) ** 3
            y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
            pts.append((64 + x * 3.25, 60 - y * 3.25))
    elif shape == "drop":
        pts = []
        n = 80
        for k in range(n):
            t = 2 * math.pi * k / n
            x = math.sin(t) * (math.sin(t / 2) ** 1.15)
            y = -math.cos(t)
            pts.append((64 + x * 56, 62 + y * 52))
    else:
        raise ValueError(shape)
    return transform(pts, s, cx=64, cy=64, dx=cx - 64, dy=cy - 64)


def cookie_pattern(svg, colour, pts, s=1.0, cx=64.0, cy=64.0):
    """The inner motif that tells a colour apart without its hue."""
    h = HUES[colour]

    def t(x, y):
        return (cx + (x - 64) * s, cy + (y - 64) * s)

    if colour == "orange":          # chocolate chips
        for (x, y, r, a) in [(46, 44, 7, 0.3), (76, 40, 6, 1.1), (84, 70, 7.5, 2.0),
                             (52, 78, 7, 0.7), (66, 60, 5, 2.6), (38, 62, 5, 1.7),
                             (68, 88, 5, 0.2)]:
            px, py = t(x, y)
            blob = round_corners(regular_pts(px, py, r * s, 5, start=a), 2 * s, 3)
            svg.poly(blob, h["accent"])
            svg.circle(px - r * s * 0.3, py - r * s * 0.3, r * s * 0.28, "#8a5330")
    elif colour == "green":         # cracker: raised rim and docking holes
        rim = transform(pts, 0.72, cx=cx, cy=cy)
        svg.poly(rim, "none", h["light"], 3 * s)
        for gx in (-1, 0, 1):
            for gy in (-1, 0, 1):
                px, py = t(64 + gx * 19, 64 + gy * 19)
                svg.circle(px, py, 4.2 * s, h["accent"])
                svg.circle(px - 0.8 * s, py - 1.2 * s, 1.6 * s, h["light"])
    elif colour == "blue":          # a piped icing swirl
        d = []
        turns = 2.2
        steps = 40
        for k in range(steps + 1):
            a = 2 * math.pi * turns * k / steps
            r = 3 + 20 * k / steps
            x, y = t(64 + r * math.cos(a + 2.2), 74 + r * 0.9 * math.sin(a + 2.2))
            d.append((x, y))
        svg.path(d_poly(d, closed=False), "none", h["dark"], 8 * s)
        svg.path(d_poly(d, closed=False), "none", h["accent"], 5 * s)
    elif colour == "purple":        # jam centre of a sandwich cookie
        ring = transform(pts, 0.62, cx=cx, cy=cy)
        svg.poly(ring, "none", h["light"], 3.5 * s)
        jam = svg.rad([(0, "#b36ae8"), (100, h["accent"])], cx=40, cy=35, r=70)
        px, py = t(64, 64)
        svg.circle(px, py, 15 * s, jam, h["line"], 2.5 * s)
        svg.circle(px - 5 * s, py - 5 * s, 4 * s, "#e2c2ff")
    elif colour == "red":           # dotted piping around the edge
        inner = transform(pts, 0.7, cx=cx, cy=cy - 3 * s)
        svg.poly(inner, "none", h["accent"], 5.5 * s,
                 f'stroke-dasharray="0.1 {num(10 * s)}"')
    elif colour == "yellow":        # a sugared inner star
        inner = transform(pts, 0.45, cx=cx, cy=cy + 4 * s)
        svg.poly(inner, h["dark"])
        svg.poly(transform(inner, 0.55, cx=cx, cy=cy + 4 * s), h["light"])


def cookie_body(svg, colour, pts):
    """The shaded dough under whatever a cookie carries on top."""
    h = HUES[colour]
    svg.poly(pts, svg.rad([(0, h["light"]), (55, h["base"]), (100, h["dark"])], cx=38, cy=30, r=78))


def cookie_edge(svg, colour, pts, strength):
    """Highlight and outline, drawn last so they sit over the decoration."""
    highlight(svg, pts, strength)
    svg.poly(pts, "none", HUES[colour]["line"], LINE)


def cookie_svg(colour):
    svg = Svg(CANVAS)
    drop_shadow(svg, 64, 114, 40, 8)
    pts = shape_pts(SHAPE_OF[colour])
    cookie_body(svg, colour, pts)
    cookie_pattern(svg, colour, pts)
    cookie_edge(svg, colour, pts, 0.8)
    return svg


def add(cat):
    for colour in COLOURS:
        cat.sprite(f"cookie_{colour}.svg", cookie_svg(colour), "Prefabs/Cookies/" + colour)
        cat.tile(colour, f"cookie_{colour}.svg")
