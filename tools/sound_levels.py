#!/usr/bin/env python3
"""Levels of a recording of the game's mixed output (SDL's disk audio driver: signed 16-bit,
interleaved stereo, 44100 Hz), to check the sound without a loudspeaker.

    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=DIR/out.raw build/release/crumbleway ...
    python3 tools/sound_levels.py DIR/out.raw [--window 0.1] [--picture DIR/wave.pgm]

Prints the whole take's peak and RMS in dBFS, how many samples sit at full scale (clipping),
and one line per window: its peak, RMS and a bar, so bursts, tails and silences can be read
against the moments sounds were asked for. --picture also writes the waveform as a PGM image.
"""

import argparse
import array
import math
import sys

RATE = 44100
FULL = 32767


def db(x):
    return -120.0 if x <= 0 else 20 * math.log10(x / FULL)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("raw")
    ap.add_argument("--window", type=float, default=0.1)
    ap.add_argument("--picture")
    args = ap.parse_args()
    samples = array.array("h")
    try:
        with open(args.raw, "rb") as f:
            samples.frombytes(f.read())
    except OSError as e:
        sys.exit(f"crumbleway: {args.raw}: cannot be read ({e.strerror})")
    if sys.byteorder != "little":
        samples.byteswap()
    frames = len(samples) // 2
    if frames == 0:
        sys.exit(f"crumbleway: {args.raw}: holds no sound")
    peak = max(abs(s) for s in samples)
    rms = math.sqrt(sum(s * s for s in samples) / len(samples))
    clipped = sum(1 for s in samples if s >= FULL or s <= -FULL)
    print(f"{frames / RATE:.2f} s, peak {db(peak):.1f} dBFS, rms {db(rms):.1f} dBFS, "
          f"{clipped} samples at full scale")
    step = max(1, int(args.window * RATE))
    columns = []
    for start in range(0, frames, step):
        chunk = samples[2 * start:2 * min(frames, start + step)]
        p = max(abs(s) for s in chunk)
        r = math.sqrt(sum(s * s for s in chunk) / len(chunk))
        columns.append((p, r))
        bar = "#" * max(0, int((db(r) + 60) / 2))
        print(f"{start / RATE:7.2f}  peak {db(p):6.1f}  rms {db(r):6.1f}  {bar}")
    if args.picture:
        w, h = len(columns), 200
        rows = bytearray(w * h)
        for x, (p, r) in enumerate(columns):
            for y in range(h):
                level = abs(h / 2 - y) / (h / 2) * FULL
                rows[y * w + x] = 255 if level <= r else 150 if level <= p else 0
        with open(args.picture, "wb") as f:
            f.write(f"P5 {w} {h} 255\n".encode() + bytes(rows))


if __name__ == "__main__":
    main()
