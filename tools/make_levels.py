#!/usr/bin/env python3
"""Writes the first levels (assets/levels/1.json …) and the debug level 999 from the text
pictures below, plus the tileset file a designer adds to a new map.

The files are Tiled maps: Tiled opens and re-saves them, and from then on Tiled is the editor.
This script only exists so the first boards and the shared tileset numbering come from one place.

Pictures, one token per cell separated by spaces:
  floor    . playable (light and dark in a checker), p pass-through, _ nothing
  pieces   . random cookie, _ nothing, B G O P R Y a cookie of that colour,
           B| column breaker, B- row breaker, B* bomb breaker, Bx X breaker,
           Bg gingerbread, ?g random gingerbread, Bk rock candy, ?k random rock candy,
           rb rainbow, m marshmallow, c1…c6 chocolate with layers, $1…$20 collectible
  waffles  0 none, 1 2 3 layers
  cages    . none, # cage

Usage: python3 tools/make_levels.py [output folder]
"""

import json
import os
import random
import sys

TILE = 64
COLOURS = ["blue", "green", "orange", "purple", "red", "yellow"]
LETTERS = "BGOPRY"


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


NAMES = tile_names()
GID = {name: index + 1 for index, name in enumerate(NAMES)}


def piece_name(token):
    if token == ".":
        return "random_item"
    if token == "rb":
        return "rainbow"
    if token == "m":
        return "marshmallow"
    if token == "?g":
        return "generic_gingerbread"
    if token == "?k":
        return "generic_rock_candy"
    if token[0] == "c" and token[1:].isdigit():
        return "chocolate_" + token[1:]
    if token[0] == "$":
        return "collectible_" + token[1:]
    colour = COLOURS[LETTERS.index(token[0])]
    suffix = {"": "", "|": "_column_breaker", "-": "_row_breaker", "*": "_bomb_breaker",
              "x": "_x_breaker", "g": "_gingerbread", "k": "_rock_candy"}[token[1:]]
    return colour + suffix


def grid(picture):
    rows = [line.split() for line in picture.strip("\n").splitlines()]
    assert rows and all(len(r) == len(rows[0]) for r in rows), picture
    return rows


def tileset_json():
    tiles = {str(i): {"image": "tiles/%s.png" % name, "imagewidth": TILE, "imageheight": TILE}
             for i, name in enumerate(NAMES)}
    return {"firstgid": 1, "name": "crumbleway", "tilewidth": TILE, "tileheight": TILE,
            "tilecount": len(NAMES), "columns": 0, "margin": 0, "spacing": 0,
            "grid": {"orientation": "orthogonal", "width": 1, "height": 1}, "tiles": tiles}


def drawn_letters(properties):
    flags = [int(v) for v in properties["cookies"].split(",")]
    return [LETTERS[k] for k, on in enumerate(flags) if on]


def fixed_pieces(floor, pieces, plants, letters, seed):
    """A tutorial level's opening: every random cell of `pieces` gets a cookie of its own, drawn
    from `letters` with the seed so that no run of three stands; `plants` ({(i, j): letter}) are
    the cookies the taught swaps need. The game's level check says whether the swaps work."""
    height, width = len(floor), len(floor[0])
    rng = random.Random(seed)
    out = [row[:] for row in pieces]
    for (i, j), letter in plants.items():
        out[i][j] = letter

    def colour(i, j):
        if not (0 <= i < height and 0 <= j < width) or floor[i][j] != ".":
            return None
        token = out[i][j]
        return token if len(token) == 1 and token in LETTERS else None

    def in_run(i, j):
        c = colour(i, j)
        for di, dj in ((0, 1), (1, 0)):
            n = 1
            for sign in (1, -1):
                k = 1
                while colour(i + sign * k * di, j + sign * k * dj) == c:
                    n += 1
                    k += 1
            if n >= 3:
                return True
        return False

    for i in range(height):
        for j in range(width):
            if floor[i][j] != "." or pieces[i][j] != "." or (i, j) in plants:
                continue
            choices = letters[:]
            rng.shuffle(choices)
            for letter in choices:
                out[i][j] = letter
                if not in_run(i, j):
                    break
            else:
                raise SystemExit("no colour fits cell (%d, %d) with seed %d" % (i, j, seed))
    return out


def level_json(level):
    floor = grid(level["floor"])
    height, width = len(floor), len(floor[0])
    pieces = grid(level.get("pieces", "\n".join(" ".join("." for _ in r) for r in floor)))
    if "plants" in level:
        pieces = fixed_pieces(floor, pieces, level["plants"], drawn_letters(level["properties"]), level["seed"])
    waffles = grid(level.get("waffles", "\n".join(" ".join("0" for _ in r) for r in floor)))
    cages = grid(level.get("cages", "\n".join(" ".join("." for _ in r) for r in floor)))
    for picture in (pieces, waffles, cages):
        assert len(picture) == height and len(picture[0]) == width, level["number"]

    tile_data, piece_data, waffle_data, cage_data = [], [], [], []
    for i in range(height):
        for j in range(width):
            f = floor[i][j]
            if f == ".":
                tile_data.append(GID["light_tile" if (i + j) % 2 == 0 else "dark_tile"])
            elif f == "p":
                tile_data.append(GID["pass_through_tile"])
            else:
                tile_data.append(0)
            playable = f == "."
            p = pieces[i][j]
            piece_data.append(GID[piece_name(p)] if playable and p != "_" else 0)
            w = int(waffles[i][j])
            waffle_data.append(GID["waffle_%d" % w] if playable and w else 0)
            cage_data.append(GID["cage_1"] if playable and cages[i][j] == "#" else 0)

    def layer(layer_id, name, data):
        return {"id": layer_id, "name": name, "type": "tilelayer", "x": 0, "y": 0,
                "width": width, "height": height, "visible": True, "opacity": 1, "data": data}

    properties = {key: str(value) for key, value in level["properties"].items()}
    return {
        "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
        "renderorder": "right-down", "infinite": False, "width": width, "height": height,
        "tilewidth": TILE, "tileheight": TILE, "nextlayerid": 5, "nextobjectid": 1,
        "layers": [layer(1, "tile_layer", tile_data), layer(2, "waffle_layer", waffle_data),
                   layer(3, "item_layer", piece_data), layer(4, "cage_layer", cage_data)],
        "tilesets": [tileset_json()],
        "properties": properties,
        "propertytypes": {key: "string" for key in properties},
    }


def dump(document, width):
    """JSON with each layer's data written one board row per line."""
    text = json.dumps(document, indent=1)
    for layer in document["layers"]:
        flat = json.dumps(layer["data"], indent=1)
        data = layer["data"]
        rows = [", ".join("%2d" % v for v in data[k:k + width]) for k in range(0, len(data), width)]
        text = text.replace(flat.replace("\n", "\n   "), "[\n    " + ",\n    ".join(rows) + "\n   ]", 1)
    return text + "\n"


def props(moves, targets, stars, cake, text, cookies="1,1,1,1,1,0", weights="1,1,1,1,1,1", **extra):
    p = {"cookies": cookies, "cookies_weight": weights, "moves": moves}
    for k in range(4):
        p["target_%d" % (k + 1)] = targets[k] if k < len(targets) else ""
    p.update({"score_1_star": stars[0], "score_2_star": stars[1], "score_3_star": stars[2],
              "cake": cake, "target_text": text})
    p.update(extra)
    return p


FULL9 = "\n".join([". " * 9] * 9)

LEVELS = [
    dict(number=1,
         floor=FULL9,
         # Swapping (0,5) down finishes the red row on (0,3)-(0,5).
         plants={(0, 3): "R", (0, 4): "R", (0, 5): "B", (1, 5): "R"}, seed=1,
         properties=props(20, ["2,12,1", "2,12,5"], (800, 1500, 2200), 1,
                          "Collect 12 blue and 12 red cookies", cookies="1,1,1,1,1,0")),
    dict(number=2,
         floor="""
_ . . . . . _
. . . . . . .
. . . . . . .
. . . . . . .
. . . . . . .
. . . . . . .
. . . . . . .
_ . . . . . _
""",
         # (1,3) down finishes the orange row on (1,1)-(1,3); then (2,5) down the green one on row 3.
         plants={(1, 1): "O", (1, 2): "O", (1, 3): "B", (2, 3): "O",
                 (3, 3): "G", (3, 4): "G", (3, 5): "P", (2, 5): "G"}, seed=1,
         properties=props(22, ["2,20,3", "6,2"], (1000, 1800, 2600), 2,
                          "Collect 20 orange cookies and set off 2 striped cookies",
                          cookies="1,1,1,1,1,0", weights="1,1,2,1,1,1")),
    dict(number=3,
         floor="\n".join([". " * 8] * 8),
         # Four rows finished by swaps down: row 2 on the right, row 5 on the right, row 2 on the
         # left, then row 4 on the left with the cookie the third swap left at (3,2).
         plants={(2, 4): "B", (2, 5): "B", (2, 6): "G", (1, 6): "B",
                 (5, 4): "O", (5, 5): "O", (5, 6): "P", (4, 6): "O",
                 (2, 0): "R", (2, 1): "R", (2, 2): "P", (3, 2): "R",
                 (4, 0): "P", (4, 1): "P", (4, 2): "G"}, seed=3,
         waffles="""
0 0 0 0 0 0 0 0
0 1 1 1 1 1 1 0
0 1 2 2 2 2 1 0
0 1 2 0 0 2 1 0
0 1 2 0 0 2 1 0
0 1 2 2 2 2 1 0
0 1 1 1 1 1 1 0
0 0 0 0 0 0 0 0
""",
         properties=props(25, ["4,44"], (1200, 2100, 3000), 3,
                          "Clear every waffle layer", cookies="1,1,1,1,1,0")),
    dict(number=4,
         floor=FULL9,
         pieces="""
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
m m . . . . . m m
m m m . . . m m m
m m m m . m m m m
""",
         # Column 0 finished on (3,0)-(5,0) beside the left mound, then column 8 beside the right one.
         plants={(3, 0): "G", (5, 0): "G", (4, 1): "G", (4, 0): "B",
                 (3, 8): "O", (4, 8): "O", (5, 7): "O", (5, 8): "P"}, seed=2,
         properties=props(24, ["3,20", "2,15,2"], (1300, 2300, 3200), 4,
                          "Break 20 marshmallows and collect 15 green cookies",
                          cookies="1,1,1,1,1,0", marshmallow_more_than_target=0)),
    dict(number=5,
         floor="""
_ _ . . . . . _ _
_ . . . . . . . _
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
_ . . . . . . . _
_ _ . . . . . _ _
""",
         cages="""
. . . . . . . . .
. . . . . . . . .
. . # . . . # . .
. . # # . # # . .
. . . # # # . . .
. . # # . # # . .
. . # . . . # . .
. . . . . . . . .
. . . . . . . . .
""",
         # Row 4 finished through the two caged reds at (4,4) and (4,5).
         plants={(4, 4): "R", (4, 5): "R", (4, 7): "R", (4, 6): "B"}, seed=1,
         properties=props(23, ["9,15"], (1200, 2200, 3100), 5,
                          "Break all 15 cages", cookies="1,1,1,1,1,0")),
    dict(number=6,
         floor=FULL9,
         pieces="""
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . c1 c1 c1 . . .
. . c2 c2 c2 c2 c2 . .
. c2 c2 c3 c3 c3 c2 c2 .
c1 c2 c3 c3 c3 c3 c3 c2 c1
""",
         # Column 0 finished on (5,0)-(7,0), beside the chocolate.
         plants={(6, 0): "B", (7, 0): "B", (5, 1): "B", (5, 0): "O"}, seed=2,
         properties=props(26, ["12,51"], (1500, 2600, 3600), 6,
                          "Crack every layer of chocolate", cookies="1,1,1,1,1,0")),
    dict(number=7,
         floor="""
. . . . . . . .
. . . . . . . .
. . . . . . . .
. . . . . . . .
. . . . . . . .
. . . . . . . .
. . . . . . . .
. . . . . . . .
. . . . . . . .
""",
         pieces="""
. $1 . . . . $2 .
. . . . . . . .
. . . . . . . .
. . . . . . . .
. . . . . . . .
. . . . . . . .
. . . . . . . .
. . . . . . . .
. . . . . . . .
""",
         # The first level with treats to bring down: the baskets stand under the columns the
         # treats come in by. With two treats at most on the board, and each of the six needing a
         # sideways swap that also makes a run, the level was next to never won.
         properties=props(28, ["5,3,1", "5,3,2"], (1100, 2000, 2900), 7,
                          "Bring 3 cupcakes and 3 doughnuts down to the baskets",
                          cookies="1,1,1,1,1,0",
                          collectible_collect_marker="1,2,5,6",
                          collectible_generate_marker="1,2,5,6",
                          collectible_max_on_board=2)),
    dict(number=8,
         floor=FULL9,
         pieces="""
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
Bk . . . . . . . Ok
Bk Gk . . . . . Pk Ok
. . . . . . . . .
. . . . B* . . . .
. . Rk ?k . ?k Rk . .
. . Rk ?k . ?k Rk . .
""",
         properties=props(26, ["13,14", "7,3"], (1500, 2600, 3700), 8,
                          "Shatter 14 rock candies and set off 3 bomb cookies")),
    dict(number=9,
         floor=FULL9,
         pieces="""
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. ?g . . . . . ?g .
""",
         waffles="""
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
1 1 1 0 0 0 1 1 1
1 2 1 0 0 0 1 2 1
1 1 1 0 0 0 1 1 1
""",
         properties=props(27, ["11,6", "4,20"], (1600, 2800, 3900), 9,
                          "Catch 6 gingerbread before they climb away and clear the waffles",
                          gingerbread="1,0,1,0,1,0", gingerbread_weight="1,0,1,0,1,0",
                          gingerbread_max_on_board=2, gingerbread_generate_marker="1,4,7")),
    dict(number=10,
         floor="""
. . . . . . . . .
. . . . p . . . .
. . . . p . . . .
. . . . . . . . .
_ . . . . . . . _
. . . . . . . . .
. . . . . . . . .
. . . . p . . . .
. . . . . . . . .
""",
         pieces="""
. . . . . . . . .
. . . . _ . . . .
. . . . _ . . . .
. . m m c2 m m . .
_ . . . rb . . . _
. . m m c2 m m . .
. . . . . . . . .
. . . . _ . . . .
. . . . . . . . .
""",
         waffles="""
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
2 2 2 2 0 2 2 2 2
2 2 2 2 0 2 2 2 2
2 2 2 2 2 2 2 2 2
""",
         cages="""
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . # . # . . .
. . . . . . . . .
. . . # . # . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
""",
         # Five colours: with a sixth, crossings that make X cookies came too seldom to set off
         # two, and too few runs reached the waffles in the bottom rows.
         properties=props(28, ["10,1", "8,2", "4,50", "9,4"], (1800, 3100, 4400), 10,
                          "Set off the rainbow and 2 X cookies, clear the waffles and break the cages",
                          cookies="1,1,1,1,1,0")),
    dict(number=999,
         floor="""
. . . . . . . . .
. . . . . . . . .
. . . . p . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
""",
         pieces="""
B| G- O* Px rb R Y . $1
. . . . . . . . .
m m . c1 _ c3 . . .
. Bk ?k . . . Yg ?g .
. . . . . . . . .
B G B O P R Y B- .
. . . . . . . . .
. . . . . . . . .
. . $2 . . . . . .
""",
         waffles="""
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
1 1 2 2 3 3 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
1 2 3 0 0 0 3 2 1
0 0 0 0 0 0 0 0 0
""",
         cages="""
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. # # . . . . . #
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
""",
         properties=props(50, ["2,10,1", "5,2,1", "11,2", "9,3"], (1000, 2000, 3000), 1,
                          "Debug level: every layer, obstacle and special",
                          cookies="1,1,1,1,1,1", weights="3,1,1,1,1,1",
                          gingerbread="0,0,0,0,1,1", gingerbread_weight="0,0,0,0,1,2",
                          gingerbread_max_on_board=2, gingerbread_generate_marker="6,7",
                          collectible_collect_marker="0,8", collectible_collect_node_marker="76",
                          collectible_generate_marker="", collectible_max_on_board=2,
                          marshmallow_more_than_target=1)),
]


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "levels")
    os.makedirs(out, exist_ok=True)
    for level in LEVELS:
        document = level_json(level)
        with open(os.path.join(out, "%d.json" % level["number"]), "w") as f:
            f.write(dump(document, document["width"]))
    tileset = dict(tileset_json(), type="tileset", version="1.8", tiledversion="1.8.2")
    del tileset["firstgid"]
    with open(os.path.join(out, "tileset.json"), "w") as f:
        f.write(json.dumps(tileset, indent=1) + "\n")
    print("%d levels and the tileset in %s" % (len(LEVELS), out))


if __name__ == "__main__":
    main()
