#!/usr/bin/env python3
"""Review sheets of the generated art, drawn from the files under
res/GameRes (run the build or gen_art.py first):

  poses.jpg     the four battle poses of one family per body plan
  battle.jpg    a battle laid out by hand: map, fighters at their battle
                size with bars, a shot in flight, effects and numbers
  skeletons.jpg frames of every skeleton animation the screens play
  icons.jpg     type, tier, leaf, passive, currency icons and buttons

Usage: review_sheets.py [--root DIR] [--out DIR]   (default out: docs/art)
"""
import argparse
import glob
import os
import sys

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import paint  # noqa: E402
import preview_skeleton  # noqa: E402


def load(root, rel):
    return Image.open(os.path.join(root, "res", "GameRes", rel)).convert("RGBA")


def poses(root):
    families = [0, 3, 5, 6, 9, 11, 12, 16, 18, 20, 25, 26, 29, 30]
    cell = 150
    sheet = Image.new("RGB", (cell * 8, cell * (len(families) + 1) // 2 + 30), (46, 50, 66))
    d = ImageDraw.Draw(sheet)
    d.text((8, 6), "poses 1 idle, 2 ready, 3 strike, 4 hit; two families a row (final forms)", font=paint.font(16),
           fill=(240, 230, 200))
    for i, fam in enumerate(families):
        for pose in range(1, 5):
            im = load(root, "en/common/char/char%d_%d.png" % (fam * 3 + 3, pose)).resize((cell, cell), Image.LANCZOS)
            sheet.paste(im, (((i % 2) * 4 + pose - 1) * cell, 30 + (i // 2) * cell), im)
    return sheet


def battle(root):
    """A layout as the battle shows it: player's team on the left facing
    right, enemies mirrored and tinted on the right."""
    bg = load(root, "en/3ingame/map/map2.jpg").convert("RGBA")
    W, H = bg.size

    def at(x, y):  # battle coordinates (y up) -> picture
        return int(x), int(H - y)

    team = [(2, 160, 470), (17, 120, 330), (50, 240, 400), (98, 210, 260)]
    foes = [(23, 480, 470), (62, 520, 330), (77, 400, 400), (89, 430, 260)]
    frames = {0: "hp_milee", 1: "hp_range", 2: "hp_jump", 3: "hp_missile"}
    sys.path.insert(0, os.path.join(os.path.dirname(HERE), "content"))
    import units
    for side, group in ((0, team), (1, foes)):
        for kind, x, y in sorted(group, key=lambda t: -t[2]):
            pose = 2 if kind in (17, 62) else 1
            if kind == 50:
                pose = 3
            if kind == 77:
                pose = 4
            fig = load(root, "en/common/char/char%d_%d.png" % (kind + 1, pose))
            if side:
                fig = fig.transpose(Image.FLIP_LEFT_RIGHT)
                px = fig.load()
                tint = Image.new("RGBA", fig.size, (255, 160, 160, 255))
                fig = Image.composite(Image.merge("RGBA", [
                    Image.eval(c, lambda v, k=k: v * (255, 160, 160)[k] // 255) for k, c in enumerate(fig.split()[:3])
                ] + [fig.split()[3]]), fig, fig.split()[3])
                del px, tint
            fig = fig.resize((170, 170), Image.LANCZOS)
            bx, by = at(x, y)
            bg.alpha_composite(fig, (bx - 85, by - 85))
            attack = units.FAMILIES[kind // 3][1]
            frame = load(root, "en/3ingame/%s.png" % frames[attack])
            hp = load(root, "en/3ingame/hp.png" if side == 0 else "en/3ingame/hp_enemy.png")
            turn = load(root, "en/3ingame/hp_turn.png")
            fx, fy = at(x - frame.width / 2, y - 60 + frame.height / 2)
            bg.alpha_composite(frame, (fx, fy))
            hp = hp.crop((0, 0, int(hp.width * 0.7), hp.height))
            bg.alpha_composite(hp, (fx + 53 - 48, fy + frame.height - 14 - hp.height // 2))
            turn = turn.crop((0, 0, int(turn.width * 0.4), turn.height))
            bg.alpha_composite(turn, (fx + 53 - 48, fy + frame.height - 6 - turn.height // 2))
    shot = load(root, "en/3ingame/eff/bullet_ice1.png")
    bg.alpha_composite(shot.rotate(-90, expand=True), at(300, 420))
    # effects from the effect skeleton, one frame each
    eff = os.path.join(root, "res", "GameRes", "spine", "eff", "eff_ingame.json")
    regions = preview_skeleton.load_regions(eff)
    for skin, anim, t, x, y in (("eff_hit", "eff_hit", 0.1, 480, 480), ("eff_fired", "eff_frame8", 0.3, 520, 340),
                                ("eff_heal", "eff_heal", 0.3, 160, 480), ("eff_justatk", "eff_justatk", 0.2, 260, 520),
                                ("eff_stuned", "eff_frame8", 0.2, 430, 270), ("eff_ready", "eff_ready", 0.2, 120, 330)):
        frame = preview_skeleton.render(eff, skin, anim, t, (400, 400), 1.0, regions)
        bx, by = at(x, y)
        bg.alpha_composite(frame, (bx - 200, by - 200))
    # numbers in flight
    for fnt, text, x, y, s in (("font", "128", 470, 560, 1.5), ("font_cri", "356", 520, 420, 2.0),
                               ("font_heal", "+90", 160, 560, 1.5)):
        img = bmtext(root, fnt, text)
        img = img.resize((int(img.width * s * 0.7), int(img.height * s * 0.7)), Image.LANCZOS)
        bx, by = at(x, y)
        bg.alpha_composite(img, (bx - img.width // 2, by - img.height // 2))
    return bg.convert("RGB")


def bmtext(root, name, text):
    """Lays out text with one of the bitmap fonts, as a label would."""
    fnt = os.path.join(root, "res", "GameRes", "gfont", name + ".fnt")
    chars = {}
    line_h = 0
    for line in open(fnt):
        words = dict(w.split("=", 1) for w in line.split()[1:] if "=" in w)
        if line.startswith("common"):
            line_h = int(words["lineHeight"])
        elif line.startswith("char "):
            chars[int(words["id"])] = {k: int(v) for k, v in words.items() if v.lstrip("-").isdigit()}
    page = load(root, "gfont/%s.png" % name)
    width = sum(chars[ord(c)]["xadvance"] for c in text) + 20
    out = Image.new("RGBA", (width, line_h + 10), (0, 0, 0, 0))
    pen = 5
    for c in text:
        g = chars[ord(c)]
        if g["width"]:
            glyph = page.crop((g["x"], g["y"], g["x"] + g["width"], g["y"] + g["height"]))
            out.alpha_composite(glyph, (max(0, pen + g["xoffset"]), max(0, g["yoffset"])))
        pen += g["xadvance"]
    return out


SKELETON_STRIPS = [
    ("ui/scene", "sceneen", "close"), ("ui/scene", "scenejp", "open"), ("ui/scene", "result", "open_result"),
    ("ui/readygo", "readygo", "readygo"), ("ui/winlose", "win", "win"), ("ui/winlose", "lose", "lose"),
    ("ui/charinfo", "revolution", "open"), ("ui/summon", "premium", "open_hatch"), ("ui/summon", "summon", "open_summon"),
    ("ui/summonbtn", "default", "summonbtn"), ("ui/portal", "big", "portal"), ("ui/portal", "small", "portal"),
]

EFFECT_STRIPS = ["eff_boom", "eff_hit", "eff_down", "eff_shield", "eff_ouch", "eff_justatk", "eff_heal",
                 "eff_iced", "eff_icedrelease", "eff_poisoned", "eff_blind", "eff_upatk", "eff_updef", "eff_upspd"]
EFFECT_SKIN = {"eff_justatk": "eff_justatk"}


def skeletons(root):
    rows = []
    for path, skin, anim in SKELETON_STRIPS:
        rows.append(preview_skeleton.strip(os.path.join(root, "res", "GameRes", "spine", path + ".json"), skin, anim,
                                           6, 0.2))
    eff = os.path.join(root, "res", "GameRes", "spine", "eff", "eff_ingame.json")
    for name in EFFECT_STRIPS:
        rows.append(preview_skeleton.strip(eff, EFFECT_SKIN.get(name, name), name, 6, 0.5, (320, 320)))
    for skin in ("eff_fired", "eff_stuned", "eff_counter", "eff_firedrelease"):
        rows.append(preview_skeleton.strip(eff, skin, "eff_frame8", 6, 0.5, (320, 320)))
    for anim in ("eff_timefast", "eff_timeslow"):
        rows.append(preview_skeleton.strip(eff, "eff_time", anim, 6, 0.5, (320, 320)))
    w = max(r.width for r in rows)
    cols = 2
    col_h = [0] * cols
    placed = []
    for r in rows:
        c = col_h.index(min(col_h))
        placed.append((r, c * w, col_h[c]))
        col_h[c] += r.height
    sheet = Image.new("RGB", (w * cols, max(col_h)), (40, 44, 58))
    for r, x, y in placed:
        sheet.paste(r, (x, y))
    return sheet


def icons(root):
    names = (["en/common/type_%s.png" % t for t in ("milee", "range", "jump", "missile")] +
             ["en/common/tier%d.png" % i for i in range(1, 6)] + ["en/common/tierleaf%d.png" % i for i in (1, 2, 3)] +
             ["en/4charinfo/skill/passive/skill%d.png" % i for i in range(1, 35)] +
             ["en/4charinfo/skill/passive/skilllock.png"] +
             sorted(os.path.relpath(p, os.path.join(root, "res", "GameRes"))
                    for p in glob.glob(os.path.join(root, "res", "GameRes", "en", "*", "icon_*.png"))) +
             sorted(os.path.relpath(p, os.path.join(root, "res", "GameRes"))
                    for p in glob.glob(os.path.join(root, "res", "GameRes", "en", "*", "btn_*.png"))) +
             sorted(os.path.relpath(p, os.path.join(root, "res", "GameRes"))
                    for p in glob.glob(os.path.join(root, "res", "GameRes", "en", "*", "tab_*.png"))) +
             ["en/3ingame/hp_%s.png" % t for t in ("milee", "range", "jump", "missile")] +
             ["en/3ingame/eff/bullet_%s%d.png" % (b, f) for b in ("fire", "ice", "stone", "wind", "missile", "rock")
              for f in (1, 2)] +
             ["en/2world/mission_main.png", "en/2world/mission_rare.png", "en/2world/mission.png",
              "en/2world/btn_tower.png"] + ["en/1event/char%d.png" % i for i in range(1, 7)] +
             ["en/1event/user%d.png" % i for i in range(1, 7)])
    W = 1200
    sheet = Image.new("RGB", (W, 2400), (46, 50, 66))
    x = y = row = 0
    for n in names:
        path = os.path.join(root, "res", "GameRes", n)
        if not os.path.exists(path):
            continue
        im = Image.open(path).convert("RGBA")
        k = min(1.0, 180 / max(im.size))
        im = im.resize((max(1, int(im.width * k)), max(1, int(im.height * k))), Image.LANCZOS)
        if x + im.width > W:
            x, y, row = 0, y + row + 6, 0
        sheet.paste(im, (x, y), im)
        x += im.width + 6
        row = max(row, im.height)
    return sheet.crop((0, 0, W, y + row + 6))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", default=os.path.dirname(os.path.dirname(HERE)))
    ap.add_argument("--out")
    a = ap.parse_args()
    out = a.out or os.path.join(a.root, "docs", "art")
    os.makedirs(out, exist_ok=True)
    for name, make in (("poses", poses), ("battle", battle), ("skeletons", skeletons), ("icons", icons)):
        img = make(a.root)
        with open(os.path.join(out, name + ".jpg"), "wb") as f:
            f.write(paint.save_jpg(img.convert("RGB"), 84))
        print("wrote", os.path.join(out, name + ".jpg"), img.size)


if __name__ == "__main__":
    main()
