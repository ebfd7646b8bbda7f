#!/usr/bin/env python3
"""Fill the same grids with the same word list with brisvane-cli (both searches) and with Qxw.

Run from the repository root (needs a built brisvane-cli):

    bench/peers/compare.py [--build build] [--fills 10] [--grids a.txt,b.txt]
                           [--modes route,complete] [--batch-timeout 120]
                           [--qxw-dir ../shared/bench/peers/qxw] [--keep DIR]
                           [--dic build/dic/spanish.dic --min-score 50]

Grids (default): the peer's grid_arrow10 and grid_dense10, every shipped model
(data/grids/model*.txt) and our own arrowword and dense grids, 8x8 to 15x15
(bench/peers/grids/, made by make_grids.py). '#' is a clue cell / Qxw block,
'.' a letter cell. For every grid, one process per program and mode:

  * ours, per mode (route, complete): one process builds `--fills` crosswords
    (`brisvane-cli build -n N --seed S --search MODE --timings`) and reports the
    processor time of each fill, start-up and dictionary load left out. A
    batch still running after --batch-timeout seconds is stopped; its fills so
    far count, and the time it spent counts too.
  * Qxw: one process per fill (its batch mode fills once), minus the median
    processor time of a process on a trivial grid (start-up + load); a fill
    that has used --timeout seconds of processor time is stopped (prlimit
    --cpu) and counts as failed, with its time. (A wall-clock limit, as
    before, let a loaded machine stop Qxw's long fills after a fraction of
    their processor time, which made Qxw look faster; --wall-timeout, 20
    times --timeout unless given, only guards against a process that hangs.)
  * Times are processor time (user + system): the machines this runs on are
    shared, and a batch run lowers its own priority to the idle level, so wall
    times mostly measure the other load. Both programs run at the same
    priority (the script lowers its own, which the children inherit).
  * Printed per grid and program: fills made / asked, fills that failed the
    validation (every entry a word of the list, crossings agree, no word
    twice), fills per CPU-minute, median and worst fill; then the ratios
    complete/qxw, route/qxw and complete/route of the fill rates.

Both sides get the same word set: the Debian Spanish list turned into Qxw's
list by the peer's make_dict.py (accents folded, N-tilde kept), and our .dic
imported from that very list; the script checks the word counts agree. The
peer's scripts are used from the shared directory beside the repository and
not copied. Qxw is installed with apt-get when missing. Not part of `make test`.

With --dic, both sides get that dictionary's words instead, and with
--min-score N only its words scored N or more: ours a copy of the dictionary
(with its scores side file) and `MinScore=N` in the rule file, Qxw the list of
the words that pass (from `dict grep --min-score`, lengths 2 to the grids'
longest slot). Our fills are validated against that filtered list, so a word
under the floor counts as invalid.
"""
import argparse
import importlib.util
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def find_qxw_dir(given):
    cands = [given] if given else []
    cands += [os.path.join(ROOT, "..", "shared", "bench", "peers", "qxw"), "/work/shared/bench/peers/qxw"]
    for c in cands:
        if c and os.path.isfile(os.path.join(c, "qxwfill.py")):
            return os.path.abspath(c)
    sys.exit("compare: the Qxw driver (shared/bench/peers/qxw/qxwfill.py) was not found; use --qxw-dir")


def ensure_qxw(qxw):
    if os.path.exists(qxw):
        return
    print("compare: installing qxw with apt-get", file=sys.stderr)
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    subprocess.run(sudo + ["apt-get", "install", "-y", "qxw"], check=True)
    if not os.path.exists(qxw):
        sys.exit(f"compare: {qxw} still missing after apt-get")


def load_module(path, name):
    found = importlib.util.spec_from_file_location(name, path)
    mod = importlib.util.module_from_spec(found)
    found.loader.exec_module(mod)
    return mod


def ms(v):
    return f"{v * 1000:.1f}"


def validate_ours(qx, rows, text, words):
    """Checks one basic crossword file (Windows-1252) against the picture."""
    lines = text.decode("cp1252").replace("\r\n", "\n").split("\n")
    h, w = len(rows), len(rows[0])
    if lines[0].split("\t") != [str(w), str(h)]:
        return "bad header"
    grid = lines[1:1 + h]
    if len(grid) != h or any(len(r) != w for r in grid):
        return "bad rows"
    for r in range(h):
        for c in range(w):
            if (rows[r][c] == "#") != (grid[r][c] == "#"):
                return f"clue cell mismatch at r{r}c{c}"
            if grid[r][c] == " ":
                return f"empty cell r{r}c{c}"
    # Cells are shared, so crossings agree by construction; check words.
    seen = set()
    for _, cells in qx.entries(rows):
        word = "".join(grid[r][c] for r, c in cells)
        if word not in words:
            return f"{word} not in the list"
        if word in seen:
            return f"{word} twice"
        seen.add(word)
    return "ok"


def child_cpu():
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.ru_utime + r.ru_stime


def timed(fn):
    """Runs fn(); answers (its result, wall seconds, processor seconds of the children it waited for)."""
    c0, t0 = child_cpu(), time.perf_counter()
    r = fn()
    return r, time.perf_counter() - t0, child_cpu() - c0


def run_ours_batch(cli, skb, out, seed, n, env, mode, timeout):
    """One process, n fills; answers (per-fill cpu seconds, files, total fill cpu, timed out)."""
    if os.path.isdir(out):
        shutil.rmtree(out)
    cmd = [cli, "build", skb, "-n", str(n), "--seed", str(seed), "--out", out, "--auto-route", "--timings",
           "--search", mode]
    c0 = child_cpu()
    timed_out = False
    try:
        p = subprocess.run(cmd, capture_output=True, env=env, text=True, timeout=timeout)
        err = p.stderr
        if p.returncode not in (0, 1):
            sys.exit(f"compare: {' '.join(cmd)} failed ({p.returncode}):\n{err[-2000:]}")
    except subprocess.TimeoutExpired as e:
        timed_out = True
        err = e.stderr.decode() if isinstance(e.stderr, bytes) else (e.stderr or "")
    cpu = child_cpu() - c0
    lines = [line.split() for line in err.splitlines() if line.startswith("brisvane-cli: fill ")]
    fills_cpu = [float(t[6]) / 1000.0 for t in lines]
    files = sorted(os.path.join(out, f) for f in os.listdir(out)) if os.path.isdir(out) else []
    total = sum(fills_cpu)
    if timed_out or len(fills_cpu) < n:
        # The unfinished fill's time counts as well: the process time after the
        # load (the load measured apart, see ours_load in main).
        total = max(total, cpu - OURS_LOAD[0])
    return fills_cpu, files, total, timed_out


OURS_LOAD = [0.0]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--qxw-dir")
    ap.add_argument("--fills", type=int, default=10)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--grids", help="comma-separated grid pictures (default: the peer's grids and data/grids/model*.txt)")
    ap.add_argument("--wordlist", default="/usr/share/dict/spanish")
    ap.add_argument("--timeout", type=float, default=60, help="processor seconds for one Qxw fill")
    ap.add_argument("--wall-timeout", type=float, help="wall seconds for one Qxw fill (default 20 x --timeout)")
    ap.add_argument("--batch-timeout", type=float, default=120, help="seconds for one of our batches")
    ap.add_argument("--modes", default="route,complete")
    ap.add_argument("--keep", help="work directory to keep (default: a temporary one)")
    ap.add_argument("--dic", help="a dictionary for both sides instead of --wordlist (e.g. build/dic/spanish.dic)")
    ap.add_argument("--min-score", type=int, default=0, help="with --dic: only words scored at least this")
    a = ap.parse_args()

    os.nice(19)  # the priority our batch runs take; Qxw gets the same
    qdir = find_qxw_dir(a.qxw_dir)
    qx = load_module(os.path.join(qdir, "qxwfill.py"), "qxwfill")
    ensure_qxw(qx.QXW)
    cli = os.path.join(os.path.abspath(a.build), "cli", "brisvane-cli")
    if not os.access(cli, os.X_OK):
        sys.exit(f"compare: {cli} not built")

    if a.grids:
        grids = [os.path.abspath(g) for g in a.grids.split(",")]
    else:
        grids = [os.path.join(qdir, g) for g in ("grid_arrow10.txt", "grid_dense10.txt")]
        mdir = os.path.join(ROOT, "data", "grids")
        grids += sorted(os.path.join(mdir, f) for f in os.listdir(mdir) if f.startswith("model") and f.endswith(".txt"))
        odir = os.path.join(ROOT, "bench", "peers", "grids")
        grids += sorted(os.path.join(odir, f) for f in os.listdir(odir) if f.endswith(".txt"))
    modes = [m for m in a.modes.split(",") if m]

    work = os.path.abspath(a.keep) if a.keep else tempfile.mkdtemp(prefix="bv-compare-")
    os.makedirs(work, exist_ok=True)
    # Qxw under a processor-time limit: the driver runs whatever QXW names.
    limited = os.path.join(work, "qxw-cpu-limited")
    with open(limited, "w") as f:
        f.write(f"#!/bin/sh\nexec prlimit --cpu={max(1, int(a.timeout + 0.999))} {qx.QXW} \"$@\"\n")
    os.chmod(limited, 0o755)
    qx.QXW = limited
    wall = a.wall_timeout or 20 * a.timeout
    env = dict(os.environ)
    env["BRISVANE_REGISTRY"] = os.path.join(work, "registry.ini")
    env["BRISVANE_SETTINGS"] = os.path.join(work, "W5E.ini")
    for f in ("registry.ini", "W5E.ini"):
        open(os.path.join(work, f), "a").close()

    # One word set for both: Qxw's list, and our dictionary imported from it.
    maxlen = max(max(len(c) for _, c in qx.entries(qx.read_grid(g))) for g in grids)
    qlist = os.path.join(work, "words.txt")
    maxlen = max(9, maxlen) if not a.dic else maxlen
    dic = os.path.join(work, "same.dic")
    if a.dic:
        # The dictionary's words that pass the floor, one length after another.
        raw = os.path.join(work, "filtered.txt")
        with open(raw, "w", encoding="utf-8") as f:
            for n in range(2, maxlen + 1):
                g = subprocess.run([cli, "dict", "grep", a.dic, "." * n, "--min-score", str(a.min_score)],
                                   capture_output=True, text=True, env=env)
                f.write(g.stdout)
        passed = sum(1 for line in open(raw, encoding="utf-8") if line.strip())
        subprocess.run([sys.executable, os.path.join(qdir, "make_dict.py"), raw, qlist, "--lang", "es",
                        "--maxlen", str(maxlen)], check=True)
        words = qx.load_dict(qlist)
        if len(words) != passed:
            sys.exit(f"compare: {passed} words pass the floor, the peer's list holds {len(words)}")
        shutil.copy(a.dic, dic)
        if os.path.exists(a.dic + ".scores"):
            shutil.copy(a.dic + ".scores", dic + ".scores")
    else:
        subprocess.run([sys.executable, os.path.join(qdir, "make_dict.py"), a.wordlist, qlist, "--lang", "es",
                        "--maxlen", str(maxlen)], check=True)
        words = qx.load_dict(qlist)
        subprocess.run([cli, "dict", "import", "--language", "9", "--seed", "1", "-o", dic, qlist], check=True,
                       capture_output=True, env=env)
        info = subprocess.run([cli, "dict", "info", dic], capture_output=True, text=True, env=env).stdout
        stored = [int(t) for line in info.splitlines() if "palabras" in line for t in line.replace(":", " ").split()
                  if t.isdigit()]
        if not stored or stored[0] != len(words):
            sys.exit(f"compare: our dictionary holds {stored[:1]} words, the list {len(words)}")
    shutil.copy(os.path.join(ROOT, "data", "Default.par"), os.path.join(work, "Default.par"))
    source = f"{a.dic} at floor {a.min_score}" if a.dic else a.wordlist
    print(f"word list: {len(words)} words (lengths 2..{maxlen}) from {source}, both programs; {a.fills} fills per grid")

    # Qxw start-up + dictionary load: a process on a one-entry grid.
    trivial = qx.read_grid(os.path.join(qdir, "grid_trivial.txt"))
    trivial_runs = [timed(lambda: qx.run_once(trivial, qlist, s, "ES", 2, a.timeout)) for s in range(1, 6)]
    base_wall = statistics.median(t[1] for t in trivial_runs)
    base = statistics.median(t[2] for t in trivial_runs)
    ours_load = [timed(lambda: subprocess.run([cli, "dict", "has", dic, "casa"], capture_output=True, env=env))
                 for _ in range(3)]
    OURS_LOAD[0] = statistics.median(t[2] for t in ours_load)
    print(f"start-up + load (processor time): qxw {ms(base)} ms, ours (dict has) {ms(OURS_LOAD[0])} ms")

    hdr = (f"{'grid':<14} {'prog':<14} {'filled':>7} {'invalid':>7} {'fills/min':>10} {'median ms':>10} "
           f"{'worst ms':>10}   (processor time, start-up and load left out)")
    print(hdr, flush=True)
    summary = []
    for g in grids:
        name = os.path.splitext(os.path.basename(g))[0]
        rows = qx.read_grid(g)
        ktd, vej, skb = (os.path.join(work, name + e) for e in (".ktd", ".vej", ".skb"))
        # Our picture reader takes no comment lines: hand it the bare rows.
        pic = os.path.join(work, name + ".txt")
        with open(pic, "w") as f:
            f.write("\n".join(rows) + "\n")
        subprocess.run([cli, "model", pic, "--ktd", ktd, "--vej", vej], check=True, env=env, capture_output=True)
        with open(skb, "w", newline="") as f:
            f.write(f"[Skabelon]\r\nModel={name}.ktd\r\nTrie=same.dic\r\nVej={name}.vej\r\n"
                    f"Parametre=Default.par\r\nSprog=9\r\n" + (f"MinScore={a.min_score}\r\n" if a.min_score else ""))

        rates = {}

        def line(prog, made, invalid, ts, total):
            per_min = 60.0 * (made - invalid) / total if total > 0 else 0.0
            med = ms(statistics.median(ts)) if ts else "-"
            worst = ms(max(ts)) if ts else "-"
            print(f"{name:<14} {prog:<14} {made:>3}/{a.fills:<3} {invalid:>7} {per_min:>10.1f} {med:>10} {worst:>10}",
                  flush=True)
            return per_min

        for mode in modes:
            out = os.path.join(work, f"out-{name}-{mode}")
            fills, files, total, timed_out = run_ours_batch(cli, skb, out, a.seed, a.fills, env, mode,
                                                            a.batch_timeout)
            invalid = 0
            for p in files:
                v = validate_ours(qx, rows, open(p, "rb").read(), words)
                if v != "ok":
                    invalid += 1
                    print(f"  ours {mode} {name} {os.path.basename(p)}: {v}", file=sys.stderr)
            rates[mode] = line(f"ours {mode}" + (" (stopped)" if timed_out else ""), len(files), invalid, fills,
                               total)

        q_fill, q_ok, q_bad, q_total = [], 0, 0, 0.0
        for s_ in range(a.seed, a.seed + a.fills):
            (_, rc, dt, qwords, _, ents), _, cpu = timed(lambda: qx.run_once(rows, qlist, s_, "ES", 2, wall))
            t = max(cpu - base, 1e-4)
            q_total += t
            if rc != 0:
                print(f"  qxw {name} seed {s_}: rc={rc}", file=sys.stderr)
                continue
            filled, why = qx.validate(rows, ents, qwords, words)
            if filled is None:
                q_bad += 1
                print(f"  qxw {name} seed {s_}: {why}", file=sys.stderr)
            else:
                q_ok += 1
            q_fill.append(t)
        rates["qxw"] = line("qxw", q_ok + q_bad, q_bad, q_fill, q_total)

        def ratio(x, y):
            if x not in rates or y not in rates:
                return "-"
            if rates[y] <= 0:
                return "inf" if rates[x] > 0 else "-"
            return f"{rates[x] / rates[y]:.1f}x"

        r = (ratio("complete", "qxw"), ratio("route", "qxw"), ratio("complete", "route"))
        print(f"{name:<14} ratios: complete/qxw {r[0]}, route/qxw {r[1]}, complete/route {r[2]}", flush=True)
        summary.append((name, rates, r))

    print()
    print(f"{'grid':<14} {'complete/min':>12} {'route/min':>10} {'qxw/min':>9} {'c/qxw':>7} {'r/qxw':>7} {'c/r':>7}")
    for name, rates, r in summary:
        print(f"{name:<14} {rates.get('complete', 0):>12.1f} {rates.get('route', 0):>10.1f} {rates.get('qxw', 0):>9.1f} "
              f"{r[0]:>7} {r[1]:>7} {r[2]:>7}")
    if not a.keep:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
