#!/usr/bin/env python3
"""Writes every level (assets/levels/1.json ...) from the design table, the debug level 999 and the
tileset a designer adds to a new map; with --check, checks the files (and a bot report) against
the table instead of writing anything.

The curve lives in one place, tools/levels/design.csv, one row per level:
  level       the level's number
  band        the greedy bot's pass rate the level is meant to have, "name low-high" in per cent
  introduces  what the level brings that no level before it had (empty for a plain level)
  board       boards of tools/levels/boards.txt laid over each other, joined by "+": the first one
              gives the floor, the others add their pieces, waffles and cages over it. A name ending
              in ".json" is a Tiled map taken as it is: its layers and properties stay as drawn, and
              every column filled in here is checked against it.
  size        columns x rows
  colours     the cookie colours drawn, as letters: B G O P R Y
  moves       moves given; tools/calibrate_levels.py sets them from the bot's games
  targets     up to four, apart by spaces: cookie:R:20 (20 red cookies), collect:2:3 (3 of treat 2),
              and marshmallow, waffle, stripe, bomb, x, cage, rainbow, gingerbread, chocolate or rock
              with an amount, where "all" is what the board starts with (waffle and chocolate count
              their layers)
  obstacles   what stands on the board at the start, checked against it: waffle, cage, marshmallow,
              chocolate, rock, gingerbread, collectible, special
  options     key=value, apart by spaces: weights=1,1,2,1,1,1 (six cookie weights), exits=1,4
              (columns whose bottom cell takes treats), exit_cells=40 (further cells by number),
              makes=1,4 (columns treats come in by), max_collectibles=2, gingerbread=BOR (colours
              made), ginger_columns=1,4,7, max_gingerbread=2, more_marshmallow=1, cake=3
  stars       the scores of one, two and three stars, "s1/s2/s3"; set by the calibration
  text        the goal the level popup shows; empty, it is written from the targets

Boards (tools/levels/boards.txt) are text pictures, one token per cell, apart by spaces:
  floor    . playable (light and dark in a checker), p pass-through, _ nothing
  pieces   . random cookie (in an overlay: leave the cell as it is), _ nothing,
           B G O P R Y a cookie of that colour, B| column breaker, B- row breaker, B* bomb breaker,
           Bx X breaker, Bg gingerbread, ?g random gingerbread, Bk rock candy, ?k random rock candy,
           rb rainbow, m marshmallow, c1...c6 chocolate with layers, $1...$20 treats
  waffles  0 none, 1 2 3 layers
  cages    . none, # cage
  notes    lines starting with ";"
  plants   i,j=R ...: cookies a tutorial's taught swaps need; with them every random cell gets a
           fixed cookie drawn with `seed` so that no run of three stands

Usage: make_levels.py [--check [--report REPORT.csv]] [--levels-dir DIR]
"""

import argparse
import csv
import json
import os
import random
import re
import sys

TILE = 64
COLOURS = ["blue", "green", "orange", "purple", "red", "yellow"]
LETTERS = "BGOPRY"
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
DESIGN = os.path.join(HERE, "levels", "design.csv")
BOARDS = os.path.join(HERE, "levels", "boards.txt")
LEVELS_DIR = os.path.join(ROOT, "assets", "levels")
COLUMNS = ["level", "band", "introduces", "board", "size", "colours", "moves", "targets", "obstacles", "options",
           "stars", "text"]

TARGET_KINDS = {"cookie": 2, "marshmallow": 3, "waffle": 4, "collect": 5, "stripe": 6, "bomb": 7, "x": 8,
                "cage": 9, "rainbow": 10, "gingerbread": 11, "chocolate": 12, "rock": 13}
KIND_OF_TYPE = {number: kind for kind, number in TARGET_KINDS.items()}
OBSTACLES = ["waffle", "cage", "marshmallow", "chocolate", "rock", "gingerbread", "collectible", "special"]
OPTIONS = ["weights", "exits", "exit_cells", "makes", "max_collectibles", "gingerbread", "ginger_columns",
           "max_gingerbread", "more_marshmallow", "cake"]
TREATS = [("cupcake", "cupcakes"), ("doughnut", "doughnuts"), ("croissant", "croissants"),
          ("cherry pair", "cherry pairs"), ("macaron", "macarons"), ("cake slice", "cake slices"),
          ("pretzel", "pretzels"), ("candy cane", "candy canes"), ("lollipop", "lollipops"),
          ("ice cream", "ice creams"), ("strawberry", "strawberries"), ("cinnamon roll", "cinnamon rolls"),
          ("pancake stack", "pancake stacks"), ("pie", "pies"), ("loaf", "loaves"), ("pudding", "puddings"),
          ("honey jar", "honey jars"), ("milk bottle", "milk bottles"), ("ice lolly", "ice lollies"),
          ("teacup", "teacups")]
CAKES = 10


class DesignError(Exception):
    """A fault in the table, a board or a level file, said in the designer's words."""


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
    if token[0] == "c" and token[1:].isdigit() and 1 <= int(token[1:]) <= 6:
        return "chocolate_" + token[1:]
    if token[0] == "$" and token[1:].isdigit() and 1 <= int(token[1:]) <= 20:
        return "collectible_" + token[1:]
    suffixes = {"": "", "|": "_column_breaker", "-": "_row_breaker", "*": "_bomb_breaker",
                "x": "_x_breaker", "g": "_gingerbread", "k": "_rock_candy"}
    if token[0] not in LETTERS or token[1:] not in suffixes:
        raise DesignError("unknown piece \"%s\"" % token)
    return COLOURS[LETTERS.index(token[0])] + suffixes[token[1:]]


def tileset_json():
    tiles = {str(i): {"image": "tiles/%s.png" % name, "imagewidth": TILE, "imageheight": TILE}
             for i, name in enumerate(NAMES)}
    return {"firstgid": 1, "name": "crumbleway", "tilewidth": TILE, "tileheight": TILE,
            "tilecount": len(NAMES), "columns": 0, "margin": 0, "spacing": 0,
            "grid": {"orientation": "orthogonal", "width": 1, "height": 1}, "tiles": tiles}


# Boards

class Board:
    """A named picture: some of floor, pieces, waffles, cages, plants and seed."""

    def __init__(self, name):
        self.name = name
        self.layers = {}
        self.plants = {}
        self.seed = None

    def size(self):
        for layer in self.layers.values():
            return len(layer[0]), len(layer)
        return None


def grid(lines, what):
    rows = [line.split() for line in lines if line.strip()]
    if not rows or any(len(r) != len(rows[0]) for r in rows):
        raise DesignError("%s: its rows are not all as long" % what)
    return rows


def read_boards(path=BOARDS):
    boards = {}
    board = section = None
    lines = []

    def close():
        if board is not None and section in ("floor", "pieces", "waffles", "cages"):
            board.layers[section] = grid(lines, "board %s, %s" % (board.name, section))

    with open(path) as handle:
        for number, raw in enumerate(handle, 1):
            # "#" is a cage, so notes start with ";".
            if raw.lstrip().startswith(";"):
                continue
            line = raw.rstrip("\n")
            if line.startswith("== "):
                close()
                name = line[3:].strip()
                if name in boards:
                    raise DesignError("%s:%d: board %s is drawn twice" % (path, number, name))
                board = boards[name] = Board(name)
                section, lines = None, []
                continue
            match = re.match(r"^(floor|pieces|waffles|cages|plants|seed):\s*(.*)$", line)
            if match:
                close()
                section, lines = match.group(1), []
                rest = match.group(2).strip()
                if board is None:
                    raise DesignError("%s:%d: a section before the first board" % (path, number))
                if section == "plants":
                    for plant in rest.split():
                        where, letter = plant.split("=")
                        i, j = (int(v) for v in where.split(","))
                        board.plants[(i, j)] = letter
                elif section == "seed":
                    board.seed = int(rest)
                continue
            if line.strip():
                if board is None or section is None:
                    raise DesignError("%s:%d: a picture line outside a board's section" % (path, number))
                lines.append(line)
        close()
    for board in boards.values():
        sizes = {(len(layer[0]), len(layer)) for layer in board.layers.values()}
        if len(sizes) > 1:
            raise DesignError("board %s: its pictures differ in size" % board.name)
    return boards


def compose(layering, boards, colours):
    """The cells of a row's board: floor, pieces, waffles and cages, each a list of rows."""
    names = layering.split("+")
    parts = []
    for name in names:
        if name not in boards:
            raise DesignError("board %s is not drawn in %s" % (name, os.path.relpath(BOARDS, ROOT)))
        parts.append(boards[name])
    if "floor" not in parts[0].layers:
        raise DesignError("board %s has no floor to start from" % names[0])
    floor = parts[0].layers["floor"]
    height, width = len(floor), len(floor[0])
    pieces = [["."] * width for _ in range(height)]
    waffles = [["0"] * width for _ in range(height)]
    cages = [["."] * width for _ in range(height)]
    plants, seed = {}, None
    for part in parts:
        if part.size() != (width, height):
            raise DesignError("board %s is %dx%d, not %dx%d like %s" % ((part.name,) + part.size() + (width, height, names[0])))
        for key, target, blank in (("pieces", pieces, "."), ("waffles", waffles, "0"), ("cages", cages, ".")):
            layer = part.layers.get(key)
            if layer is None:
                continue
            for i in range(height):
                for j in range(width):
                    if layer[i][j] != blank:
                        target[i][j] = layer[i][j]
        plants.update(part.plants)
        if part.seed is not None:
            seed = part.seed
    if plants:
        if seed is None:
            raise DesignError("board %s plants cookies but gives no seed" % layering)
        pieces = fixed_pieces(floor, pieces, plants, colours, seed)
    return floor, pieces, waffles, cages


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
            choices = list(letters)
            rng.shuffle(choices)
            for letter in choices:
                out[i][j] = letter
                if not in_run(i, j):
                    break
            else:
                raise DesignError("no colour fits cell (%d, %d) with seed %d" % (i, j, seed))
    return out


def layer_data(floor, pieces, waffles, cages):
    height, width = len(floor), len(floor[0])
    tile_data, piece_data, waffle_data, cage_data = [], [], [], []
    for i in range(height):
        for j in range(width):
            f = floor[i][j]
            if f == ".":
                tile_data.append(GID["light_tile" if (i + j) % 2 == 0 else "dark_tile"])
            elif f == "p":
                tile_data.append(GID["pass_through_tile"])
            elif f == "_":
                tile_data.append(0)
            else:
                raise DesignError("unknown floor \"%s\" at (%d, %d)" % (f, i, j))
            playable = f == "."
            p = pieces[i][j]
            piece_data.append(GID[piece_name(p)] if playable and p != "_" else 0)
            w = waffles[i][j]
            if w not in "0123":
                raise DesignError("unknown waffle \"%s\" at (%d, %d)" % (w, i, j))
            waffle_data.append(GID["waffle_%s" % w] if playable and w != "0" else 0)
            if cages[i][j] not in ".#":
                raise DesignError("unknown cage \"%s\" at (%d, %d)" % (cages[i][j], i, j))
            cage_data.append(GID["cage_1"] if playable and cages[i][j] == "#" else 0)
    return tile_data, waffle_data, piece_data, cage_data


def map_json(width, height, layers, properties):
    def layer(layer_id, name, data):
        return {"id": layer_id, "name": name, "type": "tilelayer", "x": 0, "y": 0,
                "width": width, "height": height, "visible": True, "opacity": 1, "data": data}

    names = ["tile_layer", "waffle_layer", "item_layer", "cage_layer"]
    properties = {key: str(value) for key, value in properties.items()}
    return {
        "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
        "renderorder": "right-down", "infinite": False, "width": width, "height": height,
        "tilewidth": TILE, "tileheight": TILE, "nextlayerid": 5, "nextobjectid": 1,
        "layers": [layer(k + 1, names[k], layers[k]) for k in range(4)],
        "tilesets": [tileset_json()],
        "properties": properties,
        "propertytypes": {key: "string" for key in properties},
    }


def dump(document):
    """JSON with each layer's data written one board row per line."""
    width = document["width"]
    text = json.dumps(document, indent=1)
    for layer in document["layers"]:
        flat = json.dumps(layer["data"], indent=1)
        data = layer["data"]
        rows = [", ".join("%2d" % v for v in data[k:k + width]) for k in range(0, len(data), width)]
        text = text.replace(flat.replace("\n", "\n   "), "[\n    " + ",\n    ".join(rows) + "\n   ]", 1)
    return text + "\n"


# What a level file holds, read back

def names_of(document):
    """Tile id → tile name of a map's first tileset, in either form Tiled writes."""
    tiles = document["tilesets"][0]["tiles"]
    items = tiles.items() if isinstance(tiles, dict) else ((str(t["id"]), t) for t in tiles)
    return {int(k): v["image"].rsplit("/", 1)[-1].split(".", 1)[0] for k, v in items}


def properties_of(document):
    props = document.get("properties", {})
    if isinstance(props, list):
        props = {p["name"]: p["value"] for p in props}
    return {k: str(v) for k, v in props.items()}


def cells_of(document):
    """Each layer's tile names, row-major, "" for an empty entry."""
    names = names_of(document)
    out = {}
    for layer in document["layers"]:
        if layer.get("name") in ("tile_layer", "waffle_layer", "item_layer", "cage_layer"):
            out[layer["name"]] = [names.get((v & 0x1FFFFFFF) - 1, "?") if v & 0x1FFFFFFF else "" for v in layer["data"]]
    return out


def board_facts(document):
    """What the start of a level holds: counts and the kinds of obstacle on it."""
    cells = cells_of(document)
    floor, items = cells["tile_layer"], cells["item_layer"]
    facts = {"waffle": 0, "cage": 0, "marshmallow": 0, "chocolate": 0, "rock": 0, "gingerbread": 0,
             "collectible": 0, "special": 0}
    for k, tile in enumerate(floor):
        if tile not in ("light_tile", "dark_tile"):
            continue
        waffle = cells["waffle_layer"][k]
        if waffle.startswith("waffle_"):
            facts["waffle"] += int(waffle[-1])
        if cells["cage_layer"][k] == "cage_1":
            facts["cage"] += 1
        item = items[k]
        if item == "marshmallow":
            facts["marshmallow"] += 1
        elif item.startswith("chocolate_"):
            facts["chocolate"] += int(item[-1])
        elif item.endswith("rock_candy"):
            facts["rock"] += 1
        elif item.endswith("gingerbread"):
            facts["gingerbread"] += 1
        elif item.startswith("collectible_"):
            facts["collectible"] += 1
        elif item == "rainbow" or item.endswith("_breaker"):
            facts["special"] += 1
    return facts


def unfed_cells(document):
    """Cells that hold pieces but that no falling piece can ever reach again once theirs has left:
    nothing is made above them (a cell with no floor is in the way) and no neighbour above feeds
    them from the side, so they would stay empty for the rest of the level."""
    width, height = document["width"], document["height"]
    floor = cells_of(document)["tile_layer"]

    def storable(i, j):
        return 0 <= i < height and 0 <= j < width and floor[i * width + j] in ("light_tile", "dark_tile")

    def passable(i, j):
        return storable(i, j) or (0 <= i < height and 0 <= j < width and floor[i * width + j] == "pass_through_tile")

    fed = {}

    def feeds(i, j):
        """A piece can come into (i, j): made at the top of its column, or slid in from above."""
        if (i, j) in fed:
            return fed[(i, j)]
        fed[(i, j)] = False
        made = all(passable(k, j) for k in range(i))
        side = any(storable(i - 1, j + d) or (passable(i - 1, j + d) and feeds(i - 1, j + d)) for d in (-1, 1))
        above = passable(i - 1, j) and feeds(i - 1, j)
        fed[(i, j)] = made or side or above
        return fed[(i, j)]

    return [(i, j) for i in range(height) for j in range(width) if storable(i, j) and not feeds(i, j)]


# The table

def read_design(path=DESIGN):
    with open(path, newline="") as handle:
        reader = csv.DictReader(handle)
        if reader.fieldnames != COLUMNS:
            raise DesignError("%s: the columns must be %s" % (os.path.relpath(path, ROOT), ",".join(COLUMNS)))
        rows = [dict(row) for row in reader]
    seen = set()
    for n, row in enumerate(rows, 2):
        for key in COLUMNS:
            row[key] = (row[key] or "").strip()
        try:
            row["level"] = int(row["level"])
        except ValueError:
            raise DesignError("%s:%d: level \"%s\" is not a number" % (os.path.relpath(path, ROOT), n, row["level"]))
        if row["level"] in seen:
            raise DesignError("level %d has two rows" % row["level"])
        seen.add(row["level"])
    rows.sort(key=lambda r: r["level"])
    return rows


def band_of(row):
    match = re.match(r"^(\w+) (\d+)-(\d+)$", row["band"])
    if not match or not 0 <= int(match.group(2)) < int(match.group(3)) <= 100:
        raise DesignError("level %d: band \"%s\" is not \"name low-high\"" % (row["level"], row["band"]))
    return match.group(1), int(match.group(2)), int(match.group(3))


def options_of(row):
    out = {}
    for pair in row["options"].split():
        key, _, value = pair.partition("=")
        if key not in OPTIONS or not value:
            raise DesignError("level %d: option \"%s\" is none of %s" % (row["level"], pair, ", ".join(OPTIONS)))
        out[key] = value
    return out


def colour_flags(letters, level):
    if not letters or any(c not in LETTERS for c in letters) or len(set(letters)) != len(letters):
        raise DesignError("level %d: colours \"%s\" are not distinct letters of %s" % (level, letters, LETTERS))
    return ",".join("1" if c in letters else "0" for c in LETTERS)


def targets_of(row, facts):
    """[(type, amount, colour or None)] from the targets column, "all" counted on the board."""
    out = []
    for token in row["targets"].split():
        parts = token.split(":")
        kind = parts[0]
        if kind not in TARGET_KINDS:
            raise DesignError("level %d: target kind \"%s\" is none of %s" % (row["level"], kind, ", ".join(TARGET_KINDS)))
        coloured = kind in ("cookie", "collect")
        if len(parts) != (3 if coloured else 2):
            raise DesignError("level %d: target \"%s\" is not %s" % (
                row["level"], token, "cookie:R:20" if kind == "cookie" else "collect:1:3" if kind == "collect" else kind + ":20"))
        colour = None
        if kind == "cookie":
            if parts[1] not in LETTERS or len(parts[1]) != 1:
                raise DesignError("level %d: target \"%s\" names no colour letter" % (row["level"], token))
            colour = LETTERS.index(parts[1]) + 1
            if parts[1] not in row["colours"]:
                raise DesignError("level %d: target \"%s\" asks for a colour the level does not draw" % (row["level"], token))
        elif kind == "collect":
            colour = int(parts[1])
        amount = parts[-1]
        if amount == "all":
            counted = {"waffle": "waffle", "cage": "cage", "chocolate": "chocolate", "rock": "rock",
                       "marshmallow": "marshmallow", "gingerbread": "gingerbread"}
            if kind not in counted:
                raise DesignError("level %d: \"%s\" cannot be counted on the board" % (row["level"], token))
            amount = facts[counted[kind]]
        out.append((TARGET_KINDS[kind], int(amount), colour))
    if not 1 <= len(out) <= 4:
        raise DesignError("level %d: a level has one to four targets" % row["level"])
    return out


def plural(n, one, many):
    return "%d %s" % (n, one if n == 1 else many)


def target_text(targets, facts):
    phrases = []
    for type_, amount, colour in targets:
        kind = KIND_OF_TYPE[type_]
        if kind == "cookie":
            phrases.append("collect %s" % plural(amount, COLOURS[colour - 1] + " cookie", COLOURS[colour - 1] + " cookies"))
        elif kind == "collect":
            one, many = TREATS[colour - 1]
            phrases.append("bring %s down" % plural(amount, one, many))
        elif kind == "waffle":
            phrases.append("clear every waffle layer" if amount == facts["waffle"] else "clear " + plural(amount, "waffle layer", "waffle layers"))
        elif kind == "cage":
            phrases.append("break every cage" if amount == facts["cage"] else "break " + plural(amount, "cage", "cages"))
        elif kind == "chocolate":
            phrases.append("crack every layer of chocolate" if amount == facts["chocolate"] else "crack %d layers of chocolate" % amount)
        elif kind == "rock":
            phrases.append("shatter every rock candy" if amount == facts["rock"] else "shatter %d rock candies" % amount)
        elif kind == "marshmallow":
            phrases.append("break " + plural(amount, "marshmallow", "marshmallows"))
        elif kind == "gingerbread":
            phrases.append("catch %d gingerbread" % amount)
        elif kind == "stripe":
            phrases.append("set off " + plural(amount, "striped cookie", "striped cookies"))
        elif kind == "bomb":
            phrases.append("set off " + plural(amount, "bomb cookie", "bomb cookies"))
        elif kind == "x":
            phrases.append("set off " + plural(amount, "X cookie", "X cookies"))
        elif kind == "rainbow":
            phrases.append("set off " + plural(amount, "rainbow", "rainbows"))
    text = phrases[0] if len(phrases) == 1 else ", ".join(phrases[:-1]) + " and " + phrases[-1]
    return text[0].upper() + text[1:]


def stars_of(row):
    if not row["stars"]:
        return None
    parts = row["stars"].split("/")
    if len(parts) != 3 or not all(p.isdigit() for p in parts):
        raise DesignError("level %d: stars \"%s\" are not s1/s2/s3" % (row["level"], row["stars"]))
    s = [int(p) for p in parts]
    if not s[0] <= s[1] <= s[2]:
        raise DesignError("level %d: stars %s do not rise" % (row["level"], row["stars"]))
    return s


def properties_for(row, facts, targets):
    """The level's properties as the table gives them, in the order the files keep."""
    level = row["level"]
    options = options_of(row)
    weights = options.get("weights", "1,1,1,1,1,1")
    if len(weights.split(",")) != 6:
        raise DesignError("level %d: weights=%s does not give six weights" % (level, weights))
    if not row["moves"].isdigit() or int(row["moves"]) < 1:
        raise DesignError("level %d: moves \"%s\" is not a number of moves" % (level, row["moves"]))
    stars = stars_of(row) or [0, 0, 0]
    p = {"cookies": colour_flags(row["colours"], level), "cookies_weight": weights, "moves": int(row["moves"])}
    for k in range(4):
        if k < len(targets):
            type_, amount, colour = targets[k]
            p["target_%d" % (k + 1)] = "%d,%d" % (type_, amount) + ("" if colour is None else ",%d" % colour)
        else:
            p["target_%d" % (k + 1)] = ""
    p.update({"score_1_star": stars[0], "score_2_star": stars[1], "score_3_star": stars[2],
              "cake": int(options.get("cake", (level - 1) % CAKES + 1)),
              "target_text": row["text"] or target_text(targets, facts)})
    if "gingerbread" in options:
        p["gingerbread"] = colour_flags(options["gingerbread"], level)
        p["gingerbread_weight"] = p["gingerbread"]
    for option, key in (("max_gingerbread", "gingerbread_max_on_board"), ("ginger_columns", "gingerbread_generate_marker"),
                        ("exits", "collectible_collect_marker"), ("exit_cells", "collectible_collect_node_marker"),
                        ("makes", "collectible_generate_marker"), ("max_collectibles", "collectible_max_on_board"),
                        ("more_marshmallow", "marshmallow_more_than_target")):
        if option in options:
            p[key] = options[option]
    return p


def hand_made(row):
    return row["board"].endswith(".json")


def build(row, boards):
    """The level file's document for a drawn board."""
    floor, pieces, waffles, cages = compose(row["board"], boards, row["colours"])
    layers = layer_data(floor, pieces, waffles, cages)
    document = map_json(len(floor[0]), len(floor), layers, {})
    facts = board_facts(document)
    targets = targets_of(row, facts)
    document = map_json(len(floor[0]), len(floor), layers, properties_for(row, facts, targets))
    return document


def read_document(path):
    with open(path) as handle:
        return json.load(handle)


def level_path(levels_dir, level):
    return os.path.join(levels_dir, "%d.json" % level)


# Checks

def check_row(row, boards, levels_dir):
    """Faults of one level's file against its row, in words."""
    level = row["level"]
    faults = []
    path = level_path(levels_dir, level)
    source = os.path.join(ROOT, row["board"]) if hand_made(row) else None
    if source and os.path.abspath(source) != os.path.abspath(path):
        faults.append("board %s is not this level's file; a Tiled map is taken as it is in its place" % row["board"])
        return faults
    if not os.path.exists(path):
        return ["missing; python3 tools/make_levels.py writes it"]
    document = read_document(path)
    facts = board_facts(document)
    band_of(row)
    if not hand_made(row):
        wanted = build(row, boards)
        if document != wanted:
            faults.append("differs from what the table and %s make of it; python3 tools/make_levels.py writes it again"
                          % os.path.relpath(BOARDS, ROOT))
    unfed = unfed_cells(document)
    if unfed:
        faults.append("no piece can ever come into %s once its own has gone; feed it from above or the side"
                      % ", ".join("(%d, %d)" % cell for cell in unfed))
    size = "%dx%d" % (document["width"], document["height"])
    if row["size"] != size:
        faults.append("is %s, the table says %s" % (size, row["size"] or "nothing"))
    present = sorted(kind for kind in OBSTACLES if facts[kind] > 0)
    listed = sorted(row["obstacles"].split())
    if present != listed:
        faults.append("starts with %s, the table lists %s" % (" ".join(present) or "no obstacle", " ".join(listed) or "none"))
    props = properties_of(document)
    if hand_made(row):
        targets = targets_of(row, facts)
        wanted = properties_for(row, facts, targets)
        for key in ("cookies", "moves", "target_1", "target_2", "target_3", "target_4", "score_1_star", "score_2_star",
                    "score_3_star"):
            if str(wanted[key]) != props.get(key, ""):
                faults.append("property %s is \"%s\", the table gives \"%s\"" % (key, props.get(key, ""), wanted[key]))
    if stars_of(row) is None:
        faults.append("has no stars in the table yet; tools/calibrate_levels.py sets them")
    return faults


def check_curve(rows, max_level):
    faults = []
    levels = [row["level"] for row in rows]
    if levels != list(range(1, max_level + 1)):
        missing = sorted(set(range(1, max_level + 1)) - set(levels))
        extra = sorted(set(levels) - set(range(1, max_level + 1)))
        faults.append("the table must hold levels 1 to %d once each (missing %s, beyond %s)" % (max_level, missing, extra))
    # Three hard levels in a row wear a player out: a breather must come by the third.
    lows = 0
    for row in rows:
        _, low, high = band_of(row)
        lows = lows + 1 if high <= 40 else 0
        if lows >= 3:
            faults.append("level %d: the third level in a row meant to be passed under 40 %% of the time" % row["level"])
    return faults


def read_report(path):
    with open(path, newline="") as handle:
        return {int(r["level"]): r for r in csv.DictReader(handle)}


def check_report(rows, report):
    faults = []
    for row in rows:
        level = row["level"]
        name, low, high = band_of(row)
        r = report.get(level)
        if r is None:
            faults.append("level %d: not in the report" % level)
            continue
        rate = 100 * float(r["pass_rate"])
        if not low <= rate <= high:
            faults.append("level %d: the greedy bot passes %.1f %%, outside its %s band %d-%d %%" % (level, rate, name, low, high))
        for key, what in (("repair_bound_hits", "repairs or reshuffles stopped at their bound"),
                          ("games_stuck", "games were left without a move"), ("faults", "games broke a check")):
            if int(r[key]) != 0:
                faults.append("level %d: %s %s" % (level, r[key], what))
        wins = int(r["wins"])
        games = int(r["games"])
        if int(r["stars_0"]) != games - wins:
            faults.append("level %d: %d won games earned no star" % (level, int(r["stars_0"]) - (games - wins)))
        if wins >= 20:
            two = (int(r["stars_2"]) + int(r["stars_3"])) / wins
            three = int(r["stars_3"]) / wins
            if not 0.35 <= two <= 0.65:
                faults.append("level %d: %.0f %% of the bot's wins reach two stars, not about half" % (level, 100 * two))
            if not 0.07 <= three <= 0.25:
                faults.append("level %d: %.0f %% of the bot's wins reach three stars, not about 15 %%" % (level, 100 * three))
    return faults


# Writing

def write_if_changed(path, text):
    try:
        with open(path) as handle:
            if handle.read() == text:
                return False
    except OSError:
        pass
    with open(path, "w") as handle:
        handle.write(text)
    return True


def write_levels(rows, boards, levels_dir, only=None):
    written = 0
    for row in rows:
        if hand_made(row) or (only is not None and row["level"] not in only):
            continue
        written += write_if_changed(level_path(levels_dir, row["level"]), dump(build(row, boards)))
    return written


DEBUG_LEVEL = dict(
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
    properties={"cookies": "1,1,1,1,1,1", "cookies_weight": "3,1,1,1,1,1", "moves": 50, "target_1": "2,10,1",
                "target_2": "5,2,1", "target_3": "11,2", "target_4": "9,3", "score_1_star": 1000,
                "score_2_star": 2000, "score_3_star": 3000, "cake": 1,
                "target_text": "Debug level: every layer, obstacle and special",
                "gingerbread": "0,0,0,0,1,1", "gingerbread_weight": "0,0,0,0,1,2", "gingerbread_max_on_board": 2,
                "gingerbread_generate_marker": "6,7", "collectible_collect_marker": "0,8",
                "collectible_collect_node_marker": "76", "collectible_generate_marker": "",
                "collectible_max_on_board": 2, "marshmallow_more_than_target": 1})


def debug_level():
    floor, pieces, waffles, cages = (grid(DEBUG_LEVEL[k].strip("\n").splitlines(), "the debug level")
                                     for k in ("floor", "pieces", "waffles", "cages"))
    return map_json(len(floor[0]), len(floor), layer_data(floor, pieces, waffles, cages), DEBUG_LEVEL["properties"])


def write_all(levels_dir):
    rows = read_design()
    boards = read_boards()
    os.makedirs(levels_dir, exist_ok=True)
    written = write_levels(rows, boards, levels_dir)
    written += write_if_changed(os.path.join(levels_dir, "999.json"), dump(debug_level()))
    tileset = dict(tileset_json(), type="tileset", version="1.8", tiledversion="1.8.2")
    del tileset["firstgid"]
    written += write_if_changed(os.path.join(levels_dir, "tileset.json"), json.dumps(tileset, indent=1) + "\n")
    print("%d levels from the table, the debug level and the tileset in %s; %d files changed"
          % (len(rows), levels_dir, written))


def run_check(levels_dir, report_path, max_level):
    rows = read_design()
    boards = read_boards()
    faults = [(DESIGN, fault) for fault in check_curve(rows, max_level)]
    for row in rows:
        for fault in check_row(row, boards, levels_dir):
            faults.append((level_path(levels_dir, row["level"]), fault))
    if report_path:
        faults += [(report_path, fault) for fault in check_report(rows, read_report(report_path))]
    for path, fault in faults:
        print("crumbleway: %s: %s" % (os.path.relpath(path), fault), file=sys.stderr)
    if not faults:
        print("%d levels match the table%s" % (len(rows), " and its bands in " + report_path if report_path else ""))
    return 1 if faults else 0


def main(argv):
    parser = argparse.ArgumentParser(description="Writes or checks the levels from the design table.")
    parser.add_argument("--check", action="store_true", help="check the files against the table; write nothing")
    parser.add_argument("--report", help="with --check: a bot report (report.csv) whose pass rates must fall in the bands")
    parser.add_argument("--levels-dir", default=LEVELS_DIR, help="where the level files are (default assets/levels)")
    parser.add_argument("--max-level", type=int, default=100, help="the game's last level (default 100)")
    args = parser.parse_args(argv[1:])
    if args.report and not args.check:
        parser.error("--report needs --check")
    try:
        if args.check:
            return run_check(args.levels_dir, args.report, args.max_level)
        write_all(args.levels_dir)
        return 0
    except (DesignError, OSError, ValueError, KeyError) as error:
        print("crumbleway: %s" % error, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
