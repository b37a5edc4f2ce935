#!/usr/bin/env python3
"""Draws the bot's pass rate over level number, with its 95 % interval and, behind it, the band
the design table (tools/levels/design.csv) gives each level; with --moves-left, a second plot of
the moves left at wins; with --search, the search bot's pass rates over the greedy bot's.

Usage: plot_levels_report.py REPORT.csv OUT.png [--moves-left OUT.png] [--search REPORT.csv]
                             [--design DESIGN.csv]
"""
import argparse
import csv
import os
import re
import sys
import tempfile

DESIGN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "levels", "design.csv")
BAND_COLOURS = {"tutorial": "#cfe8c8", "intro": "#d8ecd0", "easy": "#e6f0c8", "breather": "#dcebe6",
                "medium": "#f6e2b8", "hard": "#f4c7b8"}


def read_report(path):
    with open(path, newline="") as handle:
        rows = sorted(csv.DictReader(handle), key=lambda row: int(row["level"]))
    return [{"level": int(r["level"]), "rate": 100 * float(r["pass_rate"]), "low": 100 * float(r["pass_low"]),
             "high": 100 * float(r["pass_high"]), "moves_mean": float(r["moves_left_mean"]),
             "moves_median": int(r["moves_left_median"]), "wins": int(r["wins"])} for r in rows]


def policy_of(report):
    """The bot's policy, from the report.json beside the CSV; "bot" when there is none."""
    try:
        import json
        with open(os.path.join(os.path.dirname(os.path.abspath(report)), "report.json")) as handle:
            return json.load(handle).get("policy", "bot") + " bot"
    except (OSError, ValueError, AttributeError):
        return "bot"


def read_bands(path):
    """level → (name, low, high) from the design table; nothing when there is no table."""
    if not path or not os.path.exists(path):
        return {}
    bands = {}
    with open(path, newline="") as handle:
        for row in csv.DictReader(handle):
            match = re.match(r"^(\w+) (\d+)-(\d+)$", (row.get("band") or "").strip())
            if match and (row.get("level") or "").strip().isdigit():
                bands[int(row["level"])] = (match.group(1), int(match.group(2)), int(match.group(3)))
    return bands


def ticks(levels):
    if len(levels) <= 20:
        return levels
    step = 5 if len(levels) <= 60 else 10
    return [level for level in levels if level % step == 0 or level == levels[0]]


def save(figure, target):
    figure.tight_layout()
    try:
        figure.savefig(target)
    except OSError as error:
        print(f"crumbleway: {target}: cannot be written ({error})", file=sys.stderr)
        return False
    return True


def main(argv):
    parser = argparse.ArgumentParser(description="Plots a bot report.")
    parser.add_argument("report")
    parser.add_argument("out")
    parser.add_argument("--moves-left")
    parser.add_argument("--search")
    parser.add_argument("--design", default=DESIGN)
    args = parser.parse_args(argv[1:])
    try:
        rows = read_report(args.report)
        search = read_report(args.search) if args.search else []
        bands = read_bands(args.design)
    except (OSError, KeyError, ValueError) as error:
        print(f"crumbleway: {args.report}: cannot be read as a bot report ({error})", file=sys.stderr)
        return 1
    levels = [r["level"] for r in rows]
    # matplotlib keeps a cache in the user's folder unless told otherwise; this one goes with the run.
    with tempfile.TemporaryDirectory(prefix="crumbleway-plot-") as cache:
        os.environ["MPLCONFIGDIR"] = cache
        import matplotlib

        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
        from matplotlib.patches import Patch

        wide = len(levels) > 20
        figure, axes = plt.subplots(figsize=(14 if wide else 8, 5 if wide else 4.5), dpi=100)
        shown = set()
        for level in levels:
            if level not in bands:
                continue
            name, low, high = bands[level]
            axes.add_patch(plt.Rectangle((level - 0.5, low), 1, high - low, color=BAND_COLOURS.get(name, "#e4e4e4"),
                                         zorder=0, linewidth=0))
            shown.add(name)
        below = [r["rate"] - r["low"] for r in rows]
        above = [r["high"] - r["rate"] for r in rows]
        axes.errorbar(levels, [r["rate"] for r in rows], yerr=[below, above], fmt="o-", color="#b5651d",
                      ecolor="#7a4a1f", capsize=2 if wide else 4, markersize=3 if wide else 6, zorder=3,
                      label=policy_of(args.report))
        if search:
            axes.plot([r["level"] for r in search], [r["rate"] for r in search], "D", color="#3b5ba5", zorder=4,
                      markersize=6, label=policy_of(args.search))
        handles, labels = axes.get_legend_handles_labels()
        for name in [n for n in BAND_COLOURS if n in shown] + sorted(shown - set(BAND_COLOURS)):
            handles.append(Patch(color=BAND_COLOURS.get(name, "#e4e4e4")))
            labels.append(f"{name} band")
        axes.legend(handles, labels, loc="lower left", fontsize=8, ncol=4 if wide else 2)
        axes.set_xlabel("level")
        axes.set_ylabel("pass rate (%), with its 95 % interval")
        axes.set_ylim(-2, 102)
        axes.set_xlim(min(levels) - 0.7, max(levels) + 0.7)
        axes.set_xticks(ticks(levels))
        axes.grid(True, alpha=0.3)
        axes.set_title("How often the bot passes each level, against the band it is designed for")
        if not save(figure, args.out):
            return 1
        if args.moves_left:
            figure, axes = plt.subplots(figsize=(14 if wide else 8, 4 if wide else 4), dpi=100)
            won = [r for r in rows if r["wins"] > 0]
            axes.bar([r["level"] for r in won], [r["moves_mean"] for r in won], color="#d9a066", label="mean",
                     width=0.8)
            axes.plot([r["level"] for r in won], [r["moves_median"] for r in won], "_", color="#5a2d0c",
                      markersize=10 if wide else 16, markeredgewidth=2, label="median")
            axes.set_xlabel("level")
            axes.set_ylabel("moves left at a win")
            axes.set_xlim(min(levels) - 0.7, max(levels) + 0.7)
            axes.set_xticks(ticks(levels))
            axes.grid(True, axis="y", alpha=0.3)
            axes.legend(loc="upper right", fontsize=8)
            axes.set_title(f"Moves the {policy_of(args.report)} has left when it wins")
            if not save(figure, args.moves_left):
                return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
