"""The SVG writer and the strokes of the house style that every family uses."""

import re

from .geometry import bbox, clip, d_poly, ellipse_pts, num, star_pts, transform
from .palette import P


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


# The house style's strokes.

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


def part(svg, pts, tone, sw=3.5, gloss=False):
    """One piece of a treat in a (light, base, dark, line) tone, outlined last."""
    light, base, dark, line = tone
    g = svg.rad([(0, light), (60, base), (100, dark)], cx=38, cy=30, r=80)
    svg.poly(pts, g)
    if gloss:
        highlight(svg, pts, 0.75)
    svg.poly(pts, "none", line, sw)


def sparkle(svg, cx, cy, r, colour, line=None):
    pts = star_pts(cx, cy, r, r * 0.28, 4)
    svg.poly(pts, colour, line, 1.5 if line else 0)
