#!/usr/bin/env python3
"""A screen with names the generator has never seen must still build and
pass the asset checks: copies the fixture repository (a layout and code
naming new pictures, sounds, a skeleton and a bitmap font) to a temporary
folder, runs the generator on it and then the content checker's asset
checks.

Usage: check_new_names.py CHECKER [--fixture DIR]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("checker")
    ap.add_argument("--fixture", default=os.path.join(ROOT, "tests", "data", "fixtures", "newnames"))
    a = ap.parse_args()
    with tempfile.TemporaryDirectory(prefix="qh_newnames_") as tmp:
        repo = os.path.join(tmp, "repo")
        shutil.copytree(a.fixture, repo)
        # the new names meet the game's own rule for pictures drawn over others
        shutil.copy(os.path.join(HERE, "floating_pictures.txt"), os.path.join(repo, "tools", "art"))
        gen = subprocess.run([sys.executable, os.path.join(HERE, "gen_art.py"), "--root", repo, "--jobs", "2"],
                             capture_output=True, text=True)
        sys.stdout.write(gen.stdout + gen.stderr)
        if gen.returncode != 0:
            print("check_new_names: the generator failed (exit %d)" % gen.returncode)
            return 1
        check = subprocess.run([a.checker, "--assets", repo], capture_output=True, text=True)
        sys.stdout.write(check.stdout + check.stderr)
        if check.returncode != 0:
            print("check_new_names: the asset checks failed on the generated files")
            return 1
        return 0


if __name__ == "__main__":
    sys.exit(main())
