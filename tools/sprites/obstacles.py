"""What stands on the board in the cookies' way: marshmallow, gingerbread, chocolate,
rock candy, waffle and cage."""

import math

from .cookies import SHAPE_OF, shape_pts
from .geometry import CANVAS, clip, d_poly, ellipse_pts, num, rect_pts, round_corners, transform
from .palette import COLOURS, HUES, P, mix
from .svg import LINE, Svg, drop_shadow, glossy


def marshmallow_svg():
    svg = Svg(CANVAS)
    drop_shadow(svg, 64, 112, 44, 8)
    x0, x1, top, bottom, ry = 20, 108, 42, 96, 16
    side = ([(x0, top)] + [(64 - 44 * math.cos(math.pi * k / 24), bottom + ry * math.sin(math.pi * k / 24))
                           for k in range(25)] + [(x1, top)])
    svg.poly(side, svg.lin([(0, P["mallow"]), (100, P["mallow_dark"])], 0, 0, 100, 30),
             P["mallow_line"], LINE)
    lid = ellipse_pts(64, top, 44, ry, 48)
    svg.poly(lid, svg.rad([(0, P["mallow_light"]), (100, P["mallow"])], cx=40, cy=35, r=70),
             P["mallow_line"], LINE)
    # A dusting of pink sugar swirl on the lid.
    sw = [(64 + (3 + 22 * k / 30) * math.cos(4.4 * math.pi * k / 30),
           top + (3 + 22 * k / 30) * 0.36 * math.sin(4.4 * math.pi * k / 30)) for k in range(31)]
    svg.path(d_poly(sw, closed=False), "none", P["mallow_dark"], 4)
    svg.ellipse(40, 70, 6, 16, svg.lin([(0, "#ffffff", 0.9), (100, "#ffffff", 0.1)]))
    return svg


def gingerbread_svg(colour=None):
    """A gingerbread figure; a coloured one wears a button in its colour's own shape."""
    svg = Svg(CANVAS)
    drop_shadow(svg, 64, 118, 40, 7)
    limbs = [((44, 60), (18, 70)), ((84, 60), (110, 70)),
             ((54, 88), (40, 112)), ((74, 88), (88, 112))]
    W = 19
    line = P["ginger_line"]
    for a, b in limbs:
        svg.line(a[0], a[1], b[0], b[1], line, W + 2 * LINE)
    svg.circle(64, 31, 20 + LINE, line)
    svg.ellipse(64, 70, 26 + LINE, 28 + LINE, line)
    fill = svg.rad_user([(0, P["ginger_light"]), (60, P["ginger"]), (100, P["ginger_dark"])],
                        50, 40, 80)
    for a, b in limbs:
        svg.line(a[0], a[1], b[0], b[1], fill, W)
    svg.ellipse(64, 70, 26, 28, fill)
    svg.circle(64, 31, 20, fill)
    # Icing: cuffs, eyes, smile.
    for (a, b) in limbs:
        ux, uy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(ux, uy)
        ux, uy = ux / ln, uy / ln
        cx, cy = b[0] - ux * 5, b[1] - uy * 5
        nx, ny = -uy * 7, ux * 7
        zig = [(cx + nx + ux * 0, cy + ny + uy * 0), (cx + nx * 0.3 + ux * 3, cy + ny * 0.3 + uy * 3),
               (cx - nx * 0.3 - ux * 0, cy - ny * 0.3 - uy * 0), (cx - nx + ux * 3, cy - ny + uy * 3)]
        svg.path(d_poly(zig, closed=False), "none", P["icing"], 3.2)
    svg.circle(57, 28, 3.2, P["choc_line"])
    svg.circle(71, 28, 3.2, P["choc_line"])
    svg.path("M55 37Q64 45 73 37", "none", P["icing"], 3.2)
    svg.circle(51, 22, 7, svg.rad([(0, "#ffffff", 0.55), (100, "#ffffff", 0.0)]))
    if colour:
        h = HUES[colour]
        pts = shape_pts(SHAPE_OF[colour], cx=64, cy=72, s=0.4)
        svg.poly(pts, "none", "#ffffff", 6)
        glossy(svg, pts, h["light"], h["base"], h["dark"], h["line"], 2.5)
    else:
        for y in (60, 78):
            svg.circle(64, y, 5.5, P["icing"], P["ginger_line"], 2)
    return svg


def chocolate_svg(layers):
    """A chocolate block, one slab thicker per layer left."""
    svg = Svg(CANVAS)
    top_h = 54
    slab = 10
    front = 6 + slab * layers
    total = top_h + front
    y0 = 64 - total / 2 + 2
    x0, x1 = 14, 114
    drop_shadow(svg, 64, y0 + total + 2, 48, 7)
    # The slabs, bottom one first, each with a lit top edge.
    body = round_corners(rect_pts(x0, y0 + top_h / 2, x1, y0 + total), 10, 5)
    svg.poly(body, P["choc_dark"], P["choc_line"], LINE + 1)
    for k in range(layers):
        yt = y0 + top_h + 3 + k * slab
        tone = P["choc"] if k % 2 == 0 else mix(P["choc"], P["choc_dark"], 0.45)
        svg.rect(x0 + 2, yt, x1 - x0 - 4, slab - 2, 3, tone)
        svg.line(x0 + 6, yt + 1, x1 - 6, yt + 1, P["choc_light"], 1.8)
    # The top face: a bar of six squares.
    face = round_corners(rect_pts(x0, y0, x1, y0 + top_h), 10, 5)
    svg.poly(face, svg.lin([(0, P["choc_light"]), (100, P["choc"])], 0, 0, 60, 100),
             P["choc_line"], LINE)
    cw, ch = (x1 - x0 - 16) / 3, (top_h - 14) / 2
    for i in range(3):
        for j in range(2):
            sx, sy = x0 + 8 + i * cw, y0 + 7 + j * ch
            svg.rect(sx + 1.5, sy + 1.5, cw - 3, ch - 3, 4, P["choc"])
            svg.path(f"M{num(sx + 3)} {num(sy + ch - 4)}L{num(sx + 3)} {num(sy + 3)}L{num(sx + cw - 4)} {num(sy + 3)}",
                     "none", P["choc_light"], 2.2)
            svg.path(f"M{num(sx + cw - 3)} {num(sy + 4)}L{num(sx + cw - 3)} {num(sy + ch - 3)}L{num(sx + 4)} {num(sy + ch - 3)}",
                     "none", P["choc_dark"], 2.2)
    hl = clip(face, ellipse_pts(40, y0 + 6, 28, 9, 24))
    svg.poly(hl, svg.lin([(0, "#ffffff", 0.45), (100, "#ffffff", 0.0)]))
    return svg


def crystal(svg, cx, base_y, w, h, rot, light, base, dark, line):
    """One rock-candy crystal: a faceted prism standing on base_y."""
    tip = h * 0.28
    left = [(cx - w, base_y), (cx - w, base_y - h + tip), (cx, base_y - h), (cx, base_y)]
    right = [(cx, base_y), (cx, base_y - h), (cx + w, base_y - h + tip), (cx + w, base_y)]
    pivot = (cx, base_y)
    left = transform(left, 1, cx=pivot[0], cy=pivot[1], rot=rot)
    right = transform(right, 1, cx=pivot[0], cy=pivot[1], rot=rot)
    cap = transform([(cx - w, base_y - h + tip), (cx, base_y - h), (cx + w, base_y - h + tip),
                     (cx, base_y - h + tip * 1.6)], 1, cx=pivot[0], cy=pivot[1], rot=rot)
    svg.poly(left, light)
    svg.poly(right, base)
    svg.poly(cap, mix(light, "#ffffff", 0.5))
    outline = transform([(cx - w, base_y), (cx - w, base_y - h + tip), (cx, base_y - h),
                         (cx + w, base_y - h + tip), (cx + w, base_y)], 1,
                        cx=pivot[0], cy=pivot[1], rot=rot)
    svg.poly(outline, "none", line, 3.5)
    edge = transform([(cx, base_y - 4), (cx, base_y - h + tip * 1.6)], 1, cx=pivot[0], cy=pivot[1], rot=rot)
    svg.line(edge[0][0], edge[0][1], edge[1][0], edge[1][1], dark, 1.6)


def rock_candy_svg(colour=None):
    if colour:
        h = HUES[colour]
        light, base, dark, line = mix(h["light"], "#ffffff", 0.25), h["base"], h["dark"], h["line"]
    else:
        light, base, dark, line = "#ffffff", "#cfe3ee", "#8fb1c4", "#4f6d80"
    svg = Svg(CANVAS)
    drop_shadow(svg, 64, 114, 44, 8)
    # Sugar crust the crystals grow from.
    crust = round_corners([(18, 108), (26, 92), (102, 92), (110, 108)], 6, 4)
    svg.poly(crust, svg.lin([(0, "#ffffff"), (100, P["cream3"])]), P["dough_line"], 3)
    crystal(svg, 38, 104, 13, 62, -0.42, light, base, dark, line)
    crystal(svg, 90, 104, 13, 62, 0.42, light, base, dark, line)
    crystal(svg, 64, 104, 17, 92, 0.0, light, base, dark, line)
    if colour:
        pts = shape_pts(SHAPE_OF[colour], cx=64, cy=66, s=0.26)
        svg.poly(pts, "#ffffff", line, 2.5)
    return svg


def waffle_svg(layers):
    tones = {1: ("#fff0c0", "#f7d488", "#d6a052", "#94652a"),
             2: ("#f0b85c", "#d98e34", "#a05f22", "#663a0e"),
             3: ("#d99449", "#b76e2c", "#83461a", "#4a250a")}
    light, base, dark, line = tones[layers]
    svg = Svg(CANVAS)
    step = 6
    size = 116 - step * (layers - 1)
    for k in range(layers - 1, -1, -1):
        off = k * step
        x, y = 6, 6 + off
        fill = base if k == 0 else dark
        svg.rect(x, y, size, size, 14, fill, line, 3)
    x, y = 6, 6
    svg.rect(x, y, size, size, 14, svg.lin([(0, light), (100, base)], 0, 0, 100, 100), line, 3)
    # Four by four pockets with lit upper edges.
    n = 4
    pad = 12
    cell = (size - 2 * pad) / n
    for i in range(n):
        for j in range(n):
            px, py = x + pad + i * cell + 3, y + pad + j * cell + 3
            svg.rect(px, py, cell - 6, cell - 6, 3, dark)
            svg.path(f"M{num(px)} {num(py + cell - 6)}L{num(px + cell - 6)} {num(py + cell - 6)}"
                     f"L{num(px + cell - 6)} {num(py)}", "none", light, 2)
    if layers == 3:
        # Syrup drizzle marks the thickest waffle.
        drizzle = "M22 40C38 30 44 56 62 46S88 30 98 40"
        svg.path(drizzle, "none", "#7a3608", 7)
        svg.path(drizzle, "none", "#c2641a", 4)
    return svg


def cage_svg():
    svg = Svg(CANVAS)
    metal = svg.lin_user([(0, P["silver_light"]), (50, P["silver"]), (100, P["silver_dark"])],
                         0, 0, 128, 128)

    def bar(d, w=7):
        svg.path(d, "none", P["silver_line"], w + 5)

    def bar_fill(d, w=7):
        svg.path(d, "none", metal, w)

    frame = "M14 8H114Q120 8 120 14V114Q120 120 114 120H14Q8 120 8 114V14Q8 8 14 8Z"
    inner = ["M46 10V118", "M82 10V118", "M10 46H118", "M10 82H118"]
    for d in inner:
        bar(d, 5)
    bar(frame, 8)
    for d in inner:
        bar_fill(d, 5)
    bar_fill(frame, 8)
    svg.path("M16 12H112", "none", "#ffffff", 2, 'stroke-opacity="0.8"')
    for x in (46, 82):
        for y in (46, 82):
            svg.circle(x, y, 5.5, metal, P["silver_line"], 2)
    for x, y in ((14, 14), (114, 14), (14, 114), (114, 114)):
        svg.circle(x, y, 6, metal, P["silver_line"], 2)
    return svg


def add(cat):
    cat.sprite("marshmallow.svg", marshmallow_svg(), "Prefabs/Items/marshmallow")
    cat.tile("marshmallow", "marshmallow.svg")
    for k, colour in enumerate(COLOURS, 1):
        cat.sprite(f"gingerbread_{colour}.svg", gingerbread_svg(colour), f"Prefabs/Items/gingerbread_{k}")
        cat.tile(colour + "_gingerbread", f"gingerbread_{colour}.svg")
        cat.sprite(f"rock_candy_{colour}.svg", rock_candy_svg(colour), f"Prefabs/Items/rock_candy_{k}")
        cat.tile(colour + "_rock_candy", f"rock_candy_{colour}.svg")
        cat.sprite(f"chocolate_{k}.svg", chocolate_svg(k), f"Prefabs/Items/chocolate_{k}")
        cat.tile(f"chocolate_{k}", f"chocolate_{k}.svg")
    cat.sprite("gingerbread_generic.svg", gingerbread_svg(), "Prefabs/Items/gingerbread_generic")
    cat.tile("generic_gingerbread", "gingerbread_generic.svg")
    cat.sprite("rock_candy_generic.svg", rock_candy_svg(), "Prefabs/Items/rock_candy_generic")
    cat.tile("generic_rock_candy", "rock_candy_generic.svg")
    for k in range(1, 4):
        cat.sprite(f"waffle_{k}.svg", waffle_svg(k), f"Prefabs/Items/waffle_{k}")
        cat.tile(f"waffle_{k}", f"waffle_{k}.svg")
    cat.sprite("cage_1.svg", cage_svg(), "Prefabs/Items/cage_1")
    cat.tile("cage_1", "cage_1.svg")
