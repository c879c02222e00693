#!/usr/bin/env python3
"""Probes pictures the build wrote under res/GameRes for looks that went
wrong once on screen and would come back without any other test noticing:
the generator picks a drawing by the file name, so a renamed or new name can
fall back to a lettered disc or a background where a tick, a tag or a frame
belongs, and a panel can turn light under white or gold lettering.

Usage: check_looks.py [--root DIR]   (exit status 1 when a probe fails)
"""
import argparse
import os
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))


def luminance(rgb):
    def lin(c):
        c = c / 255.0
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(v) for v in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def opaque_mean(img, box=None):
    """Mean colour of the pixels that are mostly opaque, inside box (fractions)."""
    img = img.convert("RGBA")
    if box:
        w, h = img.size
        img = img.crop((int(box[0] * w), int(box[1] * h), int(box[2] * w), int(box[3] * h)))
    px = [p for p in img.getdata() if p[3] > 200]
    if not px:
        return None
    return tuple(sum(p[i] for p in px) / len(px) for i in range(3))


def alpha_at(img, fx, fy):
    img = img.convert("RGBA")
    w, h = img.size
    return img.getpixel((min(w - 1, int(fx * w)), min(h - 1, int(fy * h))))[3]


def dominant(channel):
    def probe(img):
        mean = opaque_mean(img)
        if mean is None:
            return "has no opaque pixel"
        names = "rgb"
        top = max(range(3), key=lambda i: mean[i])
        return None if names[top] == channel else "mostly %s, not %s (mean %s)" % (
            names[top], channel, tuple(round(v) for v in mean))
    return probe


def readable_under(text_rgb, box=(0.25, 0.3, 0.75, 0.7), ratio=4.5):
    def probe(img):
        mean = opaque_mean(img, box)
        if mean is None:
            return "has no opaque pixel where the label goes"
        c = contrast(text_rgb, mean)
        return None if c >= ratio else "label %s on %s: contrast %.1f < %.1f" % (
            text_rgb, tuple(round(v) for v in mean), c, ratio)
    return probe


def see_through_middle(img):
    return None if alpha_at(img, 0.5, 0.5) < 40 else "is opaque in the middle (covers what it frames)"


def rounded_corners(img):
    return None if alpha_at(img, 0.0, 0.0) < 40 else "has an opaque corner (drawn as a background?)"


PROBES = [
    # switches that are on show a green tick, not a lettered disc
    ("en/common/icon_check.png", dominant("g")),
    # the options' music switch is a button, not a background picture
    ("en/common/btn_option_bgm.png", rounded_corners),
    ("en/common/btn_option_sound.png", rounded_corners),
    # the result's level-up mark and the share reward tag
    ("en/3ingame/icon_result_lvup.png", dominant("r")),
    ("en/5shop/icon_share_reward.png", dominant("b")),
    # white labels sit on the level-up panels
    ("en/3ingame/account_lvup.png", readable_under((255, 255, 255))),
    ("en/3ingame/mon_lvup.png", readable_under((255, 255, 255))),
    # the top bar's gold and cash amounts (their layout colours)
    ("en/common/panel_top_gold.png", readable_under((255, 230, 120))),
    ("en/common/panel_top_cash.png", readable_under((160, 220, 255))),
    # the chosen portrait is framed, not covered
    ("en/1event/btn_selecton.png", see_through_middle),
]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", default=os.path.dirname(os.path.dirname(HERE)))
    args = ap.parse_args()
    base = os.path.join(args.root, "res", "GameRes")
    failures = 0
    for name, probe in PROBES:
        path = os.path.join(base, name)
        if not os.path.exists(path):
            print("%s: missing (the build writes it)" % path)
            failures += 1
            continue
        problem = probe(Image.open(path))
        if problem:
            print("%s: %s" % (name, problem))
            failures += 1
    print("%d of %d pictures look wrong" % (failures, len(PROBES)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
