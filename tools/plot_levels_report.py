#!/usr/bin/env python3
"""Draws the bot's pass rate over level number, with its 95 % interval, from report.csv.

Usage: plot_levels_report.py REPORT.csv OUT.png
"""
import csv
import os
import sys
import tempfile


def main(argv):
    if len(argv) != 3:
        print("usage: plot_levels_report.py REPORT.csv OUT.png", file=sys.stderr)
        return 2
    source, target = argv[1], argv[2]
    try:
        with open(source, newline="") as handle:
            rows = sorted(csv.DictReader(handle), key=lambda row: int(row["level"]))
        levels = [int(row["level"]) for row in rows]
        rates = [100 * float(row["pass_rate"]) for row in rows]
        lows = [100 * float(row["pass_low"]) for row in rows]
        highs = [100 * float(row["pass_high"]) for row in rows]
    except (OSError, KeyError, ValueError) as error:
        print(f"crumbleway: {source}: cannot be read as a bot report ({error})", file=sys.stderr)
        return 1
    # matplotlib keeps a cache in the user's folder unless told otherwise; this one goes with the run.
    with tempfile.TemporaryDirectory(prefix="crumbleway-plot-") as cache:
        os.environ["MPLCONFIGDIR"] = cache
        import matplotlib

        matplotlib.use("Agg")
        import matplotlib.pyplot as plt

        figure, axes = plt.subplots(figsize=(8, 4.5), dpi=100)
        below = [rate - low for rate, low in zip(rates, lows)]
        above = [high - rate for rate, high in zip(rates, highs)]
        axes.errorbar(levels, rates, yerr=[below, above], fmt="o-", color="#b5651d", ecolor="#7a4a1f", capsize=4)
        axes.set_xlabel("level")
        axes.set_ylabel("pass rate (%), with its 95 % interval")
        axes.set_ylim(-2, 102)
        axes.set_xticks(levels)
        axes.grid(True, alpha=0.3)
        axes.set_title("How often the bot passes each level")
        figure.tight_layout()
        try:
            figure.savefig(target)
        except OSError as error:
            print(f"crumbleway: {target}: cannot be written ({error})", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
