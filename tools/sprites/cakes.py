"""The cakes shown by the level and win popups: one design, ten recipes."""

import math

from .geometry import circle_pts, num, round_corners, star_pts
from .palette import P, T
from .svg import Svg, highlight, part

CAKES = [  # tiers, sponge, frosting, decoration dots, topping
    (1, "dough", "pink", "cream", "cherry"),
    (2, "choc", "cream", "berry", "strawberries"),
    (1, "dough", "mint", "pink", "candles"),
    (2, "dough", "lilac", "cream", "star"),
    (3, "dough", "cream", "pink", "cherry"),
    (2, "choc", "choc", "gold", "candles"),
    (1, "choc", "pink", "cream", "strawberries"),
    (3, "dough", "sky", "cream", "star"),
    (2, "dough", "gold", "choc", "cherry"),
    (3, "choc", "pink", "mint", "candles"),
]


def cake_svg(n):
    tiers, sponge, frost, dots, topping = CAKES[n - 1]
    S = 256
    svg = Svg(S)
    svg.ellipse(128, 226, 118, 22, svg.lin([(0, "#ffffff"), (100, "#d9e3ea")]), "#6b7c8a", 4)
    widths = [200, 150, 104][:tiers]
    # Three tiers are squatter, so that candles and cherries on top stay inside the picture.
    heights = ([62, 52, 44] if tiers < 3 else [52, 42, 36])[:tiers]
    y = 222
    tops = []
    for k in range(tiers):
        w, h = widths[k], heights[k]
        ry = w * 0.14
        x0, x1 = 128 - w / 2, 128 + w / 2
        top = y - h
        side = [(x0, top)] + [(128 - w / 2 * math.cos(math.pi * s / 24), y - ry + ry * math.sin(math.pi * s / 24))
                              for s in range(25)] + [(x1, top)]
        svg.poly(side, svg.lin([(0, T[sponge][0]), (55, T[sponge][1]), (100, T[sponge][2])], 0, 0, 100, 0),
                 T[sponge][3], 4)
        # Frosting cap with drips over the edge.
        drip = []
        for s in range(49):
            a = math.pi * s / 48
            dy = 10 + 9 * max(0.0, math.sin(s * 1.3)) + (6 if s % 6 == 3 else 0)
            drip.append((128 - w / 2 * math.cos(a), top + ry * 0.55 * math.sin(a) + dy))
        cap = [(x0, top)] + drip + [(x1, top)] + [(128 + w / 2 * math.cos(math.pi * s / 24), top - ry * 0.55 * math.sin(math.pi * s / 24))
                                                 for s in range(25)]
        svg.poly(cap, svg.lin([(0, T[frost][0]), (100, T[frost][1])]), T[frost][3], 3)
        for s in range(1, 8):
            a = math.pi * s / 8
            svg.circle(128 - w / 2 * 0.92 * math.cos(a), y - h * 0.35 + ry * 0.7 * math.sin(a), 5, T[dots][1],
                       T[dots][3], 2)
        tops.append((top, w, ry))
        y = top - ry * 0.25
    top, w, ry = tops[-1]
    cy = top - 2
    if topping == "cherry":
        part(svg, circle_pts(128, cy - 14, 15, 40), T["berry"], gloss=True)
        svg.path(f"M128 {num(cy - 28)}Q134 {num(cy - 46)} 148 {num(cy - 50)}", "none", P["leaf_dark"], 4)
    elif topping == "strawberries":
        for dx in (-26, 0, 26):
            berry = round_corners([(128 + dx - 13, cy - 18), (128 + dx + 13, cy - 18), (128 + dx, cy + 6)], 7, 4)
            part(svg, berry, T["berry"])
            svg.poly([(128 + dx - 9, cy - 20), (128 + dx, cy - 28), (128 + dx + 9, cy - 20)], P["leaf"], "#245c1a", 2)
    elif topping == "candles":
        for k, dx in enumerate((-24, 0, 24)):
            col = [P["pink"], P["blue_btn"], P["gold"]][k]
            svg.rect(128 + dx - 5, cy - 40, 10, 40, 3, col, P["dough_line"], 2.5)
            flame = round_corners([(128 + dx, cy - 62), (128 + dx + 7, cy - 48), (128 + dx, cy - 42),
                                   (128 + dx - 7, cy - 48)], 4, 3)
            svg.poly(flame, svg.lin([(0, P["gold_light"]), (100, "#ff8a1c")]), "#b35200", 2)
    elif topping == "star":
        pts = round_corners(star_pts(128, cy - 24, 24, 11), 3, 3)
        part(svg, pts, T["gold"], gloss=True)
    highlight(svg, [(128 - widths[0] / 2, 160), (128 + widths[0] / 2, 160), (128 + widths[0] / 2, 222),
                    (128 - widths[0] / 2, 222)], 0.35)
    return svg



def add(cat):
    for n in range(1, len(CAKES) + 1):
        cat.sprite(f"cake_{n}.svg", cake_svg(n), f"Cakes/cake_{n}_4")
