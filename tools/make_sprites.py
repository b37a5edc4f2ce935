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

Usage: python3 tools/make_sprites.py [output folder]
"""

import json
import math
import os
import sys

CELL = 0.95            # world units between neighbouring cell centres
CANVAS = 128           # pixels of one cell's canvas
PX = CANVAS / CELL     # pixels per world unit

# ---------------------------------------------------------------------------------------
# Palette. Every colour of every sprite comes from here.

COLOURS = ["blue", "green", "orange", "purple", "red", "yellow"]

# Per cookie colour: light (highlight side), base, dark (shade side), line (outline),
# accent (the inner pattern), glow (breaker halo).
HUES = {
    "blue":   dict(light="#9ad0ff", base="#3b8fea", dark="#1c5cb4", line="#123c7a",
                   accent="#ffffff", glow="#bfe3ff"),
    "green":  dict(light="#b4f08c", base="#4cbd3a", dark="#25862a", line="#175a1e",
                   accent="#1f6e22", glow="#d4ffb0"),
    "orange": dict(light="#ffd08a", base="#ff9a2e", dark="#d8620c", line="#8f3d05",
                   accent="#4e250d", glow="#ffe2b0"),
    "purple": dict(light="#dba8ff", base="#a05ce0", dark="#6a2ea8", line="#421b6e",
                   accent="#3a1160", glow="#ecd2ff"),
    "red":    dict(light="#ff9d96", base="#ec3e44", dark="#b31b2c", line="#6f0d1c",
                   accent="#ffffff", glow="#ffd0cc"),
    "yellow": dict(light="#fff6a0", base="#ffd42a", dark="#e79f00", line="#8a5f00",
                   accent="#c46a00", glow="#fff6c8"),
}

# Shared bakery tones.
P = dict(
    white="#ffffff",
    cream="#fff7e8", cream2="#fde6c2", cream3="#f2cf98",
    dough_light="#f7d79b", dough="#e6ad62", dough_dark="#bf7f37", dough_line="#7f4a1a",
    crust="#d08a44", crust_light="#f2bf7e", crust_line="#7a4416",
    choc_light="#9a5b34", choc="#6c3a1d", choc_dark="#4a2410", choc_line="#2b1206",
    ginger_light="#d78b4c", ginger="#b5652c", ginger_dark="#86441a", ginger_line="#4f2508",
    icing="#ffffff",
    mallow_light="#ffffff", mallow="#ffe6ee", mallow_dark="#f5b6c9", mallow_line="#b46a84",
    pink_light="#ffc4dc", pink="#ff7fb0", pink_dark="#d94785", pink_line="#8c1e50",
    mint_light="#c9f7e4", mint="#7fdcb8", mint_dark="#3fae88", mint_line="#1d6b52",
    gold_light="#fff1a8", gold="#ffc933", gold_dark="#e08a0b", gold_line="#8a5206",
    silver_light="#f6f8fb", silver="#c6ced8", silver_dark="#8a96a5", silver_line="#4c5563",
    grey_light="#e4e4e8", grey="#b9bbc4", grey_dark="#8c8f9b", grey_line="#5a5c66",
    tile_light="#fff3de", tile_dark="#f5dcb6", tile_edge="#e9cb9c",
    shadow="#5a2e10",
    sky="#ffe9d2", sky2="#ffd2b0",
    leaf_light="#b8ec8a", leaf="#6fc24a", leaf_dark="#3f8f2e",
    berry="#d8244a", berry_dark="#8e0f2c",
    green_btn="#4ec23c", green_btn_dark="#2b8a22", green_btn_line="#185a14",
    red_btn="#f0494a", red_btn_dark="#b5202c", red_btn_line="#6e0d18",
    blue_btn="#3f9cf0", blue_btn_dark="#1f62b8", blue_btn_line="#123d7a",
)

# Each cookie colour has its own silhouette and inner pattern so the colours stay apart
# for colour-blind players and in greyscale.
SHAPE_OF = {"blue": "drop", "green": "square", "orange": "round",
            "purple": "hexagon", "red": "heart", "yellow": "star"}

# ---------------------------------------------------------------------------------------
# Numbers, colours and geometry.


def num(v):
    s = f"{v:.1f}"
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


def hex_to_rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    ra, rb = hex_to_rgb(a), hex_to_rgb(b)
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ra, rb))


def circle_pts(cx, cy, r, n=64, start=0.0):
    return [(cx + r * math.cos(start + 2 * math.pi * k / n),
             cy + r * math.sin(start + 2 * math.pi * k / n)) for k in range(n)]


def ellipse_pts(cx, cy, rx, ry, n=48, rot=0.0):
    c, s = math.cos(rot), math.sin(rot)
    out = []
    for k in range(n):
        a = 2 * math.pi * k / n
        x, y = rx * math.cos(a), ry * math.sin(a)
        out.append((cx + x * c - y * s, cy + x * s + y * c))
    return out


def rect_pts(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def regular_pts(cx, cy, r, n, start=-math.pi / 2):
    return [(cx + r * math.cos(start + 2 * math.pi * k / n),
             cy + r * math.sin(start + 2 * math.pi * k / n)) for k in range(n)]


def star_pts(cx, cy, r_out, r_in, n=5, start=-math.pi / 2):
    out = []
    for k in range(2 * n):
        r = r_out if k % 2 == 0 else r_in
        a = start + math.pi * k / n
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def round_corners(pts, radius, steps=6):
    """Replaces every corner of a polygon by a circular arc of the given radius."""
    out = []
    n = len(pts)
    for k in range(n):
        p0, p1, p2 = pts[k - 1], pts[k], pts[(k + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        v1 = (v1[0] / l1, v1[1] / l1)
        v2 = (v2[0] / l2, v2[1] / l2)
        cosang = max(-1.0, min(1.0, v1[0] * v2[0] + v1[1] * v2[1]))
        ang = math.acos(cosang)
        if ang < 1e-3 or ang > math.pi - 1e-3:
            out.append(p1)
            continue
        d = min(radius / math.tan(ang / 2), l1 * 0.5, l2 * 0.5)
        r = d * math.tan(ang / 2)
        a = (p1[0] + v1[0] * d, p1[1] + v1[1] * d)
        b = (p1[0] + v2[0] * d, p1[1] + v2[1] * d)
        bis = (v1[0] + v2[0], v1[1] + v2[1])
        bl = math.hypot(*bis)
        cdist = r / math.sin(ang / 2)
        c = (p1[0] + bis[0] / bl * cdist, p1[1] + bis[1] / bl * cdist)
        a0 = math.atan2(a[1] - c[1], a[0] - c[0])
        a1 = math.atan2(b[1] - c[1], b[0] - c[0])
        da = a1 - a0
        while da > math.pi:
            da -= 2 * math.pi
        while da < -math.pi:
            da += 2 * math.pi
        for s in range(steps + 1):
            t = a0 + da * s / steps
            out.append((c[0] + r * math.cos(t), c[1] + r * math.sin(t)))
    return out


def transform(pts, sx=1.0, sy=None, cx=64.0, cy=64.0, dx=0.0, dy=0.0, rot=0.0):
    """Scales about (cx, cy), rotates by rot radians about it, then moves by (dx, dy)."""
    sy = sx if sy is None else sy
    c, s = math.cos(rot), math.sin(rot)
    out = []
    for x, y in pts:
        x, y = (x - cx) * sx, (y - cy) * sy
        out.append((cx + x * c - y * s + dx, cy + x * s + y * c + dy))
    return out


def bbox(pts):
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return min(xs), min(ys), max(xs), max(ys)


def clip(subject, window):
    """Sutherland-Hodgman: the part of any polygon inside a convex window (either winding)."""
    area = sum(window[k - 1][0] * window[k][1] - window[k][0] * window[k - 1][1]
               for k in range(len(window)))
    sign = 1 if area > 0 else -1
    out = list(subject)
    for k in range(len(window)):
        a, b = window[k - 1], window[k]
        inp, out = out, []
        if not inp:
            break

        def inside(p):
            return sign * ((b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])) >= 0

        def cross(p, q):
            x1, y1, x2, y2 = a[0], a[1], b[0], b[1]
            x3, y3, x4, y4 = p[0], p[1], q[0], q[1]
            den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
            t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
            return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))

        for m in range(len(inp)):
            cur, prev = inp[m], inp[m - 1]
            if inside(cur):
                if not inside(prev):
                    out.append(cross(prev, cur))
                out.append(cur)
            elif inside(prev):
                out.append(cross(prev, cur))
    return out


def band_pts(x0, y0, x1, y1, width):
    """A rectangle of the given width along the segment (x0, y0)-(x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    ln = math.hypot(dx, dy)
    nx, ny = -dy / ln * width / 2, dx / ln * width / 2
    return [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]


def d_poly(pts, closed=True):
    if not pts:
        return ""
    s = "M" + " ".join(f"{num(x)} {num(y)}" for x, y in pts[:1])
    s += "L" + " ".join(f"{num(x)} {num(y)}" for x, y in pts[1:])
    return s + ("Z" if closed else "")


# ---------------------------------------------------------------------------------------
# SVG writer.


class Svg:
    def __init__(self, w, h=None):
        self.w, self.h = w, (w if h is None else h)
        self.defs = []
        self.body = []
        self.ids = 0

    def _id(self):
        self.ids += 1
        return f"g{self.ids}"

    @staticmethod
    def _stops(stops):
        out = []
        for st in stops:
            off, col = st[0], st[1]
            op = st[2] if len(st) > 2 else 1.0
            extra = f' stop-opacity="{op:g}"' if op < 1.0 else ""
            out.append(f'<stop offset="{off:g}%" stop-color="{col}"{extra}/>')
        return "".join(out)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=100):
        """Linear gradient over the shape's box, coordinates in percent."""
        gid = self._id()
        self.defs.append(f'<linearGradient id="{gid}" x1="{x1:g}%" y1="{y1:g}%" '
                         f'x2="{x2:g}%" y2="{y2:g}%">{self._stops(stops)}</linearGradient>')
        return f"url(#{gid})"

    def lin_user(self, stops, x1, y1, x2, y2):
        """Linear gradient in canvas pixels, shared by several shapes."""
        gid = self._id()
        self.defs.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" '
                         f'x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" y2="{num(y2)}">'
                         f'{self._stops(stops)}</linearGradient>')
        return f"url(#{gid})"

    def rad_user(self, stops, cx, cy, r):
        """Radial gradient in canvas pixels, shared by several shapes."""
        gid = self._id()
        self.defs.append(f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" '
                         f'cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}">'
                         f'{self._stops(stops)}</radialGradient>')
        return f"url(#{gid})"

    def rad(self, stops, cx=50, cy=50, r=50):
        """Radial gradient over the shape's box, coordinates in percent."""
        gid = self._id()
        self.defs.append(f'<radialGradient id="{gid}" cx="{cx:g}%" cy="{cy:g}%" r="{r:g}%">'
                         f'{self._stops(stops)}</radialGradient>')
        return f"url(#{gid})"

    def add(self, element):
        self.body.append(element)

    # Shapes. `fill` may be a colour, a url(...) or "none".
    @staticmethod
    def _paint(fill, stroke, sw, extra):
        s = f' fill="{fill}"'
        if stroke:
            s += f' stroke="{stroke}" stroke-width="{num(sw)}" stroke-linejoin="round" stroke-linecap="round"'
        if extra:
            s += " " + extra
        return s

    def path(self, d, fill="none", stroke=None, sw=4, extra=""):
        if d:
            self.add(f'<path d="{d}"{self._paint(fill, stroke, sw, extra)}/>')

    def poly(self, pts, fill="none", stroke=None, sw=4, extra=""):
        if len(pts) >= 3:
            self.path(d_poly(pts), fill, stroke, sw, extra)

    def circle(self, cx, cy, r, fill="none", stroke=None, sw=4, extra=""):
        self.add(f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}"'
                 f'{self._paint(fill, stroke, sw, extra)}/>')

    def ellipse(self, cx, cy, rx, ry, fill="none", stroke=None, sw=4, extra=""):
        self.add(f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}"'
                 f'{self._paint(fill, stroke, sw, extra)}/>')

    def rect(self, x, y, w, h, rx=0, fill="none", stroke=None, sw=4, extra=""):
        r = f' rx="{num(rx)}"' if rx else ""
        self.add(f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"{r}'
                 f'{self._paint(fill, stroke, sw, extra)}/>')

    def line(self, x0, y0, x1, y1, stroke, sw=4, extra=""):
        self.path(f"M{num(x0)} {num(y0)}L{num(x1)} {num(y1)}", "none", stroke, sw, extra)

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">')
        defs = "<defs>" + "".join(self.defs) + "</defs>" if self.defs else ""
        return head + "\n" + defs + "\n" + "\n".join(self.body) + "\n</svg>\n"


# ---------------------------------------------------------------------------------------
# Shared strokes of the style.

LINE = 4.0     # outline width on a 128 canvas


def glossy(svg, pts, light, base, dark, line, sw=LINE, hl=True, hl_strength=0.85):
    """The house look: radial body shade, one highlight, soft outline (drawn last)."""
    body = svg.rad([(0, light), (55, base), (100, dark)], cx=38, cy=30, r=78)
    svg.poly(pts, body)
    if hl:
        highlight(svg, pts, hl_strength)
    svg.poly(pts, "none", line, sw)


def highlight(svg, pts, strength=0.85):
    """One soft highlight: the silhouette shrunk towards its top-left, cut by an ellipse."""
    x0, y0, x1, y1 = bbox(pts)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    w, h = x1 - x0, y1 - y0
    inner = transform(pts, 0.8, cx=cx, cy=cy, dx=-w * 0.03, dy=-h * 0.04)
    window = ellipse_pts(cx - w * 0.14, cy - h * 0.25, w * 0.34, h * 0.19, 32, rot=-0.35)
    part = clip(inner, window)
    if len(part) >= 3:
        g = svg.lin([(0, "#ffffff", strength), (100, "#ffffff", 0.08)], 0, 0, 30, 100)
        svg.poly(part, g)


def drop_shadow(svg, cx, cy, rx, ry, strength=0.28):
    g = svg.rad([(0, P["shadow"], strength), (100, P["shadow"], 0.0)])
    svg.ellipse(cx, cy, rx, ry, g)


# ---------------------------------------------------------------------------------------
# Cookie silhouettes on a 128 canvas, centred on (64, 64).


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
            pts.append((64 + x * 56, 62 - y * 52))
        pts = round_corners(pts, 3, 3)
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


def stripes(svg, pts, vertical, count=3, width=11.0, gap=10.0, colour="#ffffff"):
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
            svg.poly(part, colour, extra='fill-opacity="0.92"')


def cross_bands(svg, pts, width=14.0, colour="#ffffff"):
    x0, y0, x1, y1 = bbox(pts)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    L = 90
    for sgn in (1, -1):
        win = band_pts(cx - L, cy - sgn * L, cx + L, cy + sgn * L, width)
        part = clip(pts, win)
        if len(part) >= 3:
            svg.poly(part, colour, extra='fill-opacity="0.92"')


def cookie_svg(colour, kind="plain"):
    """A cookie of one colour; kind is plain, column, row, bomb or x."""
    h = HUES[colour]
    shape = SHAPE_OF[colour]
    svg = Svg(CANVAS)
    drop_shadow(svg, 64, 114, 40, 8)
    if kind == "bomb":
        # Wrapped: a halo, wrapper twists either side, the cookie a little smaller.
        halo = svg.rad([(0, h["glow"], 0.95), (60, h["glow"], 0.7), (100, h["glow"], 0.0)])
        svg.circle(64, 64, 63, halo)
        for sgn in (-1, 1):
            ear = [(64 + sgn * 30, 64), (64 + sgn * 60, 40), (64 + sgn * 55, 64),
                   (64 + sgn * 60, 88)]
            ear = round_corners(ear, 5, 4)
            svg.poly(ear, svg.lin([(0, h["light"]), (100, h["base"])]), h["line"], 3.5)
            svg.line(64 + sgn * 36, 64, 64 + sgn * 52, 52, h["dark"], 2.5)
            svg.line(64 + sgn * 36, 64, 64 + sgn * 52, 76, h["dark"], 2.5)
        pts = shape_pts(shape, s=0.78)
        svg.poly(pts, "none", "#ffffff", 11)
        body = svg.rad([(0, h["light"]), (55, h["base"]), (100, h["dark"])], cx=38, cy=30, r=78)
        svg.poly(pts, body)
        cookie_pattern(svg, colour, pts, s=0.78)
        highlight(svg, pts)
        svg.poly(pts, "none", h["line"], LINE)
        # Two sparkles say "this one goes off".
        sparkle(svg, 100, 22, 9, "#ffffff")
        sparkle(svg, 24, 104, 6, "#ffffff")
        return svg
    pts = shape_pts(shape)
    body = svg.rad([(0, h["light"]), (55, h["base"]), (100, h["dark"])], cx=38, cy=30, r=78)
    svg.poly(pts, body)
    if kind == "plain":
        cookie_pattern(svg, colour, pts)
    elif kind == "column":
        stripes(svg, pts, vertical=True)
    elif kind == "row":
        stripes(svg, pts, vertical=False)
    elif kind == "x":
        cross_bands(svg, pts)
        svg.circle(64, 64 if shape != "heart" else 62, 7, "#ffffff", h["line"], 2.5)
    highlight(svg, pts, 0.8 if kind == "plain" else 0.6)
    svg.poly(pts, "none", h["line"], LINE)
    return svg


def sparkle(svg, cx, cy, r, colour, line=None):
    pts = star_pts(cx, cy, r, r * 0.28, 4)
    svg.poly(pts, colour, line, 1.5 if line else 0)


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


# ---------------------------------------------------------------------------------------
# Obstacles.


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
        svg.path("M14 40C34 30 40 58 62 46S92 28 114 40", "none", "#7a3608", 7)
        svg.path("M14 40C34 30 40 58 62 46S92 28 114 40", "none", "#c2641a", 4)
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


def target_icon_svg(kind):
    """Colourless icons for breaker targets, in the dough palette."""
    svg = Svg(CANVAS)
    drop_shadow(svg, 64, 114, 40, 8)
    pts = circle_pts(64, 64, 48 if kind != "bomb" else 38, 64)
    if kind == "bomb":
        halo = svg.rad([(0, P["gold_light"], 0.95), (60, P["gold_light"], 0.7), (100, P["gold_light"], 0.0)])
        svg.circle(64, 64, 63, halo)
        for sgn in (-1, 1):
            ear = round_corners([(64 + sgn * 30, 64), (64 + sgn * 60, 40), (64 + sgn * 55, 64),
                                 (64 + sgn * 60, 88)], 5, 4)
            svg.poly(ear, svg.lin([(0, P["dough_light"]), (100, P["dough"])]), P["dough_line"], 3.5)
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


# ---------------------------------------------------------------------------------------
# Floor.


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


def border_end_offsets(end, side, d):
    """Point of the offset-d boundary at one end of a top-frame border run.

    side is -1 for the left (first) end, +1 for the right end. Returns a list of points
    going from the end inwards (for side -1) so arcs stay ordered."""
    u0 = side * HALF
    if end == "straight":
        return [(u0, d)]
    if end == "bevel":
        return [(u0 - side * d, d)]
    # Outer corner: half a quarter circle, the other half belongs to the side piece.
    pts = []
    steps = 6
    for k in range(steps + 1):
        a = math.radians(90 + side * -45 * (1 - k / steps)) if side > 0 else math.radians(135 - 45 * k / steps)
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


# ---------------------------------------------------------------------------------------
# The catalogue: asset paths to sprites, effects and editor tiles.


class Catalogue:
    def __init__(self):
        self.files = {}
        self.entries = {}
        self.tiles = {}

    def sprite(self, file, svg, *paths):
        if file in self.files and self.files[file] is not svg:
            raise ValueError("two sprites named " + file)
        self.files[file] = svg
        for path in paths:
            if path in self.entries:
                raise ValueError("asset path listed twice: " + path)
            self.entries[path] = {"sprite": file,
                                  "size": [round(svg.w / PX, 4), round(svg.h / PX, 4)]}
        return file

    def effect(self, path, **fx):
        if path in self.entries:
            raise ValueError("asset path listed twice: " + path)
        if fx["sprite"] not in self.files:
            raise ValueError("effect " + path + " uses a missing particle " + fx["sprite"])
        self.entries[path] = {"effect": fx}

    def tile(self, name, file):
        if file not in self.files:
            raise ValueError("tile " + name + " shows a missing sprite " + file)
        self.tiles[name] = file

    def write(self, out):
        os.makedirs(out, exist_ok=True)
        for old in os.listdir(out):
            if old.endswith(".svg") and old not in self.files:
                os.remove(os.path.join(out, old))
        for file, svg in sorted(self.files.items()):
            with open(os.path.join(out, file), "w", encoding="utf-8") as f:
                f.write(svg.text())
        doc = dict(sorted(self.entries.items()))
        doc["tiles"] = dict(sorted(self.tiles.items()))
        with open(os.path.join(out, "catalogue.json"), "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


def build_pieces(cat):
    kinds = [("plain", ""), ("column", "_column_breaker"), ("row", "_row_breaker"),
             ("bomb", "_bomb_breaker"), ("x", "_x_breaker")]
    for colour in COLOURS:
        for kind, suffix in kinds:
            file = f"cookie_{colour}{suffix}.svg"
            cat.sprite(file, cookie_svg(colour, kind), "Prefabs/Cookies/" + colour + suffix)
            cat.tile(colour + suffix, file)
    cat.sprite("cookie_rainbow.svg", rainbow_svg(), "Prefabs/Cookies/rainbow")
    cat.tile("rainbow", "cookie_rainbow.svg")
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
    cat.sprite("collectible_box.svg", collectible_box_svg(), "Prefabs/Items/collectible_box")
    cat.sprite("target_column_row_breaker.svg", target_icon_svg("column_row"),
               "Prefabs/Items/column_row_breaker")
    cat.sprite("target_bomb_breaker.svg", target_icon_svg("bomb"), "Prefabs/Items/generic_bomb_breaker")
    cat.sprite("target_x_breaker.svg", target_icon_svg("x"), "Prefabs/Items/generic_x_breaker")


def build_floor(cat):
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


def build(out):
    cat = Catalogue()
    build_pieces(cat)
    build_floor(cat)
    for extra in EXTRA_BUILDERS:
        extra(cat)
    cat.write(out)
    return cat


EXTRA_BUILDERS = []


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out = argv[1] if len(argv) > 1 else os.path.join(here, "..", "assets", "sprites")
    cat = build(os.path.normpath(out))
    print(f"{len(cat.files)} sprites, {len(cat.entries)} asset paths, {len(cat.tiles)} tiles")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
