#!/usr/bin/env python3
"""Draws the level editor's tile pictures, one small PNG per tile name, into assets/levels/tiles/.

These are plain stand-ins so that Tiled shows something recognisable in every layer; the sprite
set may overwrite them with rasterised sprites of the same names. Only the standard library is
used, so the script runs on any machine.

Usage: python3 tools/make_level_tiles.py [output folder]
"""

import math
import os
import struct
import sys
import zlib

SIZE = 64
SAMPLES = 3  # per axis, for smooth edges

COLOURS = ["blue", "green", "orange", "purple", "red", "yellow"]
RGB = {
    "blue": (59, 143, 234), "green": (76, 189, 58), "orange": (255, 154, 46),
    "purple": (160, 90, 220), "red": (230, 60, 70), "yellow": (250, 210, 50),
}
WHITE = (255, 255, 255)
BROWN = (150, 90, 45)
DARK_BROWN = (90, 50, 25)
GOLD = (230, 180, 60)
GREY = (150, 150, 160)


def tile_names():
    names = ["none_tile", "pass_through_tile", "light_tile", "dark_tile",
             "waffle_1", "waffle_2", "waffle_3", "cage_1", "random_item", "rainbow"]
    for c in COLOURS:
        names += [c, c + "_column_breaker", c + "_row_breaker", c + "_bomb_breaker", c + "_x_breaker"]
    names += ["marshmallow", "generic_gingerbread"] + [c + "_gingerbread" for c in COLOURS]
    names += ["chocolate_%d" % n for n in range(1, 7)]
    names += ["generic_rock_candy"] + [c + "_rock_candy" for c in COLOURS]
    names += ["collectible_%d" % n for n in range(1, 21)]
    return names


# Shapes: functions of (x, y) in [0, 1]² returning an RGBA tuple or None.

def disc(cx, cy, r, rgb, a=255):
    return lambda x, y: rgb + (a,) if (x - cx) ** 2 + (y - cy) ** 2 <= r * r else None


def ring(cx, cy, r0, r1, rgb, a=255):
    def f(x, y):
        d = math.hypot(x - cx, y - cy)
        return rgb + (a,) if r0 <= d <= r1 else None
    return f


def rect(x0, y0, x1, y1, rgb, a=255):
    return lambda x, y: rgb + (a,) if x0 <= x <= x1 and y0 <= y <= y1 else None


def rounded(x0, y0, x1, y1, r, rgb, a=255):
    def f(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return None
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return rgb + (a,) if (x - cx) ** 2 + (y - cy) ** 2 <= r * r else None
    return f


def diamond(cx, cy, r, rgb, a=255):
    return lambda x, y: rgb + (a,) if abs(x - cx) + abs(y - cy) <= r else None


def within(shape, mask):
    """`shape` drawn only where `mask` covers."""
    return lambda x, y: shape(x, y) if mask(x, y) else None


def stripes(vertical, rgb, count=3, width=0.07):
    def f(x, y):
        t = x if vertical else y
        for k in range(count):
            centre = 0.5 + (k - (count - 1) / 2) * 0.18
            if abs(t - centre) <= width / 2:
                return rgb + (255,)
        return None
    return f


def cross(rgb, width=0.09):
    def f(x, y):
        if abs((x - 0.5) - (y - 0.5)) <= width or abs((x - 0.5) + (y - 0.5)) <= width:
            return rgb + (255,)
        return None
    return f


def pips(count, rgb):
    shapes = []
    for k in range(count):
        col, row = k % 5, k // 5
        shapes.append(disc(0.22 + col * 0.14, 0.26 + row * 0.16, 0.045, rgb))
    return shapes


def shade(rgb, factor):
    return tuple(max(0, min(255, int(c * factor))) for c in rgb)


def cookie(rgb):
    return [disc(0.5, 0.5, 0.40, shade(rgb, 0.6)), disc(0.5, 0.5, 0.36, rgb),
            disc(0.40, 0.38, 0.10, shade(rgb, 1.35))]


def design(name):
    if name == "none_tile":
        return [rect(0.05, 0.05, 0.95, 0.95, GREY, 70), cross(GREY)]
    if name == "pass_through_tile":
        return [rect(0.05, 0.05, 0.95, 0.95, (200, 220, 240), 120), rect(0.45, 0.2, 0.55, 0.65, WHITE),
                lambda x, y: WHITE + (255,) if 0.65 <= y <= 0.85 and abs(x - 0.5) <= (0.85 - y) else None]
    if name == "light_tile":
        return [rect(0, 0, 1, 1, (238, 226, 200)), rect(0.04, 0.04, 0.96, 0.96, (250, 242, 222))]
    if name == "dark_tile":
        return [rect(0, 0, 1, 1, (200, 184, 150)), rect(0.04, 0.04, 0.96, 0.96, (218, 202, 170))]
    if name.startswith("waffle_"):
        layers = int(name[-1])
        base = shade(GOLD, 1.1 - 0.15 * layers)
        grid = lambda x, y: shade(base, 0.7) + (255,) if (x * 4) % 1 < 0.18 or (y * 4) % 1 < 0.18 else None
        return [rounded(0.04, 0.04, 0.96, 0.96, 0.12, base, 220), within(grid, rounded(0.04, 0.04, 0.96, 0.96, 0.12, base))]
    if name == "cage_1":
        bars = lambda x, y: GREY + (255,) if (x * 4 + 0.5) % 1 < 0.22 or (y * 4 + 0.5) % 1 < 0.22 else None
        return [within(bars, rect(0.06, 0.06, 0.94, 0.94, GREY)), ring(0.5, 0.5, 0.0, 0.0, GREY)]
    if name == "random_item":
        def quarters(x, y):
            angle = (math.atan2(y - 0.5, x - 0.5) + math.pi) / (2 * math.pi)
            return RGB[COLOURS[int(angle * 6) % 6]] + (255,)
        return [within(quarters, disc(0.5, 0.5, 0.38, WHITE)), disc(0.5, 0.5, 0.14, WHITE)]
    if name == "rainbow":
        shapes = [disc(0.5, 0.5, 0.42, (60, 40, 30))]
        for k, c in enumerate(COLOURS):
            shapes.append(ring(0.5, 0.5, 0.08 + k * 0.055, 0.125 + k * 0.055, RGB[c]))
        return shapes
    if name in COLOURS:
        return cookie(RGB[name])
    for c in COLOURS:
        if name == c + "_column_breaker":
            return cookie(RGB[c]) + [within(stripes(True, WHITE), disc(0.5, 0.5, 0.36, WHITE))]
        if name == c + "_row_breaker":
            return cookie(RGB[c]) + [within(stripes(False, WHITE), disc(0.5, 0.5, 0.36, WHITE))]
        if name == c + "_bomb_breaker":
            return cookie(RGB[c]) + [ring(0.5, 0.5, 0.16, 0.24, WHITE), disc(0.5, 0.5, 0.08, WHITE)]
        if name == c + "_x_breaker":
            return cookie(RGB[c]) + [within(cross(WHITE, 0.05), disc(0.5, 0.5, 0.34, WHITE))]
        if name == c + "_gingerbread":
            return gingerbread(RGB[c])
        if name == c + "_rock_candy":
            return [diamond(0.5, 0.5, 0.44, shade(RGB[c], 0.6)), diamond(0.5, 0.5, 0.38, RGB[c]),
                    diamond(0.42, 0.4, 0.1, shade(RGB[c], 1.4))]
    if name == "marshmallow":
        return [rounded(0.12, 0.12, 0.88, 0.88, 0.2, (230, 190, 200)), rounded(0.15, 0.15, 0.85, 0.85, 0.18, (255, 236, 240))]
    if name == "generic_gingerbread":
        return gingerbread(WHITE)
    if name.startswith("chocolate_"):
        layers = int(name.split("_")[1])
        shapes = [rounded(0.08, 0.08, 0.92, 0.92, 0.08, DARK_BROWN), rounded(0.12, 0.12, 0.88, 0.88, 0.06, shade(BROWN, 0.8))]
        for k in range(layers):
            y = 0.2 + k * 0.12
            shapes.append(rect(0.2, y, 0.8, y + 0.05, DARK_BROWN))
        return shapes
    if name == "generic_rock_candy":
        return [diamond(0.5, 0.5, 0.44, shade(GREY, 0.6)), diamond(0.5, 0.5, 0.38, (220, 220, 230))]
    if name.startswith("collectible_"):
        count = int(name.split("_")[1])
        return [rounded(0.1, 0.1, 0.9, 0.9, 0.1, shade(GOLD, 0.7)), rounded(0.14, 0.14, 0.86, 0.86, 0.08, GOLD)] + pips(count, DARK_BROWN)
    raise ValueError("no design for " + name)


def gingerbread(dot):
    body = [disc(0.5, 0.26, 0.16, BROWN), rounded(0.3, 0.36, 0.7, 0.88, 0.1, BROWN),
            rounded(0.14, 0.42, 0.86, 0.56, 0.07, BROWN)]
    return body + [disc(0.44, 0.24, 0.025, WHITE), disc(0.56, 0.24, 0.025, WHITE), disc(0.5, 0.56, 0.08, dot)]


def render(shapes):
    rows = []
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / SIZE
                    y = (py + (sy + 0.5) / SAMPLES) / SIZE
                    colour = (0, 0, 0, 0)
                    for shape in shapes:
                        c = shape(x, y)
                        if c is not None:
                            a = c[3] / 255
                            colour = tuple(c[k] * a + colour[k] * (1 - a) for k in range(3)) + (c[3] + colour[3] * (1 - a),)
                    acc = [acc[k] + colour[k] for k in range(4)]
            n = SAMPLES * SAMPLES
            row += bytes(int(round(acc[k] / n)) for k in range(4))
        rows.append(bytes(row))
    return b"".join(rows)


def png(pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "levels", "tiles")
    os.makedirs(out, exist_ok=True)
    for name in tile_names():
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(png(render(design(name))))
    print(f"{len(tile_names())} tiles in {out}")


if __name__ == "__main__":
    main()
