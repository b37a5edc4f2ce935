#!/usr/bin/env python3
"""Writes every sound of the game into assets/audio/: the effects as 16-bit mono WAV files and
the three music loops (title, map, play screen) as Ogg Vorbis.

Everything is synthesised here from the small tables below: soft sine and bell tones, FM
chimes, noise bursts through one-pole filters, pitch sweeps. One family throughout: warm,
rounded, short. Noise is seeded, so running the tool again writes the same bytes.

Usage:
  python3 tools/make_sounds.py               rewrite assets/audio/
  python3 tools/make_sounds.py --out DIR     write into DIR instead
  python3 tools/make_sounds.py --check       render into a private folder and compare it, byte
                                             for byte, with assets/audio/ (exit 1 on a difference)
  python3 tools/make_sounds.py --stats       also print length, peak and RMS of every file

The music needs oggenc (Debian package vorbis-tools).
"""

import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100
TAU = 2 * math.pi
HERE = os.path.dirname(os.path.abspath(__file__))
AUDIO = os.path.join(HERE, "..", "assets", "audio")

# Loudest sample of an effect and of the music, in dBFS. Music sits well under the effects,
# and the game plays it at half volume on top of that.
EFFECT_PEAK_DB = -3.0
MUSIC_PEAK_DB = -9.0
FADE_IN = 0.003   # seconds; long enough that no clip starts with a click
FADE_OUT = 0.015


def note(name):
    """'C5', 'F#4', 'Bb3' to Hz, A4 = 440."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        steps, rest = steps + 1, rest[1:]
    elif rest[0] == "b":
        steps, rest = steps - 1, rest[1:]
    return 440.0 * 2 ** ((steps + 12 * (int(rest) - 4)) / 12)


class Noise:
    """xorshift32: the same numbers on every machine and every Python."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 2147483648.0 - 1.0


class Track:
    """A mono buffer of floats. With `loop`, sound past the end wraps to the start, so the
    file repeats without a seam."""

    def __init__(self, seconds, loop=False):
        self.samples = [0.0] * int(round(seconds * RATE))
        self.loop = loop

    def add(self, start, values):
        n = len(self.samples)
        i = int(round(start * RATE))
        for v in values:
            if self.loop:
                self.samples[i % n] += v
            elif i < n:
                self.samples[i] += v
            i += 1


def envelope(count, attack, decay, release):
    """Linear attack, exponential decay (per second), raised-cosine release at the end."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    k = math.exp(-decay / RATE)
    out = []
    level = 1.0
    for i in range(count):
        e = level
        if i < a:
            e *= i / a
        left = count - i
        if left < r:
            e *= 0.5 - 0.5 * math.cos(math.pi * left / r)
        out.append(e)
        level *= k
    return out


def tone(freq, dur, amp=1.0, partials=((1, 1.0, 0.0),), attack=0.004, decay=6.0, release=0.03,
         sweep=None, vibrato=None):
    """A sum of sine partials (ratio, amplitude, extra decay per second) on one phase. `sweep`
    is (end frequency, seconds): an exponential glide. `vibrato` is (Hz, depth as a ratio)."""
    count = int(dur * RATE)
    env = envelope(count, attack, decay, release)
    decays = [math.exp(-extra / RATE) for _, _, extra in partials]
    levels = [a for _, a, _ in partials]
    ratios = [r for r, _, _ in partials]
    out = []
    phase = 0.0
    for i in range(count):
        t = i / RATE
        f = freq
        if sweep:
            end, length = sweep
            f = freq * (end / freq) ** min(1.0, t / length)
        if vibrato:
            f *= 1 + vibrato[1] * math.sin(TAU * vibrato[0] * t)
        phase += TAU * f / RATE
        s = 0.0
        for p in range(len(ratios)):
            s += levels[p] * math.sin(ratios[p] * phase)
            levels[p] *= decays[p]
        out.append(amp * env[i] * s)
    return out


def bell(freq, dur, amp=1.0, ratio=3.0, index=1.2, index_decay=9.0, attack=0.003, decay=7.0,
         release=0.04):
    """A two-operator FM chime whose brightness dies away faster than its body."""
    count = int(dur * RATE)
    env = envelope(count, attack, decay, release)
    k = math.exp(-index_decay / RATE)
    depth = index
    out = []
    for i in range(count):
        phase = TAU * freq * i / RATE
        out.append(amp * env[i] * math.sin(phase + depth * math.sin(ratio * phase)))
        depth *= k
    return out


def noise(dur, amp=1.0, seed=1, low=(3000, 3000), high=0.0, attack=0.002, decay=20.0, release=0.02):
    """White noise through a two-pole low-pass gliding from low[0] to low[1] Hz (steep enough
    that no hiss is left above it), then an optional one-pole high-pass at `high` Hz."""
    count = int(dur * RATE)
    env = envelope(count, attack, decay, release)
    source = Noise(seed)
    lp = lp2 = 0.0
    hp_in = hp_out = 0.0
    hp = math.exp(-TAU * high / RATE) if high > 0 else 0.0
    out = []
    for i in range(count):
        cut = low[0] * (low[1] / low[0]) ** (i / max(1, count - 1))
        g = 1.0 - math.exp(-TAU * cut / RATE)
        lp += g * (source.next() - lp)
        lp2 += g * (lp - lp2)
        s = lp2
        if high > 0:
            hp_out = hp * (hp_out + s - hp_in)
            hp_in = s
            s = hp_out
        out.append(amp * env[i] * s)
    return out


# Timbres shared across the family.
SOFT = ((1, 1.0, 0.0), (2, 0.18, 8.0), (3, 0.05, 14.0))
WOOD = ((1, 1.0, 0.0), (2.76, 0.35, 30.0), (5.4, 0.12, 60.0))
CANDY = ((1, 1.0, 0.0), (2, 0.25, 10.0), (4, 0.12, 25.0))
GLASS = ((1, 1.0, 0.0), (2.32, 0.3, 12.0), (4.25, 0.15, 20.0))


def pop(f0=900, f1=420, dur=0.07, amp=1.0):
    return tone(f0, dur, amp, SOFT, attack=0.002, decay=45, release=0.02, sweep=(f1, dur * 0.6))


def chimes(track, names, gap, start=0.0, dur=0.35, amp=0.6, ratio=3.0, index=1.0, decay=8.0):
    for k, name in enumerate(names):
        track.add(start + k * gap, bell(note(name), dur, amp, ratio=ratio, index=index, decay=decay))


def sparkle(track, start, seed, count=6, gap=0.035, amp=0.12, low="C7", high="G7"):
    """A few very short high glints, the sugar on top of a chime."""
    rng = Noise(seed)
    lo, hi = note(low), note(high)
    for k in range(count):
        f = lo + (hi - lo) * (rng.next() * 0.5 + 0.5)
        track.add(start + k * gap, tone(f, 0.06, amp, ((1, 1.0, 0.0),), attack=0.002, decay=50, release=0.02))


# --- effects: one function per clip ---------------------------------------------------------

def swap():
    t = Track(0.16)
    t.add(0, tone(440, 0.14, 0.8, SOFT, attack=0.01, decay=18, sweep=(660, 0.1)))
    t.add(0, noise(0.12, 0.25, seed=11, low=(800, 2400), attack=0.02, decay=18))
    return t


def swap_back():
    t = Track(0.26)
    t.add(0, tone(620, 0.12, 0.7, SOFT, attack=0.008, decay=20, sweep=(440, 0.1)))
    t.add(0.1, tone(440, 0.15, 0.6, SOFT, attack=0.008, decay=22, sweep=(392, 0.1)))
    return t


def cookie_crush():
    t = Track(0.2)
    t.add(0, noise(0.18, 0.9, seed=21, low=(2600, 700), decay=26))
    t.add(0, pop(760, 300, 0.1, 0.5))
    return t


def bomb():
    t = Track(0.42)
    chimes(t, ["G5", "C6"], 0.07, dur=0.34, amp=0.6, ratio=2.0, index=1.4)
    t.add(0, tone(196, 0.3, 0.35, SOFT, attack=0.01, decay=10))
    return t


def bomb_explode():
    t = Track(0.45)
    t.add(0, tone(150, 0.42, 0.9, SOFT, attack=0.003, decay=9, sweep=(48, 0.3)))
    t.add(0, noise(0.42, 0.8, seed=31, low=(1500, 250), attack=0.003, decay=9))
    return t


def col_row_breaker():
    t = Track(0.36)
    chimes(t, ["E5", "A5"], 0.06, dur=0.28, amp=0.55, ratio=3.0, index=1.1)
    t.add(0, tone(660, 0.2, 0.25, SOFT, attack=0.02, decay=12, sweep=(1320, 0.18)))
    return t


def col_row_breaker_explode():
    t = Track(0.34)
    t.add(0, noise(0.32, 0.7, seed=41, low=(700, 5200), high=300, attack=0.03, decay=10))
    t.add(0, tone(330, 0.3, 0.5, SOFT, attack=0.02, decay=10, sweep=(1100, 0.25)))
    return t


def rainbow():
    t = Track(0.56)
    chimes(t, ["C5", "E5", "G5", "C6", "E6"], 0.045, dur=0.34, amp=0.45, ratio=3.0, index=0.9)
    sparkle(t, 0.2, seed=51)
    return t


def rainbow_explode():
    t = Track(0.62)
    chimes(t, ["E6", "C6", "G5", "E5", "C5"], 0.05, dur=0.36, amp=0.4, ratio=2.0, index=1.2)
    t.add(0, noise(0.55, 0.35, seed=61, low=(1200, 6000), high=500, attack=0.15, decay=6))
    sparkle(t, 0.05, seed=62, count=8, gap=0.05)
    return t


def drop():
    t = Track(0.09)
    t.add(0, tone(290, 0.08, 0.8, WOOD, attack=0.002, decay=55, sweep=(220, 0.05)))
    t.add(0, noise(0.03, 0.2, seed=71, low=(1800, 900), decay=80))
    return t


def waffle_explode():
    t = Track(0.22)
    t.add(0, noise(0.08, 0.7, seed=81, low=(3200, 1500), decay=45))
    t.add(0.035, noise(0.1, 0.6, seed=82, low=(2800, 1200), decay=40))
    t.add(0, tone(520, 0.16, 0.45, WOOD, attack=0.002, decay=30))
    return t


def cage_explode():
    t = Track(0.34)
    t.add(0, bell(880, 0.3, 0.6, ratio=1.41, index=2.0, index_decay=14, decay=12))
    t.add(0.04, bell(1175, 0.26, 0.4, ratio=1.41, index=1.6, index_decay=14, decay=14))
    t.add(0, noise(0.1, 0.3, seed=91, low=(4000, 2000), high=800, decay=40))
    return t


def marshmallow_explode():
    t = Track(0.28)
    t.add(0, noise(0.26, 0.8, seed=101, low=(700, 300), attack=0.03, decay=12))
    t.add(0, tone(260, 0.24, 0.5, SOFT, attack=0.02, decay=14, sweep=(180, 0.2)))
    return t


def chocolate_explode():
    t = Track(0.24)
    t.add(0, noise(0.06, 0.8, seed=111, low=(2000, 1200), decay=50))
    t.add(0.05, noise(0.12, 0.6, seed=112, low=(1600, 600), decay=30))
    t.add(0, tone(180, 0.2, 0.6, WOOD, attack=0.002, decay=20, sweep=(95, 0.15)))
    return t


def rock_candy_explode():
    t = Track(0.34)
    t.add(0, bell(1320, 0.3, 0.5, ratio=2.76, index=1.5, index_decay=12, decay=11))
    t.add(0, noise(0.14, 0.4, seed=121, low=(6000, 3000), high=2000, decay=30))
    t.add(0.05, bell(1760, 0.22, 0.3, ratio=2.76, index=1.0, decay=16))
    return t


def gingerbread_explode():
    t = Track(0.26)
    for k, seed in enumerate((131, 132, 133)):
        t.add(k * 0.04, noise(0.07, 0.6, seed=seed, low=(2400, 900), decay=45))
    t.add(0, tone(400, 0.2, 0.5, WOOD, attack=0.002, decay=22))
    return t


def gingerbread():
    t = Track(0.28)
    t.add(0, tone(330, 0.26, 0.7, WOOD, attack=0.005, decay=12, sweep=(247, 0.12)))
    t.add(0.09, tone(392, 0.18, 0.35, CANDY, attack=0.01, decay=16))
    return t


def collectible_explode():
    t = Track(0.34)
    t.add(0, bell(note("E6"), 0.32, 0.7, ratio=3.0, index=1.0, decay=9))
    sparkle(t, 0.04, seed=141, count=4)
    return t


def collect_target():
    t = Track(0.14)
    t.add(0, tone(880, 0.13, 0.7, CANDY, attack=0.004, decay=24, sweep=(1320, 0.08)))
    return t


def button_click():
    t = Track(0.08)
    t.add(0, pop(900, 480, 0.07, 0.9))
    return t


def coin_pay():
    t = Track(0.38)
    chimes(t, ["B5", "E5"], 0.09, dur=0.28, amp=0.6, ratio=3.5, index=1.3, decay=10)
    return t


def coin_add():
    t = Track(0.38)
    chimes(t, ["E6", "B6"], 0.08, dur=0.28, amp=0.5, ratio=3.5, index=1.3, decay=10)
    return t


def popup_level_skipped():
    t = Track(0.56)
    t.add(0, noise(0.3, 0.35, seed=151, low=(600, 4000), high=300, attack=0.12, decay=6))
    chimes(t, ["G5", "D6"], 0.1, start=0.18, dur=0.36, amp=0.5)
    return t


def popup_target():
    t = Track(0.62)
    chimes(t, ["G4", "C5", "E5"], 0.11, dur=0.4, amp=0.55, ratio=2.0, index=0.9, decay=6)
    return t


def popup_completed():
    t = Track(0.72)
    chimes(t, ["C5", "E5", "G5", "C6"], 0.09, dur=0.42, amp=0.5, ratio=2.0, index=1.0, decay=6)
    sparkle(t, 0.3, seed=161)
    return t


def popup_win():
    t = Track(0.8)
    chimes(t, ["C5", "E5", "G5"], 0.08, dur=0.3, amp=0.45, ratio=2.0, index=1.0, decay=7)
    for name in ("C6", "E6", "G6"):
        t.add(0.26, bell(note(name), 0.52, 0.3, ratio=2.0, index=0.8, decay=4.5))
    t.add(0.26, tone(note("C4"), 0.5, 0.3, SOFT, attack=0.01, decay=5))
    sparkle(t, 0.32, seed=171, count=8, gap=0.04)
    return t


def popup_lose():
    t = Track(0.74)
    for k, name in enumerate(("G4", "Eb4", "C4")):
        t.add(k * 0.16, tone(note(name), 0.4, 0.55, SOFT, attack=0.02, decay=5, vibrato=(5, 0.004)))
    return t


def popup_no_matches():
    t = Track(0.52)
    t.add(0, noise(0.16, 0.4, seed=181, low=(900, 3000), high=300, attack=0.04, decay=12))
    t.add(0.12, noise(0.16, 0.4, seed=182, low=(3000, 900), high=300, attack=0.04, decay=12))
    chimes(t, ["D5", "A4"], 0.12, start=0.22, dur=0.28, amp=0.45, ratio=2.0, index=0.8)
    return t


def single_booster():
    t = Track(0.34)
    t.add(0, tone(220, 0.16, 0.7, WOOD, attack=0.002, decay=28, sweep=(140, 0.08)))
    t.add(0.05, bell(note("A5"), 0.28, 0.45, ratio=3.0, index=1.0, decay=10))
    return t


def row_booster():
    t = Track(0.42)
    t.add(0, noise(0.34, 0.5, seed=191, low=(500, 4500), high=300, attack=0.05, decay=8))
    t.add(0, tone(392, 0.3, 0.4, SOFT, attack=0.03, decay=8, sweep=(784, 0.25)))
    t.add(0.2, bell(note("G6"), 0.22, 0.3, decay=12))
    return t


def column_booster():
    t = Track(0.42)
    t.add(0, noise(0.34, 0.5, seed=201, low=(4500, 500), high=300, attack=0.05, decay=8))
    t.add(0, tone(784, 0.3, 0.4, SOFT, attack=0.03, decay=8, sweep=(392, 0.25)))
    t.add(0.2, bell(note("G5"), 0.22, 0.3, decay=12))
    return t


def rainbow_booster():
    t = Track(0.56)
    chimes(t, ["G5", "B5", "D6", "G6", "B6"], 0.04, dur=0.32, amp=0.42, ratio=2.0, index=1.1)
    sparkle(t, 0.18, seed=211, count=8)
    return t


def oven_booster():
    t = Track(0.56)
    t.add(0, tone(110, 0.45, 0.7, SOFT, attack=0.04, decay=6, sweep=(165, 0.3)))
    t.add(0, noise(0.4, 0.4, seed=221, low=(400, 1400), attack=0.08, decay=7))
    chimes(t, ["C6", "G6"], 0.08, start=0.2, dur=0.3, amp=0.35)
    return t


def great():
    t = Track(0.48)
    chimes(t, ["G5", "C6"], 0.1, dur=0.36, amp=0.55, ratio=2.0, index=1.0, decay=7)
    return t


def excellent():
    t = Track(0.58)
    chimes(t, ["E5", "G5", "C6"], 0.09, dur=0.38, amp=0.5, ratio=2.0, index=1.0, decay=7)
    sparkle(t, 0.24, seed=231, count=4)
    return t


def amazing():
    t = Track(0.68)
    chimes(t, ["C5", "E5", "G5", "C6", "E6"], 0.07, dur=0.38, amp=0.45, ratio=2.0, index=1.0, decay=7)
    sparkle(t, 0.3, seed=241, count=8)
    return t


def star(name, seed):
    def make():
        t = Track(0.42)
        t.add(0, bell(note(name), 0.4, 0.6, ratio=3.0, index=1.2, decay=7))
        sparkle(t, 0.03, seed=seed, count=5)
        return t
    return make


# File name (under assets/audio/), maker. The game's clip table names these files.
EFFECTS = [
    ("swap.wav", swap),
    ("swap_back.wav", swap_back),
    ("cookie_crush.wav", cookie_crush),
    ("bomb.wav", bomb),
    ("bomb_explode.wav", bomb_explode),
    ("col_row_breaker.wav", col_row_breaker),
    ("col_row_breaker_explode.wav", col_row_breaker_explode),
    ("rainbow.wav", rainbow),
    ("rainbow_explode.wav", rainbow_explode),
    ("drop.wav", drop),
    ("waffle_explode.wav", waffle_explode),
    ("cage_explode.wav", cage_explode),
    ("marshmallow_explode.wav", marshmallow_explode),
    ("chocolate_explode.wav", chocolate_explode),
    ("rock_candy_explode.wav", rock_candy_explode),
    ("gingerbread_explode.wav", gingerbread_explode),
    ("gingerbread.wav", gingerbread),
    ("collectible_explode.wav", collectible_explode),
    ("collect_target.wav", collect_target),
    ("button_click.wav", button_click),
    ("coin_pay.wav", coin_pay),
    ("coin_add.wav", coin_add),
    ("popup_level_skipped.wav", popup_level_skipped),
    ("popup_target.wav", popup_target),
    ("popup_completed.wav", popup_completed),
    ("popup_win.wav", popup_win),
    ("popup_lose.wav", popup_lose),
    ("popup_no_matches.wav", popup_no_matches),
    ("single_booster.wav", single_booster),
    ("row_booster.wav", row_booster),
    ("column_booster.wav", column_booster),
    ("rainbow_booster.wav", rainbow_booster),
    ("oven_booster.wav", oven_booster),
    ("great.wav", great),
    ("excellent.wav", excellent),
    ("amazing.wav", amazing),
    ("star1.wav", star("C6", 251)),
    ("star2.wav", star("E6", 252)),
    ("star3.wav", star("G6", 253)),
]


# --- music ----------------------------------------------------------------------------------
#
# A loop is a chord per bar; the bass plays its root, a pad holds it, a bell melody walks its
# tones by a motif (steps into the chord: 0 root, 1 third, 2 fifth, 3 root an octave up ...),
# and the busier screens add a quiet arpeggio and a shaker. Tails wrap around the end.

TRIADS = {
    "C": ("C", "E", "G"), "Dm": ("D", "F", "A"), "Em": ("E", "G", "B"), "F": ("F", "A", "C"),
    "G": ("G", "B", "D"), "Am": ("A", "C", "E"), "Bb": ("Bb", "D", "F"), "Gm": ("G", "Bb", "D"),
    "Bm": ("B", "D", "F#"), "D": ("D", "F#", "A"),
}

# Motifs: (beat in the bar, chord step, length in beats).
MOTIF_A = ((0, 3, 1.0), (1, 2, 0.5), (1.5, 4, 0.5), (2, 3, 1.5), (3.5, 2, 0.5))
MOTIF_B = ((0, 4, 1.5), (1.5, 3, 0.5), (2, 2, 1.0), (3, 1, 1.0))
MOTIF_C = ((0, 2, 0.5), (0.5, 3, 0.5), (1, 4, 1.0), (2.5, 3, 0.5), (3, 5, 1.0))
MOTIF_REST = ((0, 3, 2.0),)

MUSIC = [
    # file, beats per minute, chords, motif per bar, arpeggio, shaker
    ("music_title.ogg", 84, ["C", "Am", "F", "G", "C", "Em", "F", "G"],
     [MOTIF_A, MOTIF_B, MOTIF_A, MOTIF_C, MOTIF_A, MOTIF_B, MOTIF_C, MOTIF_REST], False, False),
    ("music_map.ogg", 96, ["F", "Dm", "Bb", "C", "F", "Am", "Bb", "C", "Dm", "Bb", "Gm", "C"],
     [MOTIF_A, MOTIF_C, MOTIF_B, MOTIF_A, MOTIF_C, MOTIF_A, MOTIF_B, MOTIF_REST,
      MOTIF_B, MOTIF_A, MOTIF_C, MOTIF_REST], True, True),
    ("music_play.ogg", 100, ["G", "Em", "C", "D", "G", "Bm", "C", "D", "Em", "C", "Am", "D"],
     [MOTIF_REST, MOTIF_B, MOTIF_REST, MOTIF_A, MOTIF_REST, MOTIF_C, MOTIF_REST, MOTIF_B,
      MOTIF_REST, MOTIF_A, MOTIF_REST, MOTIF_REST], True, True),
]


def chord_tone(chord, step, octave):
    names = TRIADS[chord]
    root = note(names[0] + str(octave))
    f = note(names[step % 3] + str(octave + step // 3))
    while f < root * (2 ** (step // 3)) - 1e-6:  # a third or fifth that wrapped past B
        f *= 2
    return f


def music(bpm, chords, motifs, arpeggio, shaker):
    beat = 60.0 / bpm
    bar = 4 * beat
    t = Track(bar * len(chords), loop=True)
    for k, chord in enumerate(chords):
        start = k * bar
        for step in range(3):  # pad
            t.add(start, tone(chord_tone(chord, step, 3), bar + 0.6, 0.16, SOFT, attack=0.35,
                              decay=0.4, release=0.6, vibrato=(4.5, 0.0015)))
        for b in (0, 2):  # bass
            t.add(start + b * beat, tone(chord_tone(chord, 0, 2), 1.4 * beat, 0.5, SOFT, attack=0.01,
                                         decay=2.5, release=0.1))
        for offset, step, length in motifs[k]:  # melody
            t.add(start + offset * beat, bell(chord_tone(chord, step, 4), length * beat + 0.5, 0.32,
                                              ratio=2.0, index=0.7, index_decay=6, attack=0.006, decay=3.5))
        if arpeggio:
            for e in range(8):
                t.add(start + e * beat / 2, tone(chord_tone(chord, (0, 2, 4, 2)[e % 4], 4), 0.3, 0.07,
                                                 CANDY, attack=0.004, decay=10, release=0.05))
        if shaker:
            for e in range(4):
                t.add(start + (e + 0.5) * beat, noise(0.06, 0.05, seed=1000 + 8 * k + e, low=(9000, 9000),
                                                      high=4000, attack=0.008, decay=40))
    return t


# --- writing --------------------------------------------------------------------------------

def master(track, peak_db, fade=True):
    """Scales to the given peak and, for one-shots, fades the ends so no clip clicks."""
    samples = track.samples
    if fade:
        a, r = int(FADE_IN * RATE), int(FADE_OUT * RATE)
        for i in range(min(a, len(samples))):
            samples[i] *= i / a
        for i in range(min(r, len(samples))):
            samples[-1 - i] *= i / r
    peak = max(abs(s) for s in samples) or 1.0
    gain = 10 ** (peak_db / 20) / peak
    return [max(-32767, min(32767, int(round(s * gain * 32767)))) for s in samples]


def write_wav(path, ints):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(struct.pack("<%dh" % len(ints), *ints))


def write_ogg(path, ints, scratch):
    oggenc = shutil.which("oggenc")
    if not oggenc:
        fail(path, "oggenc is needed for the music (Debian package vorbis-tools)")
    wav = os.path.join(scratch, os.path.basename(path) + ".wav")
    write_wav(wav, ints)
    # A fixed stream serial keeps the file the same from run to run.
    result = subprocess.run([oggenc, "-Q", "-q", "3", "--serial", "2468", "-o", path, wav],
                            capture_output=True, text=True)
    os.remove(wav)
    if result.returncode != 0:
        fail(path, "oggenc failed: " + result.stderr.strip())


def fail(path, reason):
    print("crumbleway: %s: %s" % (path, reason), file=sys.stderr)
    sys.exit(1)


def stats(name, ints):
    peak = max(abs(s) for s in ints) / 32768
    rms = math.sqrt(sum(s * s for s in ints) / len(ints)) / 32768
    print("%-28s %6.3f s  peak %6.1f dBFS  rms %6.1f dBFS" %
          (name, len(ints) / RATE, 20 * math.log10(peak), 20 * math.log10(rms)))


def render(folder, show_stats):
    os.makedirs(folder, exist_ok=True)
    scratch = tempfile.mkdtemp(prefix="make_sounds_", dir=folder)
    try:
        for name, make in EFFECTS:
            ints = master(make(), EFFECT_PEAK_DB)
            write_wav(os.path.join(folder, name), ints)
            if show_stats:
                stats(name, ints)
        for name, bpm, chords, motifs, arpeggio, shaker in MUSIC:
            ints = master(music(bpm, chords, motifs, arpeggio, shaker), MUSIC_PEAK_DB, fade=False)
            write_ogg(os.path.join(folder, name), ints, scratch)
            if show_stats:
                stats(name, ints)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def expected_names():
    return sorted([name for name, _ in EFFECTS] + [m[0] for m in MUSIC])


def check():
    with tempfile.TemporaryDirectory(prefix="make_sounds_check_") as folder:
        render(folder, False)
        differ = []
        for name in expected_names():
            committed = os.path.join(AUDIO, name)
            if not os.path.exists(committed):
                differ.append(name + " is missing")
                continue
            with open(committed, "rb") as a, open(os.path.join(folder, name), "rb") as b:
                if a.read() != b.read():
                    differ.append(name + " differs from what the tool writes")
        extra = sorted(set(os.listdir(AUDIO)) - set(expected_names()))
        differ += [name + " is not written by the tool" for name in extra]
    for line in differ:
        print("crumbleway: assets/audio/%s" % line, file=sys.stderr)
    return 1 if differ else 0


def main(argv):
    show_stats = "--stats" in argv
    args = [a for a in argv if a != "--stats"]
    if args == ["--check"]:
        return check()
    if len(args) == 2 and args[0] == "--out":
        render(args[1], show_stats)
        return 0
    if not args:
        render(AUDIO, show_stats)
        return 0
    print("crumbleway: make_sounds.py: unknown arguments %s\n%s" % (" ".join(args), __doc__), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
