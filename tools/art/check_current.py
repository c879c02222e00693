#!/usr/bin/env python3
"""Runs the art generator into a fresh temporary folder and compares every
file with what the build wrote under res/GameRes: a byte that differs means
the generator is not deterministic or the build's output is stale.

Usage: check_current.py [--root DIR] [--jobs N]   (exit status 1 on a difference)
"""
import argparse
import filecmp
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", default=os.path.dirname(os.path.dirname(HERE)))
    ap.add_argument("--jobs", default="2")
    a = ap.parse_args()
    root = os.path.abspath(a.root)
    with tempfile.TemporaryDirectory(prefix="qh_art_") as tmp:
        run = subprocess.run([sys.executable, os.path.join(HERE, "gen_art.py"), "--root", root, "--out", tmp,
                              "--jobs", a.jobs, "--force"], capture_output=True, text=True)
        sys.stdout.write(run.stdout)
        sys.stderr.write(run.stderr)
        if run.returncode != 0:
            print("check_current: the generator failed (exit %d)" % run.returncode)
            return 1
        fresh_root = os.path.join(tmp, "res", "GameRes")
        built_root = os.path.join(root, "res", "GameRes")
        problems = 0
        count = 0
        for folder, _, files in os.walk(fresh_root):
            for f in sorted(files):
                if f == ".art_stamp":
                    continue
                fresh = os.path.join(folder, f)
                rel = os.path.relpath(fresh, fresh_root)
                built = os.path.join(built_root, rel)
                count += 1
                if not os.path.exists(built):
                    print("res/GameRes/%s: missing from the build's output" % rel)
                    problems += 1
                elif not filecmp.cmp(fresh, built, shallow=False):
                    print("res/GameRes/%s: differs from a fresh run of the generator" % rel)
                    problems += 1
        print("check_current: %d files compared, %d differ or are missing" % (count, problems))
        return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
