#!/usr/bin/env python3
"""Peak resident size of brisvane-cli's dictionary and build commands.

Run from the repository root (needs a built brisvane-cli and build/dic/spanish.dic):

    bench/peak_memory.py [--build build] [--dic build/dic/spanish.dic] [--models 1,2,3,4,5,6]
                         [--limit-mb 16]

Measured, each in a process of its own (the kernel's peak resident size of that
process, from wait4): `dict has` on the dictionary, and for every shipped model
one crossword built with each search (`build modelN.skb -n 1 --seed 1 --search
route|complete`, in a scratch directory, with a rule file that names the
dictionary). Prints one line per command in MB (10^6 bytes) and, with
--limit-mb, exits 1 when one of them went over the limit. Not part of `make
test`: a figure, not a timed test.
"""
import argparse
import os
import shutil
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))


def peak_kb(argv, env, cwd):
    """Runs argv; answers (exit status, peak resident size in KiB)."""
    devnull = os.open(os.devnull, os.O_WRONLY)
    pid = os.fork()
    if pid == 0:
        try:
            os.chdir(cwd)
            os.dup2(devnull, 1)
            os.dup2(devnull, 2)
            os.execve(argv[0], argv, env)
        finally:
            os._exit(127)
    os.close(devnull)
    _, status, usage = os.wait4(pid, 0)
    return os.waitstatus_to_exitcode(status), usage.ru_maxrss


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build")
    ap.add_argument("--dic", help="dictionary (default: BUILD/dic/spanish.dic)")
    ap.add_argument("--models", default="1,2,3,4,5,6")
    ap.add_argument("--limit-mb", type=float)
    a = ap.parse_args()
    cli = os.path.join(os.path.abspath(a.build), "cli", "brisvane-cli")
    dic = os.path.abspath(a.dic or os.path.join(a.build, "dic", "spanish.dic"))
    for path in (cli, dic):
        if not os.path.exists(path):
            sys.exit(f"peak_memory: {path} not found")
    work = tempfile.mkdtemp(prefix="bv-memory-")
    try:
        env = dict(os.environ)
        env["BRISVANE_REGISTRY"] = os.path.join(work, "registry.ini")
        env["BRISVANE_SETTINGS"] = os.path.join(work, "W5E.ini")
        env["BRISVANE_SYSTEM_REGISTRY"] = os.path.join(work, "registry.ini")
        for f in ("registry.ini", "W5E.ini"):
            open(os.path.join(work, f), "a").close()
        data = os.path.join(ROOT, "data")
        shutil.copy(os.path.join(data, "Default.par"), work)
        rows = [("dict has", [cli, "dict", "has", dic, "casa"])]
        for m in a.models.split(","):
            for ext in (".ktd", ".vej"):
                shutil.copy(os.path.join(data, f"model{m}{ext}"), work)
            with open(os.path.join(work, f"model{m}.skb"), "w", newline="") as f:
                f.write(f"[Skabelon]\r\nModel=model{m}.ktd\r\nTrie={dic}\r\nVej=model{m}.vej\r\n"
                        f"Parametre=Default.par\r\nSprog=9\r\n")
            for mode in ("route", "complete"):
                rows.append((f"build model{m} {mode}",
                             [cli, "-q", "build", f"model{m}.skb", "-n", "1", "--seed", "1", "--search", mode,
                              "--out", os.path.join(work, "out"), "--stall-seconds", "120"]))
        over = 0
        print(f"{'command':<24} {'peak MB':>8}")
        for name, argv in rows:
            status, kb = peak_kb(argv, env, work)
            mb = kb * 1024 / 1e6
            flag = ""
            if status != 0:
                flag = f"  (exit status {status})"
            if a.limit_mb is not None and mb > a.limit_mb:
                flag += f"  over {a.limit_mb} MB"
                over += 1
            print(f"{name:<24} {mb:>8.1f}{flag}", flush=True)
        return 1 if over else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
