#!/usr/bin/env python3
"""Clues for a basic crossword, as a magazine's autodefinido would have them:
one or two synonyms from the Spanish thesaurus (/usr/share/mythes, package
mythes-es), else a short stock clue. Writes ANSWER<TAB>clue lines (UTF-8) for
`brisvane-cli finish --clues`.

    make_clues.py BASIC > clues.tsv
"""
import random
import sys
import unicodedata

THESAURUS = "/usr/share/mythes/th_es_ES_v2.dat"


def answers(path):
    lines = open(path, "rb").read().decode("cp1252").replace("\r", "").split("\n")
    w, h = (int(x) for x in lines[0].split("\t"))
    grid = [(lines[1 + r] + " " * w)[:w] for r in range(h)]
    out = []
    for r in range(h):
        for c in range(w):
            for dc, dr in ((1, 0), (0, 1)):
                if grid[r][c] == "#":
                    continue
                pr, pc = r - dr, c - dc
                if pr >= 0 and pc >= 0 and grid[pr][pc] != "#":
                    continue
                word = ""
                rr, cc = r, c
                while rr < h and cc < w and grid[rr][cc] != "#":
                    word += grid[rr][cc]
                    rr, cc = rr + dr, cc + dc
                if len(word) >= 2:
                    out.append(word)
    return out


def plain(word):
    """Lower case without accents (ñ kept), as the word lists spell answers."""
    out = ""
    for ch in word.lower():
        if ch == "ñ":
            out += ch
        else:
            out += "".join(c for c in unicodedata.normalize("NFD", ch) if not unicodedata.combining(c))
    return out


def thesaurus():
    entries = {}
    with open(THESAURUS, "rb") as f:
        f.readline()
        lines = f.read().decode("latin-1").split("\n")
    i = 0
    while i < len(lines):
        head = lines[i].split("|")
        i += 1
        if len(head) != 2 or not head[1].isdigit():
            continue
        syn = []
        for _ in range(int(head[1])):
            if i < len(lines):
                syn += [s for s in lines[i].split("|")[1:] if s and "(" not in s]
            i += 1
        entries.setdefault(plain(head[0]), syn)
    return entries


def main():
    rnd = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 1)
    th = thesaurus()
    stock = ["Letra {}", "Vocal", "Consonante", "Al revés, {}", "Nota musical", "Símbolo químico",
             "Preposición", "Artículo", "Pronombre", "Conjunción"]
    seen = set()
    for word in answers(sys.argv[1]):
        if word in seen:
            continue
        seen.add(word)
        syn = [s for s in th.get(plain(word), []) if plain(s) != plain(word)]
        if syn:
            pick = rnd.sample(syn, min(len(syn), rnd.choice([1, 1, 2])))
            clue = ", ".join(pick)
        elif len(word) <= 3:
            clue = rnd.choice(stock).format(word[::-1].lower())
        else:
            clue = "Forma de «{}»".format(word.lower()[:-1])
        clue = clue[0].upper() + clue[1:]
        print(f"{word}\t{clue}")


if __name__ == "__main__":
    main()
