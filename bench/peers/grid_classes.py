#!/usr/bin/env python3
"""Which grids of the comparison are dominated by long slots: a property of the grid alone.

Run from the repository root:

    bench/peers/grid_classes.py [grid.txt ...]   (default: compare.py's set)

For every grid picture ('#' a clue cell, '.' a letter cell, ';' a comment line)
it prints the letter cells, the slots (runs of two or more letter cells), the
slots of 8 or more letters, the share of letter cells that lie in such a long
slot, and the share that lie in a long slot with another long slot of the same
direction right beside it (a stack). A grid is of the class "long slots" when
at least 40 % of its letter cells lie in slots of 8 or more letters: those are
the grids where a domain of thousands of words crosses most cells, which is
what makes them hard for a fill.
"""
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
LONG = 8          # letters of a long slot
THRESHOLD = 0.40  # share of letter cells in long slots that makes the class


def read_grid(path):
    with open(path, encoding="utf-8") as f:
        rows = [line.strip() for line in f if line.strip() and not line.startswith(";")]
    if not rows or any(len(r) != len(rows[0]) for r in rows):
        sys.exit(f"grid_classes: {path}: not a rectangular picture")
    return rows


def slots(rows):
    """(direction, [(row, column), ...]) for every run of two or more letter cells."""
    h, w = len(rows), len(rows[0])
    out = []
    for d, (outer, inner, cell) in (("A", (h, w, lambda a, b: (a, b))), ("D", (w, h, lambda a, b: (b, a)))):
        for a in range(outer):
            run = []
            for b in range(inner + 1):
                r, c = cell(a, b) if b < inner else (None, None)
                if b < inner and rows[r][c] != "#":
                    run.append((r, c))
                    continue
                if len(run) >= 2:
                    out.append((d, run))
                run = []
    return out


def classify(rows):
    letters = sum(ch != "#" for row in rows for ch in row)
    all_slots = slots(rows)
    long_slots = [(d, cells) for d, cells in all_slots if len(cells) >= LONG]
    owner = {(d, cell) for d, cells in long_slots for cell in cells}
    in_long = {cell for _, cells in long_slots for cell in cells}
    stacked = set()
    for d, (r, c) in owner:
        beside = ((r - 1, c), (r + 1, c)) if d == "A" else ((r, c - 1), (r, c + 1))
        if any((d, b) in owner for b in beside):
            stacked.add((r, c))
    share = len(in_long) / letters
    return {"letters": letters, "slots": len(all_slots), "long": len(long_slots), "in_long": share,
            "stacked": len(stacked) / letters, "class": "long slots" if share >= THRESHOLD else "other"}


def default_grids():
    peer = next((p for p in (os.path.join(ROOT, "..", "shared", "bench", "peers", "qxw"),
                             "/work/shared/bench/peers/qxw") if os.path.isdir(p)), None)
    grids = [os.path.join(peer, g) for g in ("grid_arrow10.txt", "grid_dense10.txt")] if peer else []
    mdir = os.path.join(ROOT, "data", "grids")
    grids += sorted(os.path.join(mdir, f) for f in os.listdir(mdir) if f.startswith("model") and f.endswith(".txt"))
    odir = os.path.join(ROOT, "bench", "peers", "grids")
    grids += sorted(os.path.join(odir, f) for f in os.listdir(odir) if f.endswith(".txt"))
    return grids


def main():
    grids = sys.argv[1:] or default_grids()
    print(f"{'grid':<14} {'size':>6} {'letters':>7} {'slots':>5} {'8+':>3} {'in 8+':>6} {'stacked':>7}  class")
    for g in grids:
        rows = read_grid(g)
        k = classify(rows)
        name = os.path.splitext(os.path.basename(g))[0]
        print(f"{name:<14} {len(rows[0]):>2}x{len(rows):<3} {k['letters']:>7} {k['slots']:>5} {k['long']:>3} "
              f"{100 * k['in_long']:>5.1f}% {100 * k['stacked']:>6.1f}%  {k['class']}")


if __name__ == "__main__":
    main()
