#!/usr/bin/env python3
"""Soaks levels: each one played by random legal moves with the board's checks after every move,
once per seed, several at a time. Writes each run's summary line to OUT, and says what went wrong:
a run that failed a check, printed a fault, or whose start repairs or reshuffles stopped at their
bound (which no shipped level may reach).

Usage: soak_levels.py GAME OUT LEVEL... [--seeds 1,2,3] [--moves 10000] [--jobs 6]
"""
import argparse
import concurrent.futures
import re
import subprocess
import sys


def soak(game, level, seed, moves):
    command = [game, "--headless", "--level", str(level), "--seed", str(seed), "--random-moves", str(moves)]
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    faults = [line for line in done.stderr.splitlines() if line.strip()]
    if done.returncode != 0 and not faults:
        faults.append("crumbleway: level %d, seed %d: exited %d" % (level, seed, done.returncode))
    bound = [line for line in done.stdout.splitlines() if "stopped at their bound" in line]
    faults += ["crumbleway: " + line for line in bound]
    # The wall time differs from run to run; the rest of the line is the same game each time.
    summary = re.sub(r", wall time [0-9.]+ s", "", done.stdout.strip())
    return level, seed, summary, faults


def main(argv):
    parser = argparse.ArgumentParser(description="Soaks levels with random moves.")
    parser.add_argument("game")
    parser.add_argument("out")
    parser.add_argument("levels", nargs="+", type=int)
    parser.add_argument("--seeds", default="1,2,3")
    parser.add_argument("--moves", type=int, default=10000)
    parser.add_argument("--jobs", type=int, default=6)
    args = parser.parse_args(argv[1:])
    seeds = [int(s) for s in args.seeds.split(",")]
    runs = [(level, seed) for level in args.levels for seed in seeds]
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        results = list(pool.map(lambda run: soak(args.game, run[0], run[1], args.moves), runs))
    faults = []
    lines = []
    for level, seed, summary, found in results:
        lines.append(summary if summary else "level %d, seed %d: no summary" % (level, seed))
        faults += found
    try:
        with open(args.out, "w") as handle:
            handle.write("\n".join(lines) + "\n")
    except OSError as error:
        print("crumbleway: %s: cannot be written (%s)" % (args.out, error), file=sys.stderr)
        return 1
    for fault in faults:
        print(fault, file=sys.stderr)
    print("%d soaks of %d levels, %d with a fault; summaries in %s" % (len(runs), len(args.levels), len(faults), args.out))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
