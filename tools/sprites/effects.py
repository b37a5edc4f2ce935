"""Particles, drawn in white and greys so each effect's colours tint them, and the effect
set-ups that use them."""

from .geometry import round_corners, star_pts
from .palette import COLOURS, HUES, P
from .svg import Svg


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


def fx_booster_active_svg():
    """A glowing gold frame round one cell over a faint wash, so the picked piece reads at a glance."""
    svg = Svg(128)
    svg.rect(6, 6, 116, 116, 24, svg.rad([(0, P["gold_light"], 0.05), (70, P["gold_light"], 0.2),
                                          (100, P["gold"], 0.45)]))
    svg.rect(3, 3, 122, 122, 27, "none", P["gold_light"], 6, 'stroke-opacity="0.5"')
    svg.rect(8, 8, 112, 112, 22, "none", P["gold_line"], 11)
    svg.rect(8, 8, 112, 112, 22, "none", P["gold"], 7)
    svg.rect(8, 8, 112, 112, 22, "none", P["gold_light"], 2)
    for (x, y, r) in ((13, 13, 12), (115, 115, 9)):
        svg.poly(star_pts(x, y, r, r * 0.28, 4), "#ffffff", P["gold_line"], 1.5)
    return svg


def add(cat):
    particles = {"fx_crumb.svg": fx_crumb_svg(), "fx_sparkle.svg": fx_sparkle_svg(), "fx_glow.svg": fx_glow_svg(),
                 "fx_ring.svg": fx_ring_svg(), "fx_beam.svg": fx_beam_svg(), "fx_beam_wide.svg": fx_beam_svg(True),
                 "fx_puff.svg": fx_puff_svg(), "fx_shard.svg": fx_shard_svg(), "fx_star.svg": fx_star_svg()}
    for file, svg in particles.items():
        cat.sprite(file, svg)

    def fx(path, sprite, colors, count, lifetime, speed, size, gravity, shape, flash=None):
        cat.effect(path, sprite=sprite, colors=list(colors), count=count, lifetime=lifetime,
                   speed=list(speed), size=list(size), gravity=gravity, shape=shape,
                   **({"flash": flash} if flash else {}))

    # One particle that grows (or shrinks) from the first size to the second while it fades: the
    # pop that says where a piece went, in cell units (0.95 is one cell). It must end before the
    # effect's shortest-lived particle, which hides the effect.
    def flash(sprite, colour, start, end, lifetime):
        return {"sprite": sprite, "colors": [colour], "size": [start, end], "lifetime": lifetime}

    for k, colour in enumerate(COLOURS, 1):
        h = HUES[colour]
        word = colour.capitalize()
        fx(f"Effects/Cookie Explosion ({word})", "fx_crumb.svg", (h["light"], h["base"], h["dark"]),
           8, 0.5, (1.8, 3.4), (0.22, 0.38), 6.0, "burst", flash("fx_glow.svg", h["base"], 0.6, 1.4, 0.3))
        fx(f"Effects/Explosion ({word})", "fx_sparkle.svg", (h["glow"], h["light"], h["base"], "#ffffff"),
           26, 0.6, (2.5, 5.5), (0.2, 0.4), 2.0, "burst", flash("fx_glow.svg", h["light"], 0.8, 3.0, 0.4))
        fx(f"Effects/Striped ({word})", "fx_sparkle.svg", ("#ffffff", h["light"], h["base"]),
           16, 0.5, (1.0, 3.0), (0.16, 0.3), 0.0, "burst", flash("fx_glow.svg", h["base"], 1.1, 0.4, 0.3))
        fx(f"StripeAnim/StripeAnim{k}", "fx_beam.svg", ("#ffffff", h["light"], h["base"]),
           12, 0.35, (9.0, 14.0), (0.3, 0.5), 0.0, "stripe_column")
        fx(f"StripeAnim/BigStripeAnim{k}", "fx_beam_wide.svg", ("#ffffff", h["light"], h["base"]),
           24, 0.45, (9.0, 14.0), (0.6, 1.0), 0.0, "stripe_column")
    fx("Effects/Rainbow", "fx_star.svg", [HUES[c]["base"] for c in COLOURS], 30, 0.8, (2.0, 5.0),
       (0.18, 0.34), 1.5, "burst", flash("fx_ring.svg", HUES["purple"]["base"], 0.5, 2.4, 0.45))
    fx("Effects/Moves Ring", "fx_sparkle.svg", (P["gold_light"], "#ffffff", P["gold"]), 18, 0.5, (1.5, 2.2),
       (0.1, 0.2), 0.0, "ring")
    fx("Effects/Marshmallow Explosion", "fx_puff.svg", ("#ffffff", P["mallow"], P["mallow_dark"]), 12, 0.55,
       (1.0, 2.5), (0.22, 0.4), -0.5, "burst", flash("fx_glow.svg", "#ffffff", 0.9, 1.4, 0.3))
    fx("Effects/Chocolate Explosion", "fx_shard.svg", (P["choc_light"], P["choc"], P["choc_dark"]), 12, 0.5,
       (1.5, 3.5), (0.2, 0.34), 7.0, "burst", flash("fx_glow.svg", P["choc_light"], 0.6, 1.3, 0.3))
    # The oven's pick stays marked until the trade, so it is a frame rather than a burst.
    cat.sprite("fx_booster_active.svg", fx_booster_active_svg(), "Effects/Booster Active")
    fx("Effects/StarExplode", "fx_star.svg", (P["gold_light"], P["gold"], "#ffffff"), 20, 0.7, (2.0, 4.5),
       (0.12, 0.28), 4.0, "burst")
