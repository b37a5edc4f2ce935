"""Full-screen art: the map strips and their marker, the play background, the title and
the loading picture."""

import math

from .cookies import cookie_svg
from .geometry import num, round_corners, transform
from .palette import COLOURS, HUES, P, T, mix
from .specials import rainbow_svg
from .svg import Svg, drop_shadow, highlight, part, sparkle
from .treats import c_cupcake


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
                # Whole hills only: one cut by the strip's edge shows as a straight seam.
                cy = min(max(cy, ry + 8), h - ry - 8)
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


def loading_background_svg():
    """Behind the loading jar, whose centre sits 560 px from the top: the rays alone."""
    svg = Svg(720, 1280)
    warm_rays(svg, 560)
    return svg


def loading_svg():
    """The cookie jar full of the game's cookies, on nothing: its backdrop covers the window apart."""
    w, h = 720, 1280
    svg = Svg(w, h)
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


def ad_house_svg():
    """The house interstitial: a shop window with a cake stand of the game's cookies."""
    w, h = 640, 720
    svg = Svg(w, h)
    svg.rect(0, 0, w, h, 40, svg.lin([(0, "#fff4e0"), (100, "#ffd9b8")]), P["pink_line"], 8)
    for k in range(8):
        colour = P["pink"] if k % 2 == 0 else "#ffffff"
        svg.poly([(40 + k * 70, 40), (110 + k * 70, 40), (110 + k * 70, 130), (40 + k * 70, 130)], colour)
    svg.path("M40 130 " + " ".join(f"Q{75 + k * 70} 175 {110 + k * 70} 130" for k in range(8)),
             P["pink"], P["pink_line"], 5)
    svg.ellipse(320, 560, 230, 36, "#dbeaf3", "#5d7384", 6)
    svg.rect(300, 560, 40, 110, 10, "#dbeaf3", "#5d7384", 6)
    svg.ellipse(320, 676, 120, 22, "#dbeaf3", "#5d7384", 6)
    for k, colour in enumerate(["red", "yellow", "blue", "green", "purple"]):
        svg.embed(cookie_svg(colour), 120 + k * 80, 440 - (40 if k % 2 else 0), 0.9)
    for x, y in ((110, 260), (530, 300), (470, 210)):
        sparkle(svg, x, y, 24, "#ffffff", P["pink_line"])
    return svg


def ad_video_svg():
    """The rewarded video's frame: a screen with a play mark and a heap of coins."""
    w, h = 640, 720
    svg = Svg(w, h)
    svg.rect(0, 0, w, h, 40, svg.lin([(0, "#dcf0fc"), (100, "#b4d9f2")]), "#2b5e8c", 8)
    svg.rect(70, 80, 500, 360, 30, svg.lin([(0, "#3c6f9c"), (100, "#22486b")]), "#17324c", 8)
    svg.poly([(270, 170), (270, 350), (420, 260)], "#fff4e0", "#17324c", 6)
    for k in range(5):
        cx = 200 + k * 60
        cy = 600 - (k % 2) * 40
        svg.ellipse(cx, cy, 56, 40, svg.lin([(0, "#ffe27a"), (100, "#f0a81c")]), "#a86a00", 6)
        svg.ellipse(cx, cy - 4, 32, 20, "none", "#a86a00", 4)
    return svg


def ad_banner_svg():
    """The banner strip along the bottom of the screen."""
    w, h = 720, 96
    svg = Svg(w, h)
    svg.rect(0, 0, w, h, 0, svg.lin([(0, "#b8437a"), (100, "#8c2d55")]))
    svg.rect(0, 0, w, 8, 0, "#ffffff", extra='fill-opacity="0.35"')
    for k, colour in enumerate(["orange", "green"]):
        svg.embed(cookie_svg(colour), 8 + k * 640, 12, 0.56)
    return svg


def add(cat):
    spots = map_spots()
    for k in range(1, 5):
        path = f"UI/Map/Background{k}"
        cat.sprite(f"ui_map_{k}.svg", map_strip_svg(k), path)
        # Where level buttons sit on the strip's path, in strip pixels from its top-left.
        cat.entries[path]["spots"] = spots
    cat.sprite("ui_map_marker.svg", map_marker_svg(), "UI/Map/CurrentLevelMarker")
    cat.sprite("ui_play_background.svg", play_background_svg(), "UI/PlayBackground")
    cat.sprite("ui_title.svg", title_svg(), "UI/Title")
    cat.sprite("ui_title_background.svg", title_background_svg(), "UI/TitleBackground")
    cat.sprite("ui_loading.svg", loading_svg(), "UI/Loading", "Prefabs/MapScene/Loading Image")
    cat.sprite("ui_loading_background.svg", loading_background_svg(), "UI/LoadingBackground")
    cat.sprite("ui_ad_house.svg", ad_house_svg(), "UI/Ads/House")
    cat.sprite("ui_ad_video.svg", ad_video_svg(), "UI/Ads/Video")
    cat.sprite("ui_ad_banner.svg", ad_banner_svg(), "UI/Ads/Banner")
