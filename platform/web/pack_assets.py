#!/usr/bin/env python3
"""Packs the game's content for the browser build.

Copies res/ to OUT/res the way a phone should download it: pictures of more
than a few kilobytes are reduced to 256 colours with their alpha (PNG with a
palette; they look the same at the game's sizes and are about a quarter of
the bytes), JPEGs and sounds are kept as they are, and the two font copies
under GameRes/font are left out: the page gets one subset of the same font
instead (subset_font.py), linked under both names when the game starts. Their
measurements (".metrics" beside each font) stay: the engine lays every line
out from them, so without them the browser would space text by estimate.
Files that did not change since the last run are not redone.

usage: pack_assets.py --res RES --out OUT [--jobs N]
"""
import argparse
import io
import os
import shutil
import sys
from concurrent.futures import ProcessPoolExecutor

from PIL import Image

LEFT_OUT = ("GameRes/font/",)
FONT_FILES = (".ttf", ".otf", ".ttc")
SMALL = 8 * 1024


def pack_one(job):
    source, target = job
    os.makedirs(os.path.dirname(target), exist_ok=True)
    if source.endswith(".png") and os.path.getsize(source) > SMALL:
        with Image.open(source) as picture:
            picture.load()
            rgba = picture.convert("RGBA")
        reduced = rgba.quantize(256, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)
        out = io.BytesIO()
        reduced.save(out, "PNG", optimize=True)
        if out.tell() < os.path.getsize(source):
            with open(target + ".tmp", "wb") as f:
                f.write(out.getvalue())
            os.replace(target + ".tmp", target)
            return
    shutil.copyfile(source, target)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--res", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()
    res = os.path.abspath(args.res)
    out_res = os.path.join(os.path.abspath(args.out), "res")
    wanted, jobs, fonts = set(), [], []
    for folder, _, files in os.walk(res):
        for name in files:
            source = os.path.join(folder, name)
            relative = os.path.relpath(source, res).replace(os.sep, "/")
            font_file = relative.startswith(LEFT_OUT) and name.endswith(FONT_FILES)
            if font_file:
                fonts.append("res/" + relative)
            if font_file or name.startswith(".") or name.endswith(".tmp"):
                continue
            target = os.path.join(out_res, relative)
            wanted.add(target)
            if not os.path.exists(target) or os.path.getmtime(target) < os.path.getmtime(source):
                jobs.append((source, target))
    with ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        list(pool.map(pack_one, jobs, chunksize=8))
    for folder, _, files in os.walk(out_res):
        for name in files:
            path = os.path.join(folder, name)
            if path not in wanted:
                os.remove(path)
    # The names the game opens fonts by, each linked to the subset at start-up.
    os.makedirs(os.path.join(os.path.abspath(args.out), "fonts"), exist_ok=True)
    with open(os.path.join(os.path.abspath(args.out), "fonts", "links.txt"), "w") as f:
        f.write("".join(name + "\n" for name in sorted(fonts)))
    total = sum(os.path.getsize(p) for p in wanted)
    print(f"pack_assets.py: {len(wanted)} files ({total / 1e6:.1f} MB), {len(jobs)} packed anew -> {out_res}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
