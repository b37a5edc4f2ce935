"""Screen furniture: level buttons, popup panels and buttons, icons, the header and the
booster bar."""

import math

from .cookies import shape_pts
from .geometry import band_pts, circle_pts, d_poly, rect_pts, round_corners, star_pts, transform
from .palette import P, T, mix
from .specials import rainbow_svg, target_icon_svg
from .svg import LINE, Svg, drop_shadow, glossy, highlight, part, sparkle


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


# Button tones: the light step is the base lifted towards white.
RED = (mix(P["red_btn"], "#ffffff", 0.45), P["red_btn"], P["red_btn_dark"], P["red_btn_line"])
GREEN = (mix(P["green_btn"], "#ffffff", 0.45), P["green_btn"], P["green_btn_dark"], P["green_btn_line"])
BLUE = (mix(P["blue_btn"], "#ffffff", 0.45), P["blue_btn"], P["blue_btn_dark"], P["blue_btn_line"])


def button_svg(colour, w=300, h=104):
    tone = {"green": GREEN, "red": RED, "blue": BLUE}[colour]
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
    return svg


def header_box_svg():
    # Drawn on its own, at its own proportions, so a wide band stretches only the plain chocolate.
    svg = Svg(200, 150)
    svg.rect(4, 4, 192, 142, 30, P["choc_dark"], P["choc_line"], 3)
    svg.rect(14, 10, 172, 34, 16, "#ffffff", extra='fill-opacity="0.12"')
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


def booster_bar_svg(tall=False):
    w, h = (160, 720) if tall else (720, 160)
    svg = Svg(w, h)
    svg.rect(8, 8, w - 16, h - 16, 40, svg.lin([(0, P["choc_light"]), (100, P["choc"])]), P["choc_line"], 4)
    if tall:
        svg.rect(16, 24, 24, h - 48, 12, "#ffffff", extra='fill-opacity="0.12"')
    else:
        svg.rect(24, 16, w - 48, 24, 12, "#ffffff", extra='fill-opacity="0.12"')
    return svg


def map_bar_svg():
    """The band behind the map's counters: plain chocolate, so any window's width may stretch it."""
    w, h = 720, 120
    svg = Svg(w, h)
    svg.rect(0, 0, w, h - 8, 0, svg.lin([(0, P["choc_light"]), (100, P["choc"])]))
    svg.rect(0, h - 10, w, 10, 0, P["choc_line"])
    svg.rect(0, 8, w, 14, 0, "#ffffff", extra='fill-opacity="0.10"')
    return svg


def booster_armed_svg():
    """The armed booster's ring: a warm glow round the button and a bright gold rim on it."""
    svg = Svg(132)
    svg.circle(66, 64, 65, svg.rad([(0, P["gold_light"], 0.0), (74, P["gold_light"], 0.0), (86, P["gold_light"], 0.9),
                                    (100, P["gold_light"], 0.0)]))
    svg.circle(66, 64, 57, "none", P["gold_line"], 9)
    svg.circle(66, 64, 57, "none", P["gold"], 6)
    svg.circle(66, 64, 57, "none", P["gold_light"], 2)
    for (x, y, r) in ((22, 20, 11), (112, 26, 8), (114, 104, 10)):
        sparkle(svg, x, y, r, "#ffffff", P["gold_line"])
    return svg


def booster_locked_svg():
    """A slot whose booster comes at a later level: the button in grey."""
    svg = Svg(132)
    drop_shadow(svg, 66, 124, 50, 8, 0.3)
    svg.circle(66, 64, 60, svg.lin([(0, P["grey_light"]), (100, P["grey"])]), P["grey_line"], 4)
    svg.circle(66, 64, 48, svg.rad([(0, "#f4f4f6"), (100, P["grey_light"])], cx=40, cy=35, r=70), P["grey_dark"], 3)
    return svg


def add(cat):
    for status, name in (("opened", "Opened"), ("current", "Current"), ("locked", "Locked")):
        cat.sprite(f"ui_level_{status}.svg", level_button_svg(status), f"UI/Map/LevelButton{name}")
    cat.sprite("ui_header.svg", header_svg(), "UI/Header/Strip")
    cat.sprite("ui_header_box.svg", header_box_svg(), "UI/Header/Box")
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
    cat.sprite("ui_booster_bar.svg", booster_bar_svg(), "UI/Booster/Bar")
    cat.sprite("ui_booster_bar_tall.svg", booster_bar_svg(True), "UI/Booster/BarTall")
    cat.sprite("ui_booster_armed.svg", booster_armed_svg(), "UI/Booster/Armed")
    cat.sprite("ui_map_bar.svg", map_bar_svg(), "UI/Map/TopBar")
    cat.sprite("ui_booster_locked.svg", booster_locked_svg(), "UI/Booster/Locked")
