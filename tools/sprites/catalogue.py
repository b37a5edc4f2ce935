"""The catalogue of asset paths, and the checks and writing of every sprite file."""

import json
import os
import re

from .geometry import PX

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
