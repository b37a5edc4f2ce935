#!/usr/bin/env python3
"""Sets each level's moves and star scores in the design table from the greedy bot's games, then
writes the level files again (tools/make_levels.py).

Moves: probes of a few hundred games move each level's moves until its pass rate sits well inside
its band; then the games of the report (1,000 a level, the report's seed) settle the last move.
Stars: one star at any win (a score below what any win can make), two at the score half the
bot's wins reach and three at the score 15 % of them reach, both read from those same games.

Usage: calibrate_levels.py [--levels 7-100] [--binary build/release/crumbleway] [--jobs 6]
                           [--probe-games 300] [--games 1000] [--seed 1] [--stars-only]
"""
import argparse
import csv
import json
import math
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_levels  # noqa: E402

SCORE_ITEM = 10  # points of a destroyed piece on the first wave (config/game.json, score.scoreItem)
TUNING = os.path.join(make_levels.ROOT, "assets", "config", "game.json")
KINDS_DESTROYED = {"cookie", "marshmallow", "waffle", "stripe", "bomb", "x", "cage", "rainbow", "gingerbread",
                   "chocolate", "rock"}


def parse_levels(text, rows):
    known = [r["level"] for r in rows]
    if not text:
        return known
    out = []
    for part in text.split(","):
        if "-" in part:
            a, b = (int(v) for v in part.split("-"))
            out += [level for level in known if a <= level <= b]
        else:
            out.append(int(part))
    return sorted(set(out))


def score_item():
    try:
        with open(TUNING) as handle:
            return int(json.load(handle)["score"]["scoreItem"])
    except (OSError, ValueError, KeyError):
        return SCORE_ITEM


def write_design(rows):
    with open(make_levels.DESIGN, "w", newline="") as handle:
        writer = csv.DictWriter(handle, fieldnames=make_levels.COLUMNS, lineterminator="\n")
        writer.writeheader()
        for row in rows:
            writer.writerow({key: row[key] for key in make_levels.COLUMNS})


def patch_hand_made(row, levels_dir):
    """Moves and stars into a Tiled map taken as it is: only those values change in its text, in
    whichever form its properties are written."""
    path = make_levels.level_path(levels_dir, row["level"])
    with open(path) as handle:
        text = handle.read()
    values = {"moves": row["moves"]}
    stars = make_levels.stars_of(row)
    if stars:
        values.update({"score_1_star": stars[0], "score_2_star": stars[1], "score_3_star": stars[2]})
    for key, value in values.items():
        listed = re.compile(r'("name"\s*:\s*"%s"\s*,\s*"type"\s*:\s*"(\w+)"\s*,\s*"value"\s*:\s*)("[^"]*"|-?\d+)' % key)
        plain = re.compile(r'("%s"\s*:\s*)"[^"]*"' % key)
        if listed.search(text):
            text = listed.sub(lambda m: m.group(1) + ('"%s"' % value if m.group(2) == "string" else str(value)), text)
        elif plain.search(text):
            text = plain.sub(lambda m: m.group(1) + '"%s"' % value, text)
        else:
            raise make_levels.DesignError("%s: has no property %s to set" % (os.path.relpath(path, make_levels.ROOT), key))
    document = json.loads(text)
    if {k: make_levels.properties_of(document).get(k) for k in values} != {k: str(v) for k, v in values.items()}:
        raise make_levels.DesignError("%s: its properties could not be set in place" % os.path.relpath(path, make_levels.ROOT))
    make_levels.write_if_changed(path, text)


def write_files(rows, boards, levels_dir, levels):
    make_levels.write_levels(rows, boards, levels_dir, set(levels))
    for row in rows:
        if row["level"] in levels and make_levels.hand_made(row):
            patch_hand_made(row, levels_dir)


def run_bot(binary, levels, games, seed, jobs):
    with tempfile.TemporaryDirectory(prefix="crumbleway-calibrate-") as folder:
        command = [binary, "--bot"] + [str(level) for level in levels] + [
            "--policy", "greedy", "--games", str(games), "--seed", str(seed), "--jobs", str(jobs), "--report", folder]
        done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0 and not os.path.exists(os.path.join(folder, "report.csv")):
            raise SystemExit("crumbleway: the bot failed (%s):\n%s" % (" ".join(command[:3]) + " ...", done.stderr))
        if done.stderr.strip():
            print(done.stderr.strip(), file=sys.stderr)
        return make_levels.read_report(os.path.join(folder, "report.csv"))


def logit(p):
    p = min(max(p, 0.005), 0.995)
    return math.log(p / (1 - p))


def next_moves(history, low, high):
    """The moves to try next from {moves: pass rate}, or None when the tried ones say all."""
    aim = (low + high) / 2 / 100
    tried = sorted(history)
    for a, b in zip(tried, tried[1:]):
        if history[a] < aim <= history[b]:
            if b - a == 1:
                return None
            # Between the pair, where the line through their logits meets the aim.
            la, lb, lt = logit(history[a]), logit(history[b]), logit(aim)
            guess = a + (lt - la) / (lb - la) * (b - a) if lb != la else (a + b) / 2
            return min(b - 1, max(a + 1, int(round(guess))))
    last = tried[-1] if all(history[m] < aim for m in tried) else tried[0]
    rate = history[last]
    # About five points of pass rate a move near the middle, less towards the ends.
    step = max(1, min(8, int(round(abs(aim - rate) / 0.05))))
    return last + step if rate < aim else max(3, last - step)


def in_band(rate, low, high, slack=0.0):
    return low + slack <= 100 * rate <= high - slack


def calibrate_moves(rows, boards, args, levels):
    by_level = {row["level"]: row for row in rows}
    history = {level: {} for level in levels}
    pending = list(levels)
    for round_ in range(1, 13):
        if not pending:
            break
        write_files(rows, boards, make_levels.LEVELS_DIR, pending)
        report = run_bot(args.binary, pending, args.probe_games, args.seed, args.jobs)
        still = []
        for level in pending:
            row = by_level[level]
            _, low, high = make_levels.band_of(row)
            moves = int(row["moves"])
            rate = float(report[level]["pass_rate"])
            history[level][moves] = rate
            if in_band(rate, low, high, slack=min(4, (high - low) / 4)):
                continue
            following = next_moves(history[level], low, high)
            if following is None or following in history[level]:
                # Two neighbouring moves straddle the band: keep the one nearer its middle.
                aim = (low + high) / 200
                row["moves"] = str(min(history[level], key=lambda m: abs(history[level][m] - aim)))
                continue
            row["moves"] = str(following)
            still.append(level)
        print("probe round %d: %d of %d levels settled" % (round_, len(levels) - len(still), len(levels)))
        pending = still
    # The report's own games have the last word.
    pending = list(levels)
    report = {}
    for round_ in range(1, 6):
        write_files(rows, boards, make_levels.LEVELS_DIR, pending)
        fresh = run_bot(args.binary, pending, args.games, args.seed, args.jobs)
        report.update(fresh)
        still = []
        for level in pending:
            row = by_level[level]
            _, low, high = make_levels.band_of(row)
            moves = int(row["moves"])
            rate = float(fresh[level]["pass_rate"])
            history[level][moves] = rate
            if in_band(rate, low, high):
                continue
            step = 1 if 100 * rate < low else -1
            if moves + step in history[level] and not in_band(history[level][moves + step], low, high):
                continue  # one move either way overshoots: the board itself needs changing
            row["moves"] = str(moves + step)
            still.append(level)
        print("report round %d: %d of %d levels in their band" % (round_, len(levels) - len(still), len(levels)))
        pending = still
        if not pending:
            break
    if pending:
        write_files(rows, boards, make_levels.LEVELS_DIR, pending)
        report.update(run_bot(args.binary, pending, args.games, args.seed, args.jobs))
    return report


def least_win_score(row, facts):
    """A score every win makes: each target's amount asks for as many pieces destroyed at least."""
    amounts = [3]
    for type_, amount, _ in make_levels.targets_of(row, facts):
        if make_levels.KIND_OF_TYPE[type_] in KINDS_DESTROYED:
            amounts.append(amount)
    return score_item() * max(amounts)


def set_stars(rows, boards, report, levels):
    by_level = {row["level"]: row for row in rows}
    for level in levels:
        row = by_level[level]
        r = report[level]
        if int(r["wins"]) == 0:
            print("level %d: no win to set stars from" % level, file=sys.stderr)
            continue
        if make_levels.hand_made(row):
            facts = make_levels.board_facts(make_levels.read_document(make_levels.level_path(make_levels.LEVELS_DIR, level)))
        else:
            facts = make_levels.board_facts(make_levels.build(row, boards))
        one = min(least_win_score(row, facts), int(r["win_score_min"]))
        two = max(one + SCORE_ITEM, int(r["win_score_p50"]))
        three = max(two + SCORE_ITEM, int(r["win_score_p85"]))
        row["stars"] = "%d/%d/%d" % (one, two, three)


def main(argv):
    parser = argparse.ArgumentParser(description="Sets moves and stars in the design table from the bot.")
    parser.add_argument("--levels", help="levels to calibrate, as 7-100 or 7,9,12 (default all)")
    parser.add_argument("--binary", default=os.path.join(make_levels.ROOT, "build", "release", "crumbleway"))
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--probe-games", type=int, default=300)
    parser.add_argument("--games", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--stars-only", action="store_true", help="keep the moves; set only the stars")
    args = parser.parse_args(argv[1:])
    try:
        rows = make_levels.read_design()
        boards = make_levels.read_boards()
        levels = parse_levels(args.levels, rows)
        if args.stars_only:
            write_files(rows, boards, make_levels.LEVELS_DIR, levels)
            report = run_bot(args.binary, levels, args.games, args.seed, args.jobs)
        else:
            report = calibrate_moves(rows, boards, args, levels)
        set_stars(rows, boards, report, levels)
        write_design(rows)
        write_files(rows, boards, make_levels.LEVELS_DIR, levels)
    except make_levels.DesignError as error:
        print("crumbleway: %s" % error, file=sys.stderr)
        return 1
    for row in rows:
        if row["level"] not in levels:
            continue
        name, low, high = make_levels.band_of(row)
        r = report[row["level"]]
        rate = 100 * float(r["pass_rate"])
        mark = "" if low <= rate <= high else "   <- outside its band"
        print("level %3d  %-9s %3d-%3d %%  %2s moves  pass %5.1f %%  stars %s%s"
              % (row["level"], name, low, high, row["moves"], rate, row["stars"], mark))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
