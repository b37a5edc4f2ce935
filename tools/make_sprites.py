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
import re
import sys

CELL = 0.95            # world units between neighbouring cell centres
CANVAS = 128           # pixels of one cell's canvas
PX = CANVAS / CELL     # pixels per world unit

# ---------------------------------------------------------------------------------------
# Palette: the colours shared across sprites.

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
    # Points closer than a third of a pixel add nothing but work for the rasteriser.
    kept = [pts[0]]
    for p in pts[1:]:
        if math.hypot(p[0] - kept[-1][0], p[1] - kept[-1][1]) >= 0.35:
            kept.append(p)
    s = f"M{num(kept[0][0])} {num(kept[0][1])}"
    if len(kept) > 1:
        s += "L" + " ".join(f"{num(x)} {num(y)}" for x, y in kept[1:])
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

    def embed(self, other, x, y, scale=1.0):
        """Draws another sprite into this one, its top-left corner at (x, y)."""
        mapping = {}

        def rename(m):
            old = m.group(2)
            if old not in mapping:
                mapping[old] = self._id()
            return m.group(1) + mapping[old]

        pattern = re.compile(r'(id="|url\(#)(g\d+)')
        self.defs.extend(pattern.sub(rename, d) for d in other.defs)
        inner = "".join(pattern.sub(rename, b) for b in other.body)
        self.add(f'<g transform="translate({num(x)} {num(y)}) scale({scale:g})">{inner}</g>')

    # Shapes. `fill` may be a colour, a url(...) or "none".
    @staticmethod
    def _paint(fill, stroke, sw, extra):
        s = f' fill="{fill}"'
        if stroke:
            s += f' stroke="{stroke}" stroke-width="{num(sw)}" stroke-linejoin="round"'
            if "stroke-linecap" not in extra:
                s += ' stroke-linecap="round"'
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
        stripes(svg, pts, vertical=True, edge=h["dark"])
    elif kind == "row":
        stripes(svg, pts, vertical=False, edge=h["dark"])
    elif kind == "x":
        cross_bands(svg, pts, edge=h["dark"])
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


# ---------------------------------------------------------------------------------------
# Collectibles: twenty treats, each with its own silhouette.

T = dict(
    dough=(P["dough_light"], P["dough"], P["dough_dark"], P["dough_line"]),
    crust=(P["crust_light"], P["crust"], P["dough_dark"], P["crust_line"]),
    pink=(P["pink_light"], P["pink"], P["pink_dark"], P["pink_line"]),
    mint=(P["mint_light"], P["mint"], P["mint_dark"], P["mint_line"]),
    choc=(P["choc_light"], P["choc"], P["choc_dark"], P["choc_line"]),
    cream=(P["white"], P["cream"], P["cream3"], P["dough_line"]),
    berry=("#ff7a8a", P["berry"], P["berry_dark"], "#5c0a1c"),
    leaf=(P["leaf_light"], P["leaf"], P["leaf_dark"], "#245c1a"),
    gold=(P["gold_light"], P["gold"], P["gold_dark"], P["gold_line"]),
    sky=("#d8f0ff", "#8ccaf5", "#4b93d0", "#1f4f80"),
    glass=("#ffffff", "#eef6fb", "#c4d6e2", "#5d7384"),
    lilac=("#f0dcff", "#c99cf0", "#9160c8", "#4a2a78"),
)


def part(svg, pts, tone, sw=3.5, gloss=False):
    light, base, dark, line = tone
    g = svg.rad([(0, light), (60, base), (100, dark)], cx=38, cy=30, r=80)
    svg.poly(pts, g)
    if gloss:
        highlight(svg, pts, 0.75)
    svg.poly(pts, "none", line, sw)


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


# ---------------------------------------------------------------------------------------
# Cakes shown by the level and win popups: one design, ten recipes.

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


# ---------------------------------------------------------------------------------------
# Screens: buttons, panels, icons, map and title art.


def scallop_pts(cx, cy, r, bumps, depth, n=144):
    return [(cx + (r - depth * (0.5 - 0.5 * math.cos(bumps * a))) * math.cos(a),
             cy + (r - depth * (0.5 - 0.5 * math.cos(bumps * a))) * math.sin(a))
            for a in [2 * math.pi * k / n for k in range(n)]]


def level_button_svg(status):
    svg = Svg(140)
    tone = {"opened": T["gold"], "current": T["pink"], "locked": (P["grey_light"], P["grey"], P["grey_dark"], P["grey_line"])}[status]
    drop_shadow(svg, 70, 128, 52, 9, 0.3)
    if status == "current":
        svg.circle(70, 68, 70, svg.rad([(0, "#ffffff", 0.9), (70, "#ffffff", 0.6), (100, "#ffffff", 0.0)]))
    outer = scallop_pts(70, 66, 60, 14, 7)
    svg.poly(outer, svg.rad([(0, tone[0]), (60, tone[1]), (100, tone[2])], cx=38, cy=30, r=80))
    inner = circle_pts(70, 66, 42, 64)
    well = P["cream"] if status != "locked" else "#eeeef2"
    svg.poly(inner, svg.lin([(0, mix(well, tone[2], 0.25)), (100, well)]), tone[3], 3)
    highlight(svg, outer, 0.6)
    svg.poly(outer, "none", tone[3], LINE)
    return svg


def lock_svg():
    svg = Svg(64, 76)
    svg.path("M18 36V24C18 6 46 6 46 24V36", "none", P["silver_line"], 13)
    svg.path("M18 36V24C18 6 46 6 46 24V36", "none", P["silver"], 7)
    body = round_corners(rect_pts(6, 32, 58, 72), 10, 5)
    part(svg, body, T["gold"], gloss=True)
    svg.path("M32 44A6 6 0 1 1 31.9 44ZM29 54H35L36 64H28Z", P["gold_line"])
    return svg


def badge_svg():
    svg = Svg(56)
    svg.circle(28, 28, 25, svg.rad([(0, "#ff8a8a"), (60, P["red_btn"]), (100, P["red_btn_dark"])], cx=38, cy=30, r=80),
               "#ffffff", 4)
    svg.circle(28, 28, 27, "none", P["red_btn_line"], 2)
    return svg


def coin_svg():
    svg = Svg(72)
    svg.circle(36, 38, 32, P["gold_dark"], P["gold_line"], 3.5)
    face = circle_pts(36, 34, 30, 64)
    svg.poly(face, svg.rad([(0, P["gold_light"]), (60, P["gold"]), (100, P["gold_dark"])], cx=38, cy=30, r=80))
    svg.poly(scallop_pts(36, 34, 20, 10, 4, 80), "none", P["gold_dark"], 3)
    for (x, y) in ((30, 30), (42, 32), (36, 41)):
        svg.circle(x, y, 3, P["gold_dark"])
    highlight(svg, face, 0.7)
    svg.poly(face, "none", P["gold_line"], 3.5)
    return svg


def heart_svg(w=80, tone=None):
    tone = tone or T["berry"]
    svg = Svg(w, round(w * 0.9))
    pts = transform(shape_pts("heart"), w / 128 * 0.95, cx=64, cy=64, dx=w / 2 - 64, dy=w * 0.45 - 64 + 2)
    part(svg, pts, tone, 4, gloss=True)
    return svg


def star_svg(gold=True, w=100):
    svg = Svg(w, round(w * 0.96))
    tone = T["gold"] if gold else (P["grey_light"], P["grey"], P["grey_dark"], P["grey_line"])
    pts = round_corners(star_pts(w / 2, w * 0.52, w * 0.47, w * 0.22), w * 0.05, 4)
    part(svg, pts, tone, 4, gloss=True)
    return svg


def panel_svg(w=640, h=760):
    svg = Svg(w, h)
    svg.path(f"M20 {h - 30}Q20 {h - 4} 50 {h - 4}H{w - 50}Q{w - 20} {h - 4} {w - 20} {h - 30}", "none", P["shadow"], 8,
             'stroke-opacity="0.25"')
    svg.rect(6, 6, w - 12, h - 20, 44, svg.lin([(0, P["crust_light"]), (100, P["crust"])]), P["crust_line"], 6)
    svg.rect(26, 26, w - 52, h - 60, 30, svg.lin([(0, P["cream"]), (100, P["cream2"])]), P["dough_dark"], 3)
    # Piped dots around the inner edge.
    svg.rect(16, 16, w - 32, h - 40, 38, "none", P["cream"], 5, 'stroke-dasharray="0.1 18"')
    return svg


def button_svg(colour, w=300, h=104):
    tone = {"green": (mix(P["green_btn"], "#ffffff", 0.45), P["green_btn"], P["green_btn_dark"], P["green_btn_line"]),
            "red": (mix(P["red_btn"], "#ffffff", 0.45), P["red_btn"], P["red_btn_dark"], P["red_btn_line"]),
            "blue": (mix(P["blue_btn"], "#ffffff", 0.45), P["blue_btn"], P["blue_btn_dark"], P["blue_btn_line"])}[colour]
    svg = Svg(w, h)
    svg.rect(4, 12, w - 8, h - 14, (h - 14) / 2, tone[3])
    svg.rect(4, 4, w - 8, h - 16, (h - 16) / 2, svg.lin([(0, tone[0]), (55, tone[1]), (100, tone[2])]), tone[3], 4)
    svg.rect(22, 12, w - 44, (h - 16) * 0.32, (h - 16) * 0.16, svg.lin([(0, "#ffffff", 0.7), (100, "#ffffff", 0.1)]))
    return svg


def round_button_svg(tone, w=96):
    svg = Svg(w)
    c = w / 2
    svg.circle(c, c + 3, c - 4, tone[3])
    svg.circle(c, c, c - 5, svg.rad([(0, tone[0]), (60, tone[1]), (100, tone[2])], cx=38, cy=30, r=80), tone[3], 3.5)
    svg.ellipse(c - w * 0.1, c - w * 0.2, w * 0.24, w * 0.12, svg.lin([(0, "#ffffff", 0.7), (100, "#ffffff", 0.05)]))
    return svg


RED = (mix(P["red_btn"], "#ffffff", 0.45), P["red_btn"], P["red_btn_dark"], P["red_btn_line"])
GREEN = (mix(P["green_btn"], "#ffffff", 0.45), P["green_btn"], P["green_btn_dark"], P["green_btn_line"])
BLUE = (mix(P["blue_btn"], "#ffffff", 0.45), P["blue_btn"], P["blue_btn_dark"], P["blue_btn_line"])


def close_svg():
    svg = round_button_svg(RED)
    for d in ("M32 32L64 64", "M64 32L32 64"):
        svg.path(d, "none", P["red_btn_line"], 14)
    for d in ("M32 32L64 64", "M64 32L32 64"):
        svg.path(d, "none", "#ffffff", 9)
    return svg


def tick_svg():
    svg = Svg(72)
    d = "M12 38L30 56L62 16"
    svg.path(d, "none", P["green_btn_line"], 18)
    svg.path(d, "none", P["green_btn"], 11)
    svg.path("M14 36L30 51", "none", "#ffffff", 3, 'stroke-opacity="0.6"')
    return svg


def plus_svg():
    svg = round_button_svg(GREEN, 64)
    for d in ("M32 18V46", "M18 32H46"):
        svg.path(d, "none", P["green_btn_line"], 13)
    for d in ("M32 18V46", "M18 32H46"):
        svg.path(d, "none", "#ffffff", 8)
    return svg


def speaker_svg(on):
    svg = round_button_svg(BLUE)
    svg.path("M26 40H36L52 26V70L36 56H26Z", "#ffffff", P["blue_btn_line"], 3)
    if on:
        svg.path("M60 36Q68 48 60 60M66 28Q80 48 66 68", "none", "#ffffff", 5)
    else:
        svg.path("M20 24L76 72", "none", P["red_btn_line"], 12)
        svg.path("M20 24L76 72", "none", P["red_btn"], 7)
    return svg


def note_svg(on):
    svg = round_button_svg(BLUE)
    svg.path("M40 66V28L70 22V58", "none", "#ffffff", 6)
    svg.ellipse(34, 66, 9, 7, "#ffffff", P["blue_btn_line"], 2)
    svg.ellipse(64, 60, 9, 7, "#ffffff", P["blue_btn_line"], 2)
    if not on:
        svg.path("M20 24L76 72", "none", P["red_btn_line"], 12)
        svg.path("M20 24L76 72", "none", P["red_btn"], 7)
    return svg


def gear_svg():
    svg = round_button_svg(BLUE)
    teeth = []
    for k in range(48):
        a = 2 * math.pi * k / 48
        r = 28 if (k // 3) % 2 == 0 else 21
        teeth.append((48 + r * math.cos(a), 48 + r * math.sin(a)))
    svg.path(d_poly(teeth) + d_poly(list(reversed(circle_pts(48, 48, 9, 24)))), "#ffffff", P["blue_btn_line"], 3,
             'fill-rule="evenodd"')
    return svg


def arrow_svg():
    svg = Svg(96)
    pts = round_corners([(34, 6), (62, 6), (62, 46), (84, 46), (48, 90), (12, 46), (34, 46)], 5, 3)
    svg.poly(pts, svg.lin([(0, P["gold_light"]), (100, P["gold"])]), P["gold_line"], 5)
    return svg


def map_marker_svg():
    svg = Svg(100, 130)
    drop_shadow(svg, 50, 122, 26, 6, 0.35)
    pin = []
    for k in range(60):
        t = 2 * math.pi * k / 60
        x = math.sin(t) * (math.sin(t / 2) ** 1.0)
        y = -math.cos(t)
        pin.append((50 + x * 46, 58 + y * 60))
    pin = transform(pin, 1, sy=-1, cx=50, cy=58)
    part(svg, pin, T["pink"], 4)
    svg.circle(50, 44, 28, P["cream"], P["pink_line"], 3)
    face = Svg(128)
    gingerbread_face(face)
    svg.embed(face, 50 - 24, 44 - 24, 48 / 128)
    highlight(svg, pin, 0.5)
    return svg


def gingerbread_face(svg):
    fill = svg.rad([(0, P["ginger_light"]), (60, P["ginger"]), (100, P["ginger_dark"])], cx=38, cy=30, r=80)
    svg.circle(64, 64, 56, fill, P["ginger_line"], 6)
    svg.circle(46, 54, 8, P["choc_line"])
    svg.circle(82, 54, 8, P["choc_line"])
    svg.path("M40 78Q64 102 88 78", "none", P["icing"], 8)
    svg.circle(34, 78, 7, P["pink_light"])
    svg.circle(94, 78, 7, P["pink_light"])


def header_svg():
    w, h = 720, 170
    svg = Svg(w, h)
    body = [(0, 0), (w, 0)] + [(w - x, 136 + 8 * math.sin(x / w * math.pi * 18) ** 2) for x in range(0, w + 1, 8)]
    svg.poly(body, svg.lin([(0, P["choc_light"]), (100, P["choc"])]), P["choc_line"], 4)
    icing = [(0, 0), (w, 0)]
    for x in range(w, -1, -4):
        bump = max(0.0, math.sin(x / w * math.pi * 13 + 0.6)) ** 3
        icing.append((x, 20 + 22 * bump * (0.6 + 0.4 * math.sin(x * 0.037) ** 2)))
    svg.poly(icing, svg.lin([(0, P["pink_light"]), (100, P["pink"])]), P["pink_line"], 3)
    for x in (20, 250, 470):
        svg.rect(x, 50, 230, 72, 24, P["choc_dark"], P["choc_line"], 3)
        svg.rect(x + 8, 54, 214, 20, 10, "#ffffff", extra='fill-opacity="0.12"')
    return svg


def progress_frame_svg():
    svg = Svg(420, 44)
    svg.rect(2, 2, 416, 40, 20, P["choc_dark"], P["choc_line"], 3)
    svg.rect(8, 8, 404, 28, 14, svg.lin([(0, "#3a1a08"), (100, "#5a2d12")]))
    return svg


def progress_fill_svg():
    svg = Svg(420, 44)
    svg.rect(8, 8, 404, 28, 14, svg.lin([(0, P["pink_light"]), (50, P["pink"]), (100, P["pink_dark"])]))
    svg.rect(18, 11, 384, 8, 4, svg.lin([(0, "#ffffff", 0.75), (100, "#ffffff", 0.15)]))
    return svg


def booster_button_svg():
    svg = Svg(132)
    drop_shadow(svg, 66, 124, 50, 8, 0.35)
    svg.circle(66, 64, 60, svg.lin([(0, P["crust_light"]), (100, P["crust"])]), P["crust_line"], 4)
    svg.circle(66, 64, 48, svg.rad([(0, P["cream"]), (100, P["cream2"])], cx=40, cy=35, r=70), P["dough_dark"], 3)
    return svg


def booster_icon_svg(kind):
    svg = Svg(100)
    if kind == "single":
        # A rolling pin brought down like a mallet.
        svg.path("M50 50L86 86", "none", P["dough_line"], 16)
        svg.path("M50 50L86 86", "none", P["dough"], 10)
        head = band_pts(24, 56, 64, 16, 30)
        part(svg, round_corners(head, 9, 4), T["dough"], gloss=True)
        for t in (0.3, 0.5, 0.7):
            x, y = 24 + 40 * t, 56 - 40 * t
            svg.line(x - 10, y - 10, x + 10, y + 10, P["dough_dark"], 2)
        sparkle(svg, 20, 80, 10, P["gold"], P["gold_line"])
    elif kind in ("row", "column"):
        ck = Svg(128)
        glossy(ck, shape_pts("round"), P["dough_light"], P["dough"], P["dough_dark"], P["dough_line"])
        svg.embed(ck, 22, 22, 56 / 128)
        d = "M8 50H92" if kind == "row" else "M50 8V92"
        svg.path(d, "none", P["gold_line"], 14)
        svg.path(d, "none", P["gold_light"], 8)
        for tip, (a, b) in {"row": ((4, 50), ((20, 36), (20, 64))), "column": ((50, 4), ((36, 20), (64, 20)))}[kind], \
                {"row": ((96, 50), ((80, 36), (80, 64))), "column": ((50, 96), ((36, 80), (64, 80)))}[kind]:
            svg.poly([tip, a, b], P["gold"], P["gold_line"], 3)
    elif kind == "rainbow":
        svg.embed(rainbow_svg(), 4, 4, 92 / 128)
    elif kind == "oven":
        body = round_corners(rect_pts(10, 14, 90, 90), 10, 4)
        part(svg, body, (P["silver_light"], P["silver"], P["silver_dark"], P["silver_line"]))
        svg.rect(20, 36, 60, 42, 6, svg.rad([(0, "#ffe08a"), (100, "#ff7a1c")], cx=50, cy=70, r=70), P["silver_line"], 3)
        svg.rect(18, 20, 64, 10, 4, P["silver_dark"])
        for x in (30, 50, 70):
            svg.circle(x, 25, 4, P["red_btn"], P["silver_line"], 1.5)
        svg.path("M34 56Q42 48 50 56T66 56", "none", "#ffffff", 3, 'stroke-opacity="0.8"')
    elif kind == "five_moves":
        svg.circle(50, 50, 44, svg.rad([(0, GREEN[0]), (60, GREEN[1]), (100, GREEN[2])], cx=38, cy=30, r=80), GREEN[3], 4)
        glyphs = "M16 50H40M28 38V62M72 28H56L54 48Q60 44 66 45Q78 48 76 60Q74 72 62 72Q54 72 50 66"
        svg.path(glyphs, "none", GREEN[3], 13)
        svg.path(glyphs, "none", "#ffffff", 7)
    elif kind == "begin_rainbow":
        svg.embed(rainbow_svg(), 6, 6, 88 / 128)
        sparkle(svg, 84, 16, 12, "#ffffff", P["gold_line"])
    elif kind == "begin_bomb":
        svg.embed(target_icon_svg("bomb"), 0, 2, 100 / 128)
    return svg


# The map path, in strip pixels, bottom to top; it enters and leaves each strip at x = 360
# so the strips join.
MAP_PATH = [((360, 1280), (560, 1160), (560, 980), (360, 900)),
            ((360, 900), (160, 820), (140, 700), (360, 620)),
            ((360, 620), (580, 540), (600, 420), (360, 340)),
            ((360, 340), (120, 260), (160, 120), (360, 0))]
MAP_SPOTS = 8     # level buttons per strip


def bezier(seg, t):
    p0, p1, p2, p3 = seg
    u = 1 - t
    return tuple(u ** 3 * a + 3 * u * u * t * b + 3 * u * t * t * c + t ** 3 * d
                 for a, b, c, d in zip(p0, p1, p2, p3))


def map_spots():
    """Evenly spaced points along the path where level buttons fit, bottom first."""
    pts = [bezier(seg, k / 200) for seg in MAP_PATH for k in range(200)] + [MAP_PATH[-1][3]]
    acc = [0.0]
    for a, b in zip(pts, pts[1:]):
        acc.append(acc[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    out = []
    for i in range(MAP_SPOTS):
        want = acc[-1] * (i + 0.5) / MAP_SPOTS
        k = next(n for n, v in enumerate(acc) if v >= want)
        out.append([round(pts[k][0]), round(pts[k][1])])
    return out


def map_strip_svg(k):
    """One strip of the map's background; strips stack bottom to top in order 1, 2, 3, 4."""
    w, h = 720, 1280
    svg = Svg(w, h)
    # Each strip keeps its own ground; only its edges blend half-way into the neighbours, so
    # the strips join whichever order they repeat in.
    ground = [("#c4eaa0", "#9fd67e"), ("#ffdce6", "#f7b6cb"), ("#f5dab4", "#e3b986"), ("#dcf0fc", "#b4d9f2")]
    own, below, above = ground[k - 1], ground[(k - 2) % 4], ground[k % 4]
    svg.rect(0, 0, w, h, 0, svg.lin([(0, mix(own[0], above[0], 0.5)), (12, own[0]), (88, own[0]),
                                     (100, mix(own[0], below[0], 0.5))]))
    rng = Lcg(k * 7919)
    # Rolling hills along both sides, in the ground's own deeper tone; two paths in all,
    # because the rasteriser's cost grows with the number of large shapes.
    for layer, tone in ((0, mix(own[1], own[0], 0.45)), (1, own[1])):
        hills = []
        for j in range(5):
            for side in (0, 1):
                cy = 170 + j * 235 + rng.uniform(-30, 30) + layer * 90
                cx = (-30 if side == 0 else w + 30) + rng.uniform(-30, 30) + (1 - 2 * side) * layer * 20
                r = rng.uniform(120, 160) - layer * 30
                ry = r * 0.75
                hills.append(f"M{num(cx - r)} {num(cy)}a{num(r)} {num(ry)} 0 1 0 {num(2 * r)} 0"
                             f"a{num(r)} {num(ry)} 0 1 0 {num(-2 * r)} 0Z")
        svg.path("".join(hills), tone)
    d = "M360 1280" + "".join(f"C{num(a[0])} {num(a[1])} {num(b[0])} {num(b[1])} {num(c[0])} {num(c[1])}"
                              for _, a, b, c in MAP_PATH)
    svg.path(d, "none", P["cream"], 86)
    svg.path(d, "none", P["cream3"], 6, 'stroke-dasharray="18 22"')
    # Decorations: lollipop trees, cupcake houses, candy bushes, kept clear of the path.
    for j in range(10):
        side = j % 2
        x = rng.uniform(50, 140) if side == 0 else rng.uniform(580, 670)
        y = 80 + j * 118 + rng.uniform(-20, 20)
        kind = (j // 2 + k) % 3
        if kind == 0:
            col = HUES[COLOURS[(j * 5 + k) % 6]]
            svg.rect(x - 5, y, 10, 70, 4, P["cream"], P["dough_line"], 3)
            svg.circle(x, y, 34, svg.rad([(0, col["light"]), (100, col["base"])], cx=38, cy=30, r=80), col["line"], 4)
            svg.path(f"M{num(x - 20)} {num(y)}A20 20 0 0 1 {num(x + 20)} {num(y)}", "none", "#ffffff", 6,
                     'stroke-opacity="0.7"')
        elif kind == 1:
            house = Svg(128)
            c_cupcake(house)
            svg.embed(house, x - 60, y - 40, 120 / 128)
        else:
            col = T[["mint", "pink", "lilac", "gold"][(j + k) % 4]]
            for dx, r in ((-22, 22), (22, 22), (0, 30)):
                svg.circle(x + dx, y + 40 - (8 if r == 30 else 0), r,
                           svg.rad([(0, col[0]), (100, col[1])], cx=38, cy=30, r=80), col[3], 3)
    return svg


class Lcg:
    """A tiny seeded generator so the art comes out the same on every run."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def uniform(self, a, b):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return a + (b - a) * self.state / 0xFFFFFFFF


def sunburst(svg, cx, cy, r, rays, c1, c2):
    svg.circle(cx, cy, r, c1)
    for k in range(rays):
        a0 = 2 * math.pi * k / rays
        a1 = a0 + math.pi / rays
        svg.poly([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)),
                  (cx + r * math.cos(a1), cy + r * math.sin(a1))], c2)


def play_background_svg():
    """Behind the board: bakery wallpaper above a counter top."""
    w, h = 720, 1280
    svg = Svg(w, h)
    svg.rect(0, 0, w, h, 0, svg.lin([(0, "#ffe4d2"), (100, "#ffcdb4")]))
    # One path per paint: the rasteriser's cost grows with the number of tall shapes.
    svg.path("".join(f"M{k * 90 + 23} 0h44v1050h-44Z" for k in range(8)), "#ffffff", extra='fill-opacity="0.18"')
    dots = []
    for j in range(12):
        for k in range(9):
            x, y = k * 90 + (45 if j % 2 else 0), 40 + j * 88
            dots.append(f"M{x - 6} {y}a6 6 0 1 0 12 0a6 6 0 1 0 -12 0Z")
    svg.path("".join(dots), "#ffffff", extra='fill-opacity="0.45"')
    svg.rect(0, 1050, w, 230, 0, svg.lin([(0, P["crust_light"]), (100, P["crust"])]))
    svg.rect(0, 1040, w, 22, 0, P["cream"], P["crust_line"], 3)
    return svg


def booster_bar_svg():
    w, h = 720, 160
    svg = Svg(w, h)
    svg.rect(8, 8, w - 16, h - 16, 40, svg.lin([(0, P["choc_light"]), (100, P["choc"])]), P["choc_line"], 4)
    svg.rect(24, 16, w - 48, 24, 12, "#ffffff", extra='fill-opacity="0.12"')
    return svg


def title_svg():
    w, h = 720, 720
    svg = Svg(w, h)
    sunburst(svg, 360, 380, 330, 20, "#ffe2bd", "#ffd09a")
    svg.circle(360, 380, 330, "none", P["crust"], 14)
    svg.circle(360, 380, 337, "none", P["crust_line"], 3)
    # A plate heaped with the six cookies.
    svg.ellipse(360, 600, 260, 56, svg.lin([(0, "#ffffff"), (100, "#d6e2ea")]), "#6b7c8a", 5)
    heap = [("purple", 250, 420, 1.2), ("yellow", 470, 410, 1.3),
            ("orange", 170, 520, 1.25), ("green", 300, 540, 1.2), ("red", 430, 540, 1.25), ("blue", 555, 520, 1.25)]
    for colour, x, y, s in heap:
        svg.embed(cookie_svg(colour), x - 64 * s, y - 64 * s, s)
    svg.embed(rainbow_svg(), 360 - 80, 400 - 80, 1.25)
    # A ribbon for the game's name, which the screen writes with its font.
    ribbon = [(40, 120), (680, 120), (650, 170), (680, 220), (40, 220), (70, 170)]
    svg.poly(ribbon, P["pink_dark"], P["pink_line"], 5)
    svg.path("M100 100H620Q640 100 640 120V210Q640 230 620 230H100Q80 230 80 210V120Q80 100 100 100Z",
             svg.lin([(0, P["pink_light"]), (55, P["pink"]), (100, P["pink_dark"])]), P["pink_line"], 5)
    svg.rect(110, 110, 500, 30, 15, svg.lin([(0, "#ffffff", 0.6), (100, "#ffffff", 0.0)]))
    for (x, y, r) in ((70, 300, 16), (650, 280, 20), (120, 560, 12), (620, 560, 14), (360, 270, 10)):
        sparkle(svg, x, y, r, "#ffffff", P["gold_line"])
    return svg


def warm_rays(svg, cy):
    """The screens' warm ground: an apricot gradient with soft rays from (360, cy)."""
    svg.rect(0, 0, svg.w, svg.h, 0, svg.lin([(0, "#ffd9b8"), (100, "#ffb98a")]))
    for k in range(12):
        a0 = 2 * math.pi * k / 12
        a1 = a0 + math.pi / 12
        svg.poly([(360, cy), (360 + 1500 * math.cos(a0), cy + 1500 * math.sin(a0)),
                  (360 + 1500 * math.cos(a1), cy + 1500 * math.sin(a1))], "#ffffff", extra='fill-opacity="0.16"')


def title_background_svg():
    """Behind the title art, whose centre sits 440 px from the top: the rays alone, no jar."""
    svg = Svg(720, 1280)
    warm_rays(svg, 440)
    return svg


def loading_svg():
    w, h = 720, 1280
    svg = Svg(w, h)
    warm_rays(svg, 560)
    # A cookie jar full of the game's cookies.
    jar = round_corners([(190, 420), (530, 420), (560, 500), (560, 840), (520, 880), (200, 880), (160, 840),
                         (160, 500)], 30, 6)
    svg.poly(jar, svg.lin([(0, "#ffffff", 0.85), (100, "#dbeaf3", 0.85)], 0, 0, 100, 0))
    for k, colour in enumerate(["orange", "red", "green", "blue", "yellow", "purple", "red", "orange", "green"]):
        x = 220 + (k % 3) * 110 + (20 if k // 3 == 1 else 0)
        y = 790 - (k // 3) * 110
        svg.embed(cookie_svg(colour), x, y - 64, 1.0)
    svg.poly(jar, "none", "#5d7384", 6)
    svg.rect(180, 370, 360, 60, 20, svg.lin([(0, P["pink_light"]), (100, P["pink"])]), P["pink_line"], 5)
    svg.rect(300, 330, 120, 46, 20, svg.lin([(0, P["pink_light"]), (100, P["pink_dark"])]), P["pink_line"], 5)
    svg.rect(196, 470, 40, 300, 20, svg.lin([(0, "#ffffff", 0.8), (100, "#ffffff", 0.1)]))
    return svg


# ---------------------------------------------------------------------------------------
# Particles. Drawn in white and greys so the effect's colours tint them.


def fx_crumb_svg():
    svg = Svg(32)
    pts = round_corners([(6, 12), (14, 4), (26, 8), (28, 20), (18, 28), (6, 24)], 3, 3)
    svg.poly(pts, svg.rad([(0, "#ffffff"), (100, "#c8c8c8")], cx=35, cy=30, r=80), "#8c8c8c", 2)
    return svg


def fx_sparkle_svg():
    svg = Svg(32)
    svg.circle(16, 16, 15, svg.rad([(0, "#ffffff", 0.7), (100, "#ffffff", 0.0)]))
    svg.poly(star_pts(16, 16, 15, 3.5, 4), "#ffffff")
    return svg


def fx_glow_svg():
    svg = Svg(64)
    svg.circle(32, 32, 31, svg.rad([(0, "#ffffff", 1.0), (40, "#ffffff", 0.6), (100, "#ffffff", 0.0)]))
    return svg


def fx_ring_svg():
    svg = Svg(128)
    svg.circle(64, 64, 54, "none", "#ffffff", 10, 'stroke-opacity="0.9"')
    svg.circle(64, 64, 54, "none", "#ffffff", 20, 'stroke-opacity="0.3"')
    return svg


def fx_beam_svg(wide=False):
    w, h = (96, 256) if wide else (40, 256)
    svg = Svg(w, h)
    g = svg.lin([(0, "#ffffff", 0.0), (30, "#ffffff", 0.55), (50, "#ffffff", 1.0), (70, "#ffffff", 0.55),
                 (100, "#ffffff", 0.0)], 0, 0, 100, 0)
    svg.rect(0, 0, w, h, w / 2, g)
    return svg


def fx_puff_svg():
    svg = Svg(48)
    for (x, y, r) in ((18, 28, 12), (30, 26, 13), (24, 17, 11)):
        svg.circle(x, y, r, svg.rad([(0, "#ffffff"), (100, "#e4e4e4")], cx=40, cy=35, r=70))
    return svg


def fx_shard_svg():
    svg = Svg(32)
    svg.poly([(4, 10), (22, 4), (28, 18), (12, 28)], svg.lin([(0, "#ffffff"), (100, "#b4b4b4")]), "#7c7c7c", 2)
    svg.line(8, 12, 20, 8, "#ffffff", 2)
    return svg


def fx_star_svg():
    svg = Svg(48)
    pts = round_corners(star_pts(24, 25, 22, 10), 2, 3)
    svg.poly(pts, svg.rad([(0, "#ffffff"), (100, "#dcdcdc")], cx=40, cy=35, r=70), "#9a9a9a", 2)
    return svg


# ---------------------------------------------------------------------------------------
# Level editor pictures for tiles that have no piece of their own.


def editor_floor_svg(kind):
    svg = Svg(CANVAS)
    svg.rect(6, 6, 116, 116, 10, "none", "#8a7a66", 4, 'stroke-dasharray="10 8"')
    if kind == "pass_through":
        svg.path("M64 30V90M44 72L64 94L84 72", "none", "#8a7a66", 8)
    else:
        svg.path("M40 40L88 88M88 40L40 88", "none", "#c9b9a4", 6)
    return svg


def editor_random_svg():
    svg = Svg(CANVAS)
    drop_shadow(svg, 64, 114, 40, 8)
    pts = circle_pts(64, 64, 49, 72)
    glossy(svg, pts, P["grey_light"], P["grey"], P["grey_dark"], P["grey_line"], hl=False)
    q = "M46 48Q46 28 64 28Q82 28 82 46Q82 58 70 62Q64 65 64 74V78"
    svg.path(q, "none", P["grey_line"], 15)
    svg.path(q, "none", "#ffffff", 9)
    svg.circle(64, 96, 8, "#ffffff", P["grey_line"], 3)
    highlight(svg, pts, 0.5)
    return svg


# ---------------------------------------------------------------------------------------
# What the game's rasteriser draws wrongly; every file is checked before it is written.

FORBIDDEN_TAGS = ("filter", "clipPath", "mask", "text", "pattern", "use", "image", "style", "symbol")
FORBIDDEN_ATTRS = ("fx", "fy", "opacity", "visibility", "spreadMethod", "class")
PAINT = re.compile(r'\b(fill|stroke|stop-color)="([^"]*)"')
HEX = re.compile(r"#[0-9a-f]{6}$")


def check_svg(name, text):
    problems = []
    if not text.startswith("<svg "):
        problems.append("does not start with <svg")
    first = text[:text.index(">")]
    for attr in ("width=", "height=", "viewBox="):
        if attr not in first:
            problems.append("first tag lacks " + attr)
    if text.count("<svg") != 1:
        problems.append("nested svg")
    for tag in FORBIDDEN_TAGS:
        if re.search(r"<" + tag + r"[\s/>]", text):
            problems.append("uses <" + tag + ">")
    for attr in FORBIDDEN_ATTRS:
        if re.search(r"\s" + attr + r"=", text):
            problems.append("uses " + attr + "=")
    defined = set()
    for m in re.finditer(r'id="([^"]+)"|url\(#([^)]+)\)', text):
        if m.group(1):
            defined.add(m.group(1))
        elif m.group(2) not in defined:
            problems.append("uses gradient " + m.group(2) + " before defining it")
    for m in PAINT.finditer(text):
        value = m.group(2)
        if value != "none" and not HEX.match(value) and not value.startswith("url(#"):
            problems.append(f"{m.group(1)}={value!r} is not a hex colour")
    for m in re.finditer(r"<(linear|radial)Gradient ([^>]*)>", text):
        attrs = m.group(2)
        if "userSpaceOnUse" in attrs:
            continue
        for key, value in re.findall(r'\b(x1|y1|x2|y2|cx|cy|r)="([^"]*)"', attrs):
            if not value.endswith("%"):
                problems.append(f"gradient {key}={value} is a bare fraction")
    if problems:
        raise ValueError(name + ": " + "; ".join(sorted(set(problems))))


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
            check_svg(file, svg.text())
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


def build_treats(cat):
    for k in range(1, 21):
        cat.sprite(f"collectible_{k}.svg", collectible_svg(k), f"Prefabs/Items/collectible_{k}")
        cat.tile(f"collectible_{k}", f"collectible_{k}.svg")
    for n in range(1, len(CAKES) + 1):
        cat.sprite(f"cake_{n}.svg", cake_svg(n), f"Cakes/cake_{n}_4")


def build_screens(cat):
    for status, name in (("opened", "Opened"), ("current", "Current"), ("locked", "Locked")):
        cat.sprite(f"ui_level_{status}.svg", level_button_svg(status), f"UI/Map/LevelButton{name}")
    spots = map_spots()
    for k in range(1, 5):
        path = f"UI/Map/Background{k}"
        cat.sprite(f"ui_map_{k}.svg", map_strip_svg(k), path)
        # Where level buttons sit on the strip's path, in strip pixels from its top-left.
        cat.entries[path]["spots"] = spots
    cat.sprite("ui_map_marker.svg", map_marker_svg(), "UI/Map/CurrentLevelMarker")
    cat.sprite("ui_header.svg", header_svg(), "UI/Header/Strip")
    cat.sprite("ui_progress_frame.svg", progress_frame_svg(), "UI/Header/ProgressFrame")
    cat.sprite("ui_progress_fill.svg", progress_fill_svg(), "UI/Header/ProgressFill")
    cat.sprite("ui_booster_button.svg", booster_button_svg(), "UI/Booster/Button")
    for kind, name in (("single", "Single"), ("row", "Row"), ("column", "Column"), ("rainbow", "Rainbow"),
                       ("oven", "Oven"), ("five_moves", "BeginFiveMoves"), ("begin_rainbow", "BeginRainbow"),
                       ("begin_bomb", "BeginBombBreaker")):
        cat.sprite(f"ui_booster_{kind}.svg", booster_icon_svg(kind), f"UI/Booster/{name}")
    cat.sprite("ui_lock.svg", lock_svg(), "UI/Lock")
    cat.sprite("ui_badge.svg", badge_svg(), "UI/AmountBadge")
    cat.sprite("ui_coin.svg", coin_svg(), "UI/Coin")
    cat.sprite("ui_life.svg", heart_svg(), "UI/Life")
    cat.sprite("ui_panel.svg", panel_svg(), "UI/Popup/Panel")
    for colour in ("green", "red", "blue"):
        cat.sprite(f"ui_button_{colour}.svg", button_svg(colour), f"UI/Popup/Button{colour.capitalize()}")
    cat.sprite("ui_close.svg", close_svg(), "UI/Popup/Close")
    cat.sprite("ui_star_gold.svg", star_svg(True), "UI/StarGold", "Prefabs/PlayScene/UI/StarGold")
    cat.sprite("ui_star_grey.svg", star_svg(False), "UI/StarGrey")
    cat.sprite("ui_tick.svg", tick_svg(), "UI/Tick")
    cat.sprite("ui_add.svg", plus_svg(), "UI/Add")
    cat.sprite("ui_sound_on.svg", speaker_svg(True), "UI/SoundOn")
    cat.sprite("ui_sound_off.svg", speaker_svg(False), "UI/SoundOff")
    cat.sprite("ui_music_on.svg", note_svg(True), "UI/MusicOn")
    cat.sprite("ui_music_off.svg", note_svg(False), "UI/MusicOff")
    cat.sprite("ui_settings.svg", gear_svg(), "UI/Settings")
    cat.sprite("ui_help_arrow.svg", arrow_svg(), "UI/Help/Arrow")
    cat.sprite("ui_play_background.svg", play_background_svg(), "UI/PlayBackground")
    cat.sprite("ui_booster_bar.svg", booster_bar_svg(), "UI/Booster/Bar")
    cat.sprite("ui_title.svg", title_svg(), "UI/Title")
    cat.sprite("ui_title_background.svg", title_background_svg(), "UI/TitleBackground")
    cat.sprite("ui_loading.svg", loading_svg(), "UI/Loading", "Prefabs/MapScene/Loading Image")


def build_effects(cat):
    particles = {"fx_crumb.svg": fx_crumb_svg(), "fx_sparkle.svg": fx_sparkle_svg(), "fx_glow.svg": fx_glow_svg(),
                 "fx_ring.svg": fx_ring_svg(), "fx_beam.svg": fx_beam_svg(), "fx_beam_wide.svg": fx_beam_svg(True),
                 "fx_puff.svg": fx_puff_svg(), "fx_shard.svg": fx_shard_svg(), "fx_star.svg": fx_star_svg()}
    for file, svg in particles.items():
        cat.sprite(file, svg)

    def fx(path, sprite, colors, count, lifetime, speed, size, gravity, shape):
        cat.effect(path, sprite=sprite, colors=list(colors), count=count, lifetime=lifetime,
                   speed=list(speed), size=list(size), gravity=gravity, shape=shape)

    for k, colour in enumerate(COLOURS, 1):
        h = HUES[colour]
        word = colour.capitalize()
        fx(f"Effects/Cookie Explosion ({word})", "fx_crumb.svg", (h["light"], h["base"], h["dark"]),
           14, 0.45, (1.5, 3.5), (0.08, 0.18), 6.0, "burst")
        fx(f"Effects/Explosion ({word})", "fx_sparkle.svg", (h["glow"], h["light"], h["base"], "#ffffff"),
           26, 0.6, (2.5, 5.5), (0.14, 0.32), 2.0, "burst")
        fx(f"Effects/Striped ({word})", "fx_sparkle.svg", ("#ffffff", h["light"], h["base"]),
           16, 0.5, (1.0, 3.0), (0.1, 0.22), 0.0, "burst")
        fx(f"StripeAnim/StripeAnim{k}", "fx_beam.svg", ("#ffffff", h["light"], h["base"]),
           12, 0.35, (9.0, 14.0), (0.3, 0.5), 0.0, "stripe_column")
        fx(f"StripeAnim/BigStripeAnim{k}", "fx_beam_wide.svg", ("#ffffff", h["light"], h["base"]),
           24, 0.45, (9.0, 14.0), (0.6, 1.0), 0.0, "stripe_column")
    fx("Effects/Rainbow", "fx_star.svg", [HUES[c]["base"] for c in COLOURS], 30, 0.8, (2.0, 5.0),
       (0.12, 0.26), 1.5, "burst")
    fx("Effects/Moves Ring", "fx_sparkle.svg", (P["gold_light"], "#ffffff", P["gold"]), 18, 0.5, (1.5, 2.2),
       (0.1, 0.2), 0.0, "ring")
    fx("Effects/Marshmallow Explosion", "fx_puff.svg", ("#ffffff", P["mallow"], P["mallow_dark"]), 12, 0.55,
       (1.0, 2.5), (0.15, 0.3), -0.5, "burst")
    fx("Effects/Chocolate Explosion", "fx_shard.svg", (P["choc_light"], P["choc"], P["choc_dark"]), 14, 0.5,
       (1.5, 3.5), (0.1, 0.2), 7.0, "burst")
    fx("Effects/Booster Active", "fx_sparkle.svg", (P["gold_light"], "#ffffff", P["gold"]), 10, 0.9,
       (0.3, 0.8), (0.08, 0.18), -1.0, "rise")
    fx("Effects/StarExplode", "fx_star.svg", (P["gold_light"], P["gold"], "#ffffff"), 20, 0.7, (2.0, 4.5),
       (0.12, 0.28), 4.0, "burst")


def build_editor(cat):
    cat.sprite("editor_none_tile.svg", editor_floor_svg("none"))
    cat.sprite("editor_pass_through_tile.svg", editor_floor_svg("pass_through"))
    cat.sprite("editor_random_item.svg", editor_random_svg())
    cat.tile("none_tile", "editor_none_tile.svg")
    cat.tile("pass_through_tile", "editor_pass_through_tile.svg")
    cat.tile("random_item", "editor_random_item.svg")


def build(out):
    cat = Catalogue()
    build_pieces(cat)
    build_floor(cat)
    build_treats(cat)
    build_screens(cat)
    build_effects(cat)
    build_editor(cat)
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
