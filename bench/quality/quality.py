#!/usr/bin/env python3
"""Word quality of the complete search: models x floor -> fills per CPU-minute,
mean score, headword share.

Run from the repository root (needs a built brisvane-cli and the imported
build/dic/spanish.dic with its default scores, spanish.dic.scores):

    bench/quality/quality.py [--build build] [--fills 5] [--seeds 1,2] [--models 1,2,3,4,5,6]
                             [--floors none,0,50] [--search complete|route] [--share-at 50]

For every model and floor, one `brisvane-cli build -n FILLS --seed S --search
complete --timings` per seed. Floor "none" fills from a copy of the Spanish
dictionary without its side file (no scores: the fills of before the scores);
a number fills from the scored dictionary with `--min-score N` (0: scores
order the search, no floor). Printed per row: fills made / asked, fills per
CPU-minute (processor time of the run, dictionary load left out; with a floor
it includes making the run's copy of the words at or above it, some 45 ms per
run), the median processor time of one fill, the mean answer
score and the share of answers scored at least --share-at (50: publishable),
both counted with the scored dictionary. --search route runs the route search
on the model's own route instead. Not part of `make test`.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build")
    ap.add_argument("--fills", type=int, default=5)
    ap.add_argument("--seeds", default="1,2")
    ap.add_argument("--models", default="1,2,3,4,5,6")
    ap.add_argument("--floors", default="none,0,50")
    ap.add_argument("--search", default="complete", choices=["complete", "route"])
    ap.add_argument("--share-at", type=int, default=50)
    ap.add_argument("--timeout", type=int, default=300)
    a = ap.parse_args()

    root = os.getcwd()
    cli = os.path.join(a.build, "cli", "brisvane-cli")
    dic = os.path.join(a.build, "dic", "spanish.dic")
    if not os.path.exists(dic + ".scores"):
        sys.exit("no %s.scores: build the dictionaries first" % dic)
    work = tempfile.mkdtemp(prefix="bv-quality-")
    plain = os.path.join(work, "spanish.dic")
    shutil.copy(dic, plain)  # no side file beside it: no scores

    print("| model | floor | search | fills | fills per CPU-minute | median fill (ms) | mean score | share >= %d |" % a.share_at)
    print("|---|---|---|---|---|---|---|---|")
    for m in a.models.split(","):
        for floor in a.floors.split(","):
            skb = os.path.join(work, "m%s-%s.skb" % (m, floor))
            trie = plain if floor == "none" else os.path.abspath(dic)
            with open(skb, "w") as f:
                f.write("[Skabelon]\r\nModel=%s/data/model%s.ktd\r\nTrie=%s\r\nVej=%s/data/model%s.vej\r\n"
                        "Parametre=%s/data/Default.par\r\nSprog=9\r\nSearch=%s\r\n" % (root, m, trie, root, m, root, a.search))
            made = asked = 0
            cpu = 0.0
            scores = []
            fills = []
            for seed in a.seeds.split(","):
                out = os.path.join(work, "out-%s-%s-%s" % (m, floor, seed))
                os.makedirs(out)
                cmd = [cli, "build", skb, "-n", str(a.fills), "--seed", seed, "--timings", "--out", out,
                       "--stall-seconds", str(a.timeout)]
                if floor not in ("none", "0"):
                    cmd += ["--min-score", floor]
                r = subprocess.run(cmd, capture_output=True, text=True, timeout=a.timeout + 60)
                asked += a.fills
                t = re.search(r"processor time ([0-9.]+) ms", r.stderr)
                cpu += float(t.group(1)) if t else 0.0
                fills += [float(x) for x in re.findall(r"fill [0-9]+ [0-9.]+ ms cpu ([0-9.]+) ms", r.stderr)]
                files = sorted(os.path.join(out, x) for x in os.listdir(out))
                made += len(files)
                if files:
                    s = subprocess.run([cli, "score", "--dic", dic] + files, capture_output=True, text=True)
                    for line in s.stdout.splitlines():
                        f0 = line.split("\t")[0]
                        if f0.isdigit():
                            scores.append(int(f0))
                        elif f0 == "-":
                            scores.append(None)
            known = [x for x in scores if x is not None]
            rate = made / (cpu / 60000.0) if cpu > 0 else float("nan")
            mean = sum(known) / len(known) if known else float("nan")
            share = 100.0 * sum(1 for x in known if x >= a.share_at) / len(scores) if scores else float("nan")
            fills.sort()
            median = fills[len(fills) // 2] if fills else float("nan")
            print("| %s | %s | %s | %d/%d | %.0f | %.2f | %.1f | %.0f %% |" % (m, floor, a.search, made, asked, rate, median, mean, share))
            sys.stdout.flush()
    shutil.rmtree(work)


if __name__ == "__main__":
    main()
