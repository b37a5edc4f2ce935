"""The palette every sprite draws from, so a colour changes in one place."""

COLOURS = ["blue", "green", "orange", "purple", "red", "yellow"]

# Per cookie colour: light (highlight side), base, dark (shade side), line (outline),
# accent (the inner pattern), glow (breaker halo).
HUES = {
    "blue":   dict(light="#9ad0ff", base="#3b8fea", dark="#1c5cb4", line="#123c7a",
                   accent="#ffffff", glow="#bfe3ff"),
    "green":  dict(light="#b4f08c", base="#4cbd3a", dark="#25862a", line="#175a1e",
                   accent="#1f6e22", glow="#d4ffb0"),
    "orange": dict(light="#ffd08a", base="#ff9a2e", dark="#d8620c", line="#8f3d05",
                   accent="#4e250d", glow="#ffe2b0"),
    "purple": dict(light="#dba8ff", base="#a05ce0", dark="#6a2ea8", line="#421b6e",
                   accent="#3a1160", glow="#ecd2ff"),
    "red":    dict(light="#ff9d96", base="#ec3e44", dark="#b31b2c", line="#6f0d1c",
                   accent="#ffffff", glow="#ffd0cc"),
    "yellow": dict(light="#fff6a0", base="#ffd42a", dark="#e79f00", line="#8a5f00",
                   accent="#c46a00", glow="#fff6c8"),
}

# Shared bakery tones.
P = dict(
    white="#ffffff",
    cream="#fff7e8", cream2="#fde6c2", cream3="#f2cf98",
    dough_light="#f7d79b", dough="#e6ad62", dough_dark="#bf7f37", dough_line="#7f4a1a",
    crust="#d08a44", crust_light="#f2bf7e", crust_line="#7a4416",
    choc_light="#9a5b34", choc="#6c3a1d", choc_dark="#4a2410", choc_line="#2b1206",
    ginger_light="#d78b4c", ginger="#b5652c", ginger_dark="#86441a", ginger_line="#4f2508",
    icing="#ffffff",
    mallow_light="#ffffff", mallow="#ffe6ee", mallow_dark="#f5b6c9", mallow_line="#b46a84",
    pink_light="#ffc4dc", pink="#ff7fb0", pink_dark="#d94785", pink_line="#8c1e50",
    mint_light="#c9f7e4", mint="#7fdcb8", mint_dark="#3fae88", mint_line="#1d6b52",
    gold_light="#fff1a8", gold="#ffc933", gold_dark="#e08a0b", gold_line="#8a5206",
    silver_light="#f6f8fb", silver="#c6ced8", silver_dark="#8a96a5", silver_line="#4c5563",
    grey_light="#e4e4e8", grey="#b9bbc4", grey_dark="#8c8f9b", grey_line="#5a5c66",
    tile_light="#fff3de", tile_dark="#f5dcb6", tile_edge="#e9cb9c",
    shadow="#5a2e10",
    sky="#ffe9d2", sky2="#ffd2b0",
    leaf_light="#b8ec8a", leaf="#6fc24a", leaf_dark="#3f8f2e",
    berry="#d8244a", berry_dark="#8e0f2c",
    green_btn="#4ec23c", green_btn_dark="#2b8a22", green_btn_line="#185a14",
    red_btn="#f0494a", red_btn_dark="#b5202c", red_btn_line="#6e0d18",
    blue_btn="#3f9cf0", blue_btn_dark="#1f62b8", blue_btn_line="#123d7a",
)

# Four-step tones (light, base, dark, line) for treats, cakes and screen art.
T = dict(
    dough=(P["dough_light"], P["dough"], P["dough_dark"], P["dough_line"]),
    crust=(P["crust_light"], P["crust"], P["dough_dark"], P["crust_line"]),
    pink=(P["pink_light"], P["pink"], P["pink_dark"], P["pink_line"]),
    mint=(P["mint_light"], P["mint"], P["mint_dark"], P["mint_line"]),
    choc=(P["choc_light"], P["choc"], P["choc_dark"], P["choc_line"]),
    cream=(P["white"], P["cream"], P["cream3"], P["dough_line"]),
    berry=("#ff7a8a", P["berry"], P["berry_dark"], "#5c0a1c"),
    leaf=(P["leaf_light"], P["leaf"], P["leaf_dark"], "#245c1a"),
    gold=(P["gold_light"], P["gold"], P["gold_dark"], P["gold_line"]),
    sky=("#d8f0ff", "#8ccaf5", "#4b93d0", "#1f4f80"),
    glass=("#ffffff", "#eef6fb", "#c4d6e2", "#5d7384"),
    lilac=("#f0dcff", "#c99cf0", "#9160c8", "#4a2a78"),
)


def hex_to_rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    ra, rb = hex_to_rgb(a), hex_to_rgb(b)
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ra, rb))
