#!/usr/bin/env python3
"""Subsets the fallback font for the browser build.

Keeps every character of the game's own text (the files under res/) and the
characters a typed name is likely to use: printable ASCII and Latin-1, the
2,350 Hangul syllables of KS X 1001 with the jamo, hiragana and katakana, and
the 2,965 kanji of JIS level 1. Anything else a player types is drawn by the
browser's own fonts (see platform/web/compat/SdlCompat.cpp), so it never shows
as a box.

usage: subset_font.py --res RES_DIR --out FILE.otf [--font NotoSansCJK-Regular.ttc]
"""
import argparse
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

# The game's own font files are copies of Noto Sans CJK Bold (tools/art/fonts.py);
# --font gives the Regular face for the fallback.
CANDIDATES = [
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
    "/usr/share/fonts/noto-cjk/NotoSansCJK-Bold.ttc",
]


def game_characters(res):
    chars = set()
    for folder, _, files in os.walk(res):
        for name in files:
            if os.path.splitext(name)[1].lower() not in (".xml", ".json", ".csb", ".txt", ".fnt", ".plist"):
                continue
            with open(os.path.join(folder, name), "rb") as f:
                chars.update(f.read().decode("utf-8", errors="ignore"))
    return {ord(c) for c in chars}


def name_characters():
    codes = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))
    codes |= set(range(0x3000, 0x3040)) | set(range(0x3040, 0x3100)) | set(range(0x3130, 0x3190))
    codes |= set(range(0xFF01, 0xFF5F))
    for lead in range(0xB0, 0xC9):  # KS X 1001 Hangul rows
        for trail in range(0xA1, 0xFF):
            try:
                codes.add(ord(bytes([lead, trail]).decode("euc-kr")))
            except UnicodeDecodeError:
                pass
    for lead in range(0xB0, 0xD0):  # JIS X 0208 level 1 kanji rows (EUC-JP)
        for trail in range(0xA1, 0xFF):
            try:
                codes.add(ord(bytes([lead, trail]).decode("euc-jp")))
            except UnicodeDecodeError:
                pass
    return codes


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--res", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--font")
    args = parser.parse_args()
    source = args.font or next((p for p in CANDIDATES if os.path.isfile(p)), None)
    if source is None:
        sys.exit("subset_font.py: no Noto Sans CJK found (Debian package fonts-noto-cjk)")
    font = TTCollection(source).fonts[0] if source.endswith(".ttc") else TTFont(source)
    codes = game_characters(args.res) | name_characters()
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.hinting = False
    options.desubroutinize = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(codes))
    subsetter.subset(font)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    font.save(args.out)
    print("subset_font.py: %d characters asked, %d kept, %d bytes -> %s"
          % (len(codes), len(font.getBestCmap()), os.path.getsize(args.out), args.out))


if __name__ == "__main__":
    main()
