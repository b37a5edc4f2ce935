"""The twenty collectible treats, each with its own silhouette, and the basket they leave by."""

import math

from .geometry import (CANVAS, band_pts, circle_pts, clip, d_poly, ellipse_pts, num, rect_pts,
                       round_corners)
from .palette import COLOURS, HUES, P, T
from .svg import LINE, Svg, drop_shadow, highlight, part


def thick(svg, d, tone, w, sw=3.5):
    """A stroked tube with an outline: the outline colour drawn wider underneath."""
    light, base, _, line = tone
    svg.path(d, "none", line, w + 2 * sw)
    svg.path(d, "none", base, w)
    svg.path(d, "none", light, w * 0.3, 'stroke-opacity="0.8"')


def c_cupcake(svg):
    cup = [(34, 72), (94, 72), (86, 114), (42, 114)]
    part(svg, cup, T["pink"])
    for k in range(1, 5):
        x0 = 34 + k * 12
        svg.line(x0, 74, x0 - (x0 - 64) * 0.14, 112, P["pink_dark"], 2.5)
    for (cx, cy, rx, ry) in ((64, 70, 36, 11), (64, 56, 28, 11), (64, 43, 18, 10)):
        part(svg, ellipse_pts(cx, cy, rx, ry, 40), T["cream"])
    highlight(svg, ellipse_pts(64, 56, 28, 11, 40), 0.7)
    part(svg, circle_pts(66, 26, 9, 32), T["berry"], gloss=True)
    svg.path("M66 18Q70 8 78 6", "none", P["leaf_dark"], 3)


def c_donut(svg):
    outer = circle_pts(64, 66, 48, 64)
    svg.path(d_poly(outer) + d_poly(list(reversed(circle_pts(64, 66, 15, 32)))),
             svg.rad([(0, P["dough_light"]), (100, P["dough_dark"])], cx=40, cy=35, r=75),
             P["dough_line"], 3.5, 'fill-rule="evenodd"')
    glaze = [(64 + (38 + 4 * math.sin(7 * a)) * math.cos(a), 64 + (38 + 4 * math.sin(7 * a)) * math.sin(a))
             for a in [2 * math.pi * k / 70 for k in range(70)]]
    hole = list(reversed(circle_pts(64, 66, 20, 32)))
    svg.path(d_poly(glaze) + d_poly(hole), svg.rad([(0, P["pink_light"]), (100, P["pink"])], cx=40, cy=35, r=70),
             P["pink_line"], 2.5, 'fill-rule="evenodd"')
    cols = [HUES[c]["light"] for c in COLOURS] + ["#ffffff"]
    for k in range(14):
        a = k * 2 * math.pi / 14 + 0.2
        r = 29 if k % 2 else 34
        x, y = 64 + r * math.cos(a), 64 + r * math.sin(a)
        svg.line(x - 3 * math.cos(a * 3), y - 3 * math.sin(a * 3), x + 3 * math.cos(a * 3), y + 3 * math.sin(a * 3),
                 cols[k % len(cols)], 3.5)
    highlight(svg, glaze, 0.6)


def c_croissant(svg):
    segs = [(20, 86, 15, 11, -1.0), (38, 64, 21, 16, -0.55), (64, 56, 25, 21, 0.0),
            (90, 64, 21, 16, 0.55), (108, 86, 15, 11, 1.0)]
    order = [0, 4, 1, 3, 2]
    for k in order:
        cx, cy, rx, ry, rot = segs[k]
        part(svg, ellipse_pts(cx, cy, rx, ry, 36, rot + math.pi / 2), T["crust"])
    for k in (1, 2, 3):
        cx, cy, rx, ry, rot = segs[k]
        svg.path(f"M{num(cx - rx * 0.6)} {num(cy - ry * 0.2)}Q{num(cx)} {num(cy + ry * 0.7)} {num(cx + rx * 0.6)} {num(cy - ry * 0.2)}",
                 "none", P["dough_line"], 2)
    highlight(svg, ellipse_pts(64, 56, 25, 21, 36, math.pi / 2), 0.6)


def c_cherries(svg):
    svg.path("M44 76Q50 40 74 20", "none", P["leaf_dark"], 5)
    svg.path("M86 82Q84 50 74 20", "none", P["leaf_dark"], 5)
    leaf = [(74, 20), (90, 10), (106, 16), (92, 28)]
    part(svg, round_corners(leaf, 6, 4), T["leaf"])
    part(svg, circle_pts(42, 88, 22, 48), T["berry"], gloss=True)
    part(svg, circle_pts(86, 92, 22, 48), T["berry"], gloss=True)


def c_macaron(svg):
    top = ellipse_pts(64, 50, 46, 20, 48)
    bottom = ellipse_pts(64, 82, 46, 20, 48)
    part(svg, bottom, T["mint"])
    svg.rect(22, 60, 84, 14, 7, P["cream"], P["dough_line"], 3)
    ruffle = [(20 + k * 8, 64 + (3 if k % 2 else 0)) for k in range(12)]
    svg.path(d_poly(ruffle, closed=False), "none", P["mint_dark"], 3)
    part(svg, top, T["mint"], gloss=True)


def c_cake_slice(svg):
    side = [(18, 62), (96, 44), (96, 100), (18, 108)]
    front = [(96, 44), (112, 58), (112, 110), (96, 100)]
    part(svg, side, T["dough"])
    part(svg, front, T["dough"])
    svg.poly([(18, 84), (96, 72), (96, 80), (18, 92)], P["pink"])
    svg.poly([(96, 72), (112, 82), (112, 90), (96, 80)], P["pink_dark"])
    part(svg, [(18, 62), (82, 28), (112, 58), (96, 44)], T["cream"])
    svg.path("M18 62Q24 72 30 62T44 60T58 56T72 52T86 48L96 44", "none", P["cream3"], 3)
    part(svg, circle_pts(80, 34, 10, 32), T["berry"], gloss=True)
    highlight(svg, side, 0.4)


def c_pretzel(svg):
    d = "M64 58C40 20 10 50 26 80C40 108 86 108 100 80C116 50 88 20 64 58C48 84 40 100 38 112M64 58C80 84 88 100 90 112"
    thick(svg, d, T["crust"], 15)
    for (x, y) in ((30, 60), (48, 40), (84, 36), (102, 64), (64, 96), (40, 92), (90, 92)):
        svg.rect(x - 2, y - 1.5, 4, 3, 1, "#ffffff")


def c_candy_cane(svg):
    # Sample the hook's centre line, then paint alternate pieces red: stripes that follow it.
    line = [(46, 116 - k * 3.6) for k in range(21)]
    for k in range(1, 25):
        a = math.pi - math.pi * k / 24
        line.append((68 + 22 * math.cos(a), 44 - 22 * math.sin(a)))
    line += [(90, 48), (90, 54)]
    d = d_poly(line, closed=False)
    svg.path(d, "none", "#7a1020", 22)
    svg.path(d, "none", "#ffffff", 15)
    run, seg, on = 0.0, [line[0]], True
    for p0, p1 in zip(line, line[1:]):
        run += math.hypot(p1[0] - p0[0], p1[1] - p0[1])
        seg.append(p1)
        if run >= 9:
            if on:
                svg.path(d_poly(seg, closed=False), "none", P["red_btn"], 15, 'stroke-linecap="butt"')
            seg, run, on = [p1], 0.0, not on
    svg.path("M41 112V46", "none", "#ffffff", 3, 'stroke-opacity="0.7"')


def c_lollipop(svg):
    svg.rect(60, 70, 8, 50, 4, P["cream"], P["dough_line"], 2.5)
    disc = circle_pts(64, 48, 40, 64)
    svg.poly(disc, P["gold_light"])
    sp = [(64 + 36 * k / 60 * math.cos(6 * math.pi * k / 60), 48 + 36 * k / 60 * math.sin(6 * math.pi * k / 60))
          for k in range(61)]
    svg.path(d_poly(sp, closed=False), "none", P["pink"], 9)
    highlight(svg, disc, 0.7)
    svg.poly(disc, "none", P["pink_line"], 3.5)


def c_ice_cream(svg):
    cone = [(38, 62), (90, 62), (64, 122)]
    cone = round_corners(cone, 4, 3)
    part(svg, cone, T["dough"])
    for k in range(-3, 4):
        svg.poly(clip(cone, band_pts(20 + k * 14, 50, 100 + k * 14, 130, 2.5)), P["dough_dark"])
        svg.poly(clip(cone, band_pts(108 + k * 14, 50, 28 + k * 14, 130, 2.5)), P["dough_dark"])
    part(svg, circle_pts(50, 52, 20, 40), T["mint"])
    part(svg, circle_pts(78, 52, 20, 40), T["pink"])
    part(svg, circle_pts(64, 32, 20, 40), T["choc"], gloss=True)
    part(svg, circle_pts(66, 12, 7, 24), T["berry"])


def c_strawberry(svg):
    pts = []
    for k in range(60):
        t = 2 * math.pi * k / 60
        x = math.sin(t)
        y = -math.cos(t)
        pts.append((64 + 44 * x * (0.75 + 0.25 * math.cos(t / 2) ** 2) * (1.2 - 0.45 * (y + 1) / 2), 70 + 46 * y))
    part(svg, pts, T["berry"], gloss=True)
    for (x, y) in ((50, 56), (64, 52), (78, 56), (44, 72), (58, 70), (72, 70), (86, 72), (52, 88), (66, 88), (78, 86), (62, 104)):
        svg.ellipse(x, y, 2, 3, P["gold_light"])
    for k in range(5):
        a = math.pi + k * math.pi / 4
        tip = (64 + 26 * math.cos(a), 30 + 12 * math.sin(a) + 4)
        svg.poly([(64 - 5, 28), tip, (64 + 5, 28)], P["leaf"], "#245c1a", 2.5)
    svg.path("M64 28V10", "none", "#245c1a", 4.5)


def c_cinnamon_roll(svg):
    disc = circle_pts(64, 64, 48, 64)
    part(svg, disc, T["crust"])
    sp = [(64 + 44 * (1 - k / 80) * math.cos(7 * math.pi * k / 80), 64 + 44 * (1 - k / 80) * math.sin(7 * math.pi * k / 80))
          for k in range(81)]
    svg.path(d_poly(sp, closed=False), "none", P["choc_light"], 4)
    svg.path("M32 52C42 40 52 62 64 50S84 40 94 54", "none", "#ffffff", 6)
    svg.path("M40 80C50 70 60 88 72 78S84 74 88 82", "none", "#ffffff", 5)
    highlight(svg, disc, 0.45)


def c_pancakes(svg):
    for y in (100, 84, 68):
        cake = ellipse_pts(64, y, 48, 14, 48)
        part(svg, cake, T["dough"])
        svg.path(f"M18 {y}Q64 {y + 18} 110 {y}", "none", P["dough_light"], 2)
    top = ellipse_pts(64, 58, 46, 14, 48)
    part(svg, top, T["crust"])
    syrup = "M30 56Q64 40 98 56Q100 70 96 76Q92 66 88 64Q70 72 40 64Q36 74 32 80Q28 70 30 56Z"
    svg.path(syrup, svg.lin([(0, "#d78022"), (100, "#8d3a06")]), "#5b2204", 2)
    svg.rect(54, 42, 20, 14, 3, P["gold_light"], P["gold_line"], 2.5)
    highlight(svg, top, 0.5)


def c_pie(svg):
    dish = ellipse_pts(64, 74, 52, 30, 56)
    part(svg, dish, T["dough"])
    svg.path("M12 74V80Q64 140 116 80V74", P["dough_dark"], P["dough_line"], 3.5)
    top = ellipse_pts(64, 68, 48, 26, 56)
    svg.poly(top, P["berry"])
    for k in range(-2, 3):
        svg.poly(clip(band_pts(64 + k * 17 - 40, 20, 64 + k * 17 + 40, 116, 8), top), P["crust_light"],
                 P["dough_line"], 1.5)
        svg.poly(clip(band_pts(10, 68 + k * 11, 118, 68 + k * 11, 5.5), top), P["crust"], P["dough_line"], 1.5)
    svg.poly(top, "none", P["dough_line"], 3)
    svg.path(d_poly(ellipse_pts(64, 68, 50, 28, 56)), "none", P["crust"], 5, 'stroke-dasharray="6 3"')


def c_bread(svg):
    loaf = [(14, 96)]
    for k in range(33):
        a = math.pi + math.pi * k / 32
        loaf.append((64 + 52 * math.cos(a), 80 + 52 * 0.8 * math.sin(a)))
    loaf.append((114, 96))
    loaf = round_corners(loaf, 10, 4)
    part(svg, loaf, T["crust"], gloss=True)
    for k in range(-1, 2):
        svg.path(f"M{48 + k * 20} {44 + abs(k) * 6}Q{58 + k * 20} {52 + abs(k) * 6} {56 + k * 20} {70 + abs(k) * 6}",
                 "none", P["crust_light"], 6)
        svg.path(f"M{48 + k * 20} {44 + abs(k) * 6}Q{58 + k * 20} {52 + abs(k) * 6} {56 + k * 20} {70 + abs(k) * 6}",
                 "none", P["dough_line"], 2)


def c_pudding(svg):
    svg.ellipse(64, 108, 52, 12, P["cream"], P["dough_line"], 3)
    dome = [(24, 104), (34, 50), (94, 50), (104, 104)]
    dome = round_corners(dome, 10, 5)
    part(svg, dome, T["gold"], gloss=True)
    caramel = [(34, 50), (94, 50), (96, 64), (86, 70), (80, 60), (72, 72), (62, 62), (52, 74), (44, 60), (34, 66)]
    svg.poly(round_corners(caramel, 3, 3), P["choc_light"], P["choc_line"], 2.5)
    svg.ellipse(64, 50, 30, 8, P["choc"], P["choc_line"], 2.5)
    part(svg, circle_pts(64, 36, 10, 32), T["berry"])
    svg.path("M64 27Q68 16 78 14", "none", P["leaf_dark"], 3)


def c_honey_jar(svg):
    jar = round_corners(rect_pts(24, 40, 104, 116), 18, 6)
    part(svg, jar, T["gold"], gloss=True)
    svg.rect(36, 64, 56, 30, 6, P["cream"], P["dough_line"], 2.5)
    hx = [(64 + 8 * math.cos(a), 79 + 8 * math.sin(a)) for a in [math.pi / 6 + k * math.pi / 3 for k in range(6)]]
    svg.poly(hx, P["gold"], P["gold_line"], 2)
    svg.rect(26, 28, 76, 16, 6, P["pink"], P["pink_line"], 3)
    cloth = [(22, 30), (106, 30), (112, 20), (94, 12), (64, 16), (34, 12), (16, 20)]
    svg.poly(round_corners(cloth, 4, 3), P["pink_light"], P["pink_line"], 3)
    svg.path("M30 44V56Q34 62 38 56V44", P["gold_dark"], P["gold_line"], 2)


def c_milk(svg):
    bottle = round_corners([(50, 14), (78, 14), (78, 32), (98, 52), (98, 116), (30, 116), (30, 52), (50, 32)], 10, 5)
    part(svg, bottle, T["glass"], gloss=True)
    svg.rect(46, 6, 36, 14, 5, P["blue_btn"], P["blue_btn_line"], 3)
    svg.rect(30, 66, 68, 30, 0, "#62b0f0")
    svg.path("M30 66H98M30 96H98", "none", P["blue_btn_line"], 2.5)
    svg.circle(64, 81, 9, "#ffffff", P["blue_btn_line"], 2)
    svg.poly(bottle, "none", T["glass"][3], 3.5)


def c_popsicle(svg):
    svg.rect(56, 88, 16, 34, 7, P["dough_light"], P["dough_line"], 3)
    bar = round_corners(rect_pts(32, 12, 96, 96), 26, 8)
    part(svg, bar, T["lilac"], gloss=True)
    svg.poly(clip(bar, rect_pts(0, 70, 128, 128)), P["choc"])
    svg.path("M32 70Q40 78 48 70T64 70T80 70T96 70", "none", P["choc"], 8)
    svg.poly(bar, "none", T["lilac"][3], 3.5)
    for (x, y) in ((46, 84), (64, 88), (80, 82)):
        svg.line(x - 3, y - 2, x + 3, y + 2, "#ffffff", 3)


def c_teacup(svg):
    svg.ellipse(60, 108, 50, 12, svg.lin([(0, "#ffffff"), (100, "#d6e4ee")]), "#5d7384", 3)
    svg.path("M96 56C122 54 122 90 92 88", "none", "#5d7384", 13)
    svg.path("M96 56C122 54 122 90 92 88", "none", "#ffffff", 6)
    cup = [(18, 48), (102, 48), (96, 86), (80, 104), (40, 104), (24, 86)]
    cup = round_corners(cup, 12, 5)
    part(svg, cup, T["sky"], gloss=True)
    svg.ellipse(60, 48, 42, 10, P["choc_light"], "#1f4f80", 3)
    for x in (40, 60, 80):
        svg.circle(x, 76, 5, "#ffffff")
    svg.path("M46 34Q40 24 48 16M66 34Q60 22 70 12", "none", "#ffffff", 4, 'stroke-opacity="0.8"')


COLLECTIBLES = [c_cupcake, c_donut, c_croissant, c_cherries, c_macaron, c_cake_slice, c_pretzel,
                c_candy_cane, c_lollipop, c_ice_cream, c_strawberry, c_cinnamon_roll, c_pancakes,
                c_pie, c_bread, c_pudding, c_honey_jar, c_milk, c_popsicle, c_teacup]


def collectible_svg(k):
    svg = Svg(CANVAS)
    drop_shadow(svg, 64, 116, 42, 7)
    COLLECTIBLES[k - 1](svg)
    return svg



def collectible_box_svg():
    w, h = 128, 68
    svg = Svg(w, h)
    basket = round_corners([(8, 12), (120, 12), (106, 62), (22, 62)], 6, 4)
    svg.poly(basket, svg.lin([(0, P["dough_light"]), (100, P["dough_dark"])]), P["dough_line"], LINE)
    for y in (28, 44):
        svg.path(f"M{12 + (y - 12) * 0.28:.1f} {y}H{116 - (y - 12) * 0.28:.1f}", "none", P["dough_line"], 2)
    for k in range(7):
        x = 22 + k * 14
        svg.path(f"M{x} 14L{x + (64 - x) * 0.1:.1f} 60", "none", P["dough"], 2)
    svg.rect(4, 6, 120, 12, 6, svg.lin([(0, P["crust_light"]), (100, P["crust"])]), P["dough_line"], 3)
    arrow = [(52, 24), (76, 24), (76, 36), (88, 36), (64, 58), (40, 36), (52, 36)]
    arrow = round_corners(arrow, 3, 3)
    svg.poly(arrow, svg.lin([(0, P["mint_light"]), (100, P["mint"])]), P["mint_line"], 3)
    return svg


def add(cat):
    for k in range(1, len(COLLECTIBLES) + 1):
        cat.sprite(f"collectible_{k}.svg", collectible_svg(k), f"Prefabs/Items/collectible_{k}")
        cat.tile(f"collectible_{k}", f"collectible_{k}.svg")
    cat.sprite("collectible_box.svg", collectible_box_svg(), "Prefabs/Items/collectible_box")
