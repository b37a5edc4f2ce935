"""Level editor pictures for tiles that have no piece of their own."""

from .geometry import CANVAS, circle_pts
from .palette import P
from .svg import Svg, drop_shadow, glossy, highlight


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



def add(cat):
    cat.sprite("editor_none_tile.svg", editor_floor_svg("none"))
    cat.sprite("editor_pass_through_tile.svg", editor_floor_svg("pass_through"))
    cat.sprite("editor_random_item.svg", editor_random_svg())
    cat.tile("none_tile", "editor_none_tile.svg")
    cat.tile("pass_through_tile", "editor_pass_through_tile.svg")
    cat.tile("random_item", "editor_random_item.svg")
