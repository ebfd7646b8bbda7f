#!/usr/bin/env python3
"""Writes the benchmark's own grid pictures into grids/ ('#' clue cell, '.' letter cell).

Three kinds; the first two, sizes 8x8 to 15x15, drawn with a fixed seed so the files never change:
  * arrowNN: clue cells in every other cell of the top row and left column, and
    interior clue cells wherever a run would pass its longest word;
  * denseNN: few clue cells (point-symmetric), runs up to the longest word, no
    cell without a crossing;
  * crossA[x|p]: long slots that cross long slots at every other letter (no
    randomness): a clue row on top and a clue column on the left, a stack of
    three A-letter across slots at the top and one at the bottom, long down
    slots in every other column, so that each long across slot crosses
    (A+1)//2 long downs, and lattice rows between the stacks (the cells between
    the downs are clue cells there, the down columns pass through). The letter
    cells beside the downs inside a stack form short downs of three letters.
    The downs have A letters, but 9 under 10-letter across slots (with 10-letter
    downs three-high stacks of 10 have no fill in the Spanish list). "x" puts
    one more long across slot in the middle of the lattice; "p" stacks pairs of
    10-letter across slots over 10-letter downs (a lighter member). These go
    to grids/cross/, out of compare.py's default set: the 10-letter ones need a
    word list of up to 10 letters, which would change the other grids' list
    (compare.py --grids bench/peers/grids/cross/cross8.txt,...).

    bench/peers/make_grids.py [--out DIR]
"""
import argparse
import os
import random


def runs(line):
    out, start = [], None
    for i, c in enumerate(line + "#"):
        if c != "#" and start is None:
            start = i
        elif c == "#" and start is not None:
            out.append((start, i))
            start = None
    return out


def cut_long(g, rnd, longest, symmetric):
    h, w = len(g), len(g[0])
    changed = True
    while changed:
        changed = False
        for transpose in (False, True):
            lines = range(w) if transpose else range(h)
            for k in lines:
                line = "".join(g[y][k] for y in range(h)) if transpose else "".join(g[k])
                for a, b in runs(line):
                    if b - a > longest:
                        cut = rnd.randint(a + 2, min(b - 3, a + longest))
                        y, x = (cut, k) if transpose else (k, cut)
                        g[y][x] = "#"
                        if symmetric:
                            g[h - 1 - y][w - 1 - x] = "#"
                        changed = True


def ok(g):
    """No run of one cell in both directions, no run of exactly 1 between clue cells inside dense grids."""
    h, w = len(g), len(g[0])
    for y in range(h):
        for x in range(w):
            if g[y][x] == "#":
                continue
            across = (x > 0 and g[y][x - 1] != "#") or (x + 1 < w and g[y][x + 1] != "#")
            down = (y > 0 and g[y - 1][x] != "#") or (y + 1 < h and g[y + 1][x] != "#")
            if not (across or down):
                return False
    return True


def arrow(n, rnd):
    while True:
        g = [["." for _ in range(n)] for _ in range(n)]
        for i in range(0, n, 2):
            g[0][i] = "#"
            g[i][0] = "#"
        for _ in range(n * n // 12):
            g[rnd.randrange(2, n)][rnd.randrange(2, n)] = "#"
        cut_long(g, rnd, 8, False)
        if ok(g):
            return g


def dense(n, rnd):
    while True:
        g = [["." for _ in range(n)] for _ in range(n)]
        cut_long(g, rnd, 7 if n < 12 else 9, True)
        h = len(g)
        crossed = all(
            g[y][x] == "#" or (
                ((x > 0 and g[y][x - 1] != "#") or (x + 1 < n and g[y][x + 1] != "#")) and
                ((y > 0 and g[y - 1][x] != "#") or (y + 1 < h and g[y + 1][x] != "#")))
            for y in range(h) for x in range(n))
        if crossed:
            return g


def crossing(across, down, stack, middle_across):
    """A grid of the class "long slots crossing long slots": see crossA above."""
    n = across + 1
    lattice = "#" + "".join("." if x % 2 == 1 else "#" for x in range(1, n))
    full = "#" + "." * across
    middle = [lattice] * (down - 2 * stack)
    if middle_across and len(middle) >= 3:
        middle[len(middle) // 2] = full
    return ["#" * n] + [full] * stack + middle + [full] * stack


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "grids"))
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    for kind, make in (("arrow", arrow), ("dense", dense)):
        for n in (8, 12, 15):
            g = make(n, random.Random(f"{kind}{n}"))
            with open(os.path.join(a.out, f"{kind}{n}.txt"), "w") as f:
                f.write("\n".join("".join(r) for r in g) + "\n")
    for name, across, down, stack, middle_across in (("cross8", 8, 8, 3, False), ("cross9", 9, 9, 3, False),
                                                     ("cross9x", 9, 9, 3, True), ("cross10", 10, 9, 3, False),
                                                     ("cross10p", 10, 10, 2, False)):
        g = crossing(across, down, stack, middle_across)
        os.makedirs(os.path.join(a.out, "cross"), exist_ok=True)
        with open(os.path.join(a.out, "cross", name + ".txt"), "w") as f:
            f.write(f"; {len(g[0])}x{len(g)}: two stacks of {stack} {across}-letter across slots, {down}-letter downs "
                    f"in every other column{', one more long across between' if middle_across else ''}\n")
            f.write("\n".join(g) + "\n")

if __name__ == "__main__":
    main()
