"""Sizes, number formatting and polygon geometry on a sprite's canvas."""

import math

CELL = 0.95            # world units between neighbouring cell centres
CANVAS = 128           # pixels of one cell's canvas
PX = CANVAS / CELL     # pixels per world unit


def num(v):
    s = f"{v:.1f}"
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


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
