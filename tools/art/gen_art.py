#!/usr/bin/env python3
"""Writes every picture, skeleton file pair, bitmap font, font and sound the
game names under res/GameRes/ (not xml/ or txt/, which are written by
tools/gen_content.py and committed).

The build runs it (target qh_assets) whenever the generator, the unit
tables, a layout or a game source changes; it rewrites nothing when the
list of names and the generator are what they were at the last run
(res/GameRes/.art_stamp), and never touches a file whose bytes would not
change. Output is the same on every machine with the same Debian packages:
no clock, no machine data, fixed compression, its own WAV writer.

Usage: gen_art.py [--root DIR] [--out DIR] [--seed N] [--jobs N]
                  [--contact FILE] [--force] [--list]
  --root   repository to scan for names (default: this file's repository)
  --out    folder that receives res/GameRes/... (default: --root)
  --contact  also write the contact sheet of all 99 monsters (PNG or JPEG)
"""
import argparse
import hashlib
import multiprocessing
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import names  # noqa: E402
import paint  # noqa: E402

GR = "res/GameRes/"
UNLABELLED = set()  # button pictures shown without a text label (set per job)
WORDS = {}  # picture (or "page.png#region") -> the words drawn into it (per job)
NODE_SIZES = {}  # layout node name -> size (set per job)

# Pictures the code puts on a layout node in place of the layout's own: they
# take that node's size.
SWAPPED_ONTO = {"en/3ingame/account_lvup.png": "account_bg", "en/3ingame/mon_lvup.png": "mon_bg1"}


# -- what makes each file ----------------------------------------------------

def job_of(name):
    """Groups names into jobs: the five pictures of a monster kind are drawn
    together, a skeleton's three files too; everything else alone."""
    base = os.path.basename(name)
    import re
    m = re.match(r"char(\d+)(?:_(\d)|slot)\.png$", base)
    if m and "/common/char" in name:
        return ("monster", int(m.group(1)))
    if name.startswith(GR + "spine/") or base.endswith((".json", ".atlas")):
        return ("skeleton", None)
    if base.endswith(".fnt") or (name.startswith(GR + "gfont/") and base.endswith(".png")):
        return ("bmfont", os.path.splitext(name)[0])
    if name.endswith(".mp3"):
        return ("music", name)
    return ("single", name)


def run_job(args):
    (kind, key), wanted, sizes, seed = args
    paint.SEED = seed
    UNLABELLED.clear()
    UNLABELLED.update(sizes.get("unlabelled buttons") or ())
    NODE_SIZES.clear()
    NODE_SIZES.update(sizes.get("node sizes") or {})
    out = {}
    WORDS.clear()
    if kind == "monster":
        import monsters
        k = key - 1
        if 0 <= k < 99:
            poses = monsters.draw_kind(k)
            for p in range(4):
                pose = GR + "en/common/char/char%d_%d.png" % (key, p + 1)
                out[pose] = paint.save_png(paint.keep_off_edges(poses[p]) if names.is_floating(pose) else poses[p])
            slot = GR + "en/common/charslot/char%dslot.png" % key
            w, h = (sizes.get("slot size") or [(110, 130)])[0]
            out[slot] = paint.save_png(monsters.draw_slot(k, w, h, idle=poses[0]))
        for n in wanted:
            if n not in out:
                out[n] = single(n, sizes.get(n))
    elif kind == "skeleton":
        import skeletons
        built = skeletons.build_all()
        for path, (js, atlas, page) in built.items():
            base = GR + "spine/" + path
            out[base + ".json"] = js.encode("utf-8")
            out[base + ".atlas"] = atlas.encode("utf-8")
            page_name = os.path.dirname(base) + "/" + path.split("/")[-1] + ".png"
            out[page_name] = page
            for region, words in sorted(skeletons.WORDS.get(path, {}).items()):
                WORDS[page_name + "#" + region] = words
        for n in wanted:
            if n not in out:
                if n.endswith(".json") or n.endswith(".atlas"):
                    out.update(placeholder_skeleton(n))
                else:
                    out[n] = single(n, sizes.get(n))
    elif kind == "bmfont":
        # key is the path without extension: the font and its page beside it
        import fonts
        stem = os.path.basename(key)
        fnt, page = fonts.bitmap_font(stem if stem in fonts.STYLES else "font")
        fnt = fnt.replace('file="%s.png"' % (stem if stem in fonts.STYLES else "font"), 'file="%s.png"' % stem)
        out[key + ".fnt"] = fnt.encode("utf-8")
        out[key + ".png"] = page
        for n in wanted:
            if n not in out:
                out[n] = single(n, sizes.get(n))
    elif kind == "music":
        import audio
        data = audio.mp3_bytes(os.path.splitext(os.path.basename(key))[0])
        if data is None:
            raise SystemExit("gen_art: no MP3 encoder: install Debian's 'lame' (./quill installs it)")
        out[key] = data
    else:
        out[key] = single(key, sizes.get(key))
    out[WORDS_KEY] = dict(WORDS)
    return out


def placeholder_skeleton(n):
    """A skeleton the generator has no drawing for: one skin "default" and
    one animation named after the file, so the player loads it."""
    import json
    base = n.rsplit(".", 1)[0]
    stem = os.path.basename(base)
    doc = {"skeleton": {"format": "quillhaven-skeleton", "version": 1, "name": stem},
           "bones": [{"name": "root"}], "slots": [], "skins": {"default": {"attachments": {}}},
           "animations": {stem: {"duration": 1.0, "timelines": []}, "none": {"duration": 0.0, "timelines": []}}}
    return {base + ".json": (json.dumps(doc, indent=1) + "\n").encode(),
            base + ".atlas": ("# quillhaven atlas, version 1: pages and regions of %s\npage %s.png\nsize 64,64\n"
                              % (stem, stem)).encode(),
            os.path.dirname(base) + "/" + stem + ".png": paint.save_png(__import__("PIL.Image").Image.new(
                "RGBA", (64, 64), (0, 0, 0, 0)))}


def single(name, sizes):
    """Bytes of one picture, sound or font file, chosen by its name. A
    drawing that fails on an unforeseen name falls back to the generic
    style (and says so), so a new name never breaks the build."""
    paint.take_words()
    try:
        data = _single(name, sizes)
        words = paint.take_words()
        if words:
            WORDS[name] = words
        return data
    except Exception as err:  # noqa: BLE001 - any fault of one drawing
        print("gen_art: %s: %s: %s; drawn in the generic style" % (name, type(err).__name__, err), file=sys.stderr)
        base = os.path.basename(name)
        stem, ext = os.path.splitext(base)
        size = tuple(sizes[0]) if sizes else None
        if ext.lower() not in (".png", ".jpg", ".jpeg"):
            raise
        img = generic(name, stem.lower(), ext, size)
        if names.is_floating(name):
            img = paint.keep_off_edges(img)
        return paint.save_jpg(img) if ext.lower() in (".jpg", ".jpeg") else paint.save_png(img)


def _single(name, sizes):
    import icons
    import screens
    from PIL import Image
    base = os.path.basename(name)
    stem, ext = os.path.splitext(base)
    low = stem.lower()
    size = tuple(sizes[0]) if sizes else None
    folder = name[len(GR):] if name.startswith(GR) else name
    if size is None and folder in SWAPPED_ONTO:
        size = NODE_SIZES.get(SWAPPED_ONTO[folder])

    def fit(img, default=None):
        if size and img.size != size:
            img = img.resize(size, Image.LANCZOS)
        return img

    def pic(img):
        img = fit(img)
        if names.is_floating(name):
            img = paint.keep_off_edges(img)
        return paint.save_jpg(img) if ext.lower() in (".jpg", ".jpeg") else paint.save_png(img)

    W, H = size if size else (None, None)

    if ext in (".wav", ".ogg"):
        # no OGG encoder is used: an .ogg name gets WAV data, which players
        # tell by its header (and the generator says so)
        import audio
        if ext == ".ogg":
            print("gen_art: %s: written as WAV data (no OGG encoder)" % name, file=sys.stderr)
        return audio.wav_bytes(audio.finish(audio.effect(stem)))
    if ext in (".ttf", ".ttc", ".otf"):
        import fonts
        return fonts.ttf_bytes()
    if ext == ".metrics":
        import fonts
        return fonts.metrics_text().encode("utf-8")
    if ext == ".txt" and "LICENSE" in base:
        import fonts
        return fonts.licence_text().encode("utf-8")
    if ext == ".fnt":
        import fonts
        return fonts.bitmap_font("font")[0].encode("utf-8")
    if ext == ".mp3":
        import audio
        return audio.mp3_bytes(stem)

    # -- pictures the game is known to show --------------------------------
    lang = "jp" if stem.endswith("jp") else "en"
    if folder.startswith("en/0title/title_bg"):
        return pic(screens.title_bg(lang))
    if folder.startswith("en/0title/title_logo"):
        # "title_logo" is the layout's own, shown in Korean; the code swaps in _en and _jp
        logo_lang = {"_en": "en", "jp": "jp"}.get(stem[-3:], {"jp": "jp"}.get(stem[-2:], "ko"))
        return pic(screens.title_logo(logo_lang, *(size or (560, 240))))
    if low == "intro_logo" or (low.endswith("logo") and "title" not in low):
        return pic(screens.intro_logo(*(size or (420, 420))))
    if folder.startswith("en/common/scene_mid"):
        return pic(screens.scene_mid({"en": "en", "jp": "jp"}.get(stem[-2:], "ko")))
    if folder == "en/1main/map_main1.jpg":
        return pic(screens.battle_map(100))
    if folder.startswith("en/3ingame/map/map"):
        return pic(screens.battle_map(int(stem[3:] or 1)))
    if folder.startswith("en/1event/char"):
        return pic(screens.portrait(int(stem[4:] or 1), False, *(size or (300, 420))))
    if folder.startswith("en/1event/user"):
        return pic(screens.portrait(int(stem[4:] or 1), True, *(size or (300, 420))))
    if folder == "en/2world/portal_big.png":
        return pic(screens.disc(*(size or (260, 260))))
    if folder == "en/2world/portal_small.png":
        return pic(screens.disc(*(size or (170, 170))))
    if folder.startswith("en/5shop/egg_"):
        import skeletons
        egg_colours = {"normal": (170, 210, 120), "rare": (110, 170, 250), "premium": (250, 200, 80)}
        return pic(skeletons.egg(128, egg_colours.get(low[4:], (200, 200, 200))))
    if folder == "en/2world/btn_tower.png":
        return pic(screens.tower_button(*(size or (150, 220))))
    if folder.startswith("en/2world/mission"):
        return pic(screens.plate(name, *(size or (300, 100))))
    if folder == "en/common/128alpha.png":
        return pic(screens.alpha_square(*(size or (128, 128))))
    if folder.startswith("en/3ingame/hp_") and low[3:] in ("milee", "range", "jump", "missile"):
        return pic(screens.hp_frame(["milee", "range", "jump", "missile"].index(low[3:])))
    if folder in ("en/3ingame/hp.png", "en/3ingame/hp_enemy.png", "en/3ingame/hp_turn.png"):
        return pic(screens.bar(name, 96, 8 if "turn" in low else 10))
    if folder in ("en/3ingame/teamhp.png", "en/3ingame/teamhp_enemy.png"):
        return pic(screens.bar(name.replace("teamhp", "hp"), *(size or (250, 22))))
    if folder.startswith("en/3ingame/eff/bullet_"):
        kind = low[len("bullet_"):-1]
        frame = int(low[-1]) if low[-1].isdigit() else 1
        if kind in ("fire", "ice", "stone", "wind", "missile", "rock"):
            return pic(screens.bullet(kind, frame))
    if folder == "en/3ingame/eff/char_tail.png":
        return pic(screens.streak((255, 120, 90)))
    if folder == "en/3ingame/eff/char_tail_blue.png":
        return pic(screens.streak((110, 180, 255)))
    if folder in ("en/3ingame/account_lvup.png", "en/3ingame/mon_lvup.png"):
        return pic(screens.lvup_panel(name, *(size or ((600, 130) if "account" in low else (140, 200)))))
    if folder.startswith("en/4charinfo/skill/passive/skill"):
        if low == "skilllock":
            return pic(icons.lock_icon(*(size[:1] or (64,))) if size else icons.lock_icon())
        n = int(low[5:] or 1) - 1
        return pic(icons.passive_icon(max(0, min(33, n)), size[0] if size else 64))
    if folder == "en/common/charslot/char_slotselect.png":
        return pic(screens.slot_select(*(size or (100, 100))))
    if folder.startswith("en/common/tierleaf"):
        return pic(icons.leaf_icon(int(low[8:] or 1), size[0] if size else 48))
    if folder.startswith("en/common/tier"):
        if size and size[0] >= size[1] * 1.8:
            return pic(icons.tier_row(int(low[4:] or 1), *size))
        return pic(icons.tier_icon(int(low[4:] or 1), size[0] if size else 48))
    if folder.startswith("en/common/type_"):
        t = {"milee": 0, "melee": 0, "range": 1, "jump": 2, "missile": 3}.get(low[5:], 0)
        return pic(icons.type_icon(t, size[0] if size else 48))

    # -- any other name: a style chosen by the name --------------------------
    return pic(generic(name, low, ext, size))


def is_unlabelled(name):
    """Shown without a label by some layout, itself or its other states
    (the code swaps "tab_gold.png" for "tab_gold_on.png")."""
    import re
    base = re.sub(r"_(on|off|pressed|press|disabled|sel|selected|p|d)(\.[a-z]+)$", r"\2", name)
    return name in UNLABELLED or base in UNLABELLED


def generic(name, low, ext, size):
    import icons
    import screens
    W, H = size if size else (None, None)
    tokens = low.replace("-", "_").split("_")
    folder = os.path.dirname(name).lower()
    # "_bgm" is the music switch, not a background.
    if ext.lower() in (".jpg", ".jpeg") or low.startswith("bg") or "_bg" in low.replace("_bgm", "") \
            or "background" in low:
        w, h = size or (640, 1136)
        if "world" in low or "world" in folder:
            return screens.world_map(w, h, city="city" in low)
        if "city" in low:
            return screens.world_map(w, h, city=True)
        if "town" in low or "main" in low:
            return screens.town_bg(w, h)
        if "battle" in low or "ingame" in folder or low.startswith("map"):
            return screens.battle_map(1, w, h)
        if "title" in low:
            return screens.title_bg("en").resize((w, h))
        return screens.plain_bg(name, w, h)
    if low.startswith("map_city") or low == "city":
        return screens.world_map(*(size or (640, 1136)), city=True)
    if low.startswith("map_world") or low.startswith("worldmap"):
        return screens.world_map(*(size or (640, 1136)))
    if "hand" in low or low == "tutorial":
        # the town and the world map rest the tip beside their target; the
        # battle's hand still points down onto a fighter
        return icons.hand_icon((size or (96, 96))[0], up="3ingame" not in folder)
    if "select" in low or low.endswith("_sel") or "highlight" in low:
        return screens.slot_select(*(size or (100, 100)))
    if "badge" in low or low.startswith("new"):
        return icons.badge_icon((size or (40, 40))[0])
    if "slot" in low and ("empty" in low or "free" in low):
        return screens.empty_slot(*(size or (130, 250)))
    if low.startswith("btn") or low.startswith("button"):
        return screens.button(name, *(size or (220, 84)), label=is_unlabelled(name))
    if low.startswith("tab"):
        return screens.tab(name, *(size or (160, 64)), label=is_unlabelled(name))
    if low.startswith(("panel", "popup", "frame", "board", "window", "box")):
        return screens.panel(name, *(size or (560, 720)))
    if "bar" in tokens or low.startswith(("bar", "gauge", "exp")) or low.endswith("bar"):
        return screens.bar(name, *(size or (300, 24)))
    if low == "icon_share_reward":
        return screens.share_reward_tag(*(size or (70, 50)))
    if low.startswith("icon") and "lvup" in low:
        return screens.lvup_tag(*(size or (96, 40)))
    if low.startswith("icon") and "check" in low:
        return icons.check_icon((size or (40, 40))[0])
    if low.startswith("icon") or low in ("gold", "cash", "gold_pic", "cash_pic") or "coin" in low or "gem" in low:
        kind = "cash" if ("cash" in low or "gem" in low) else "gold" if "gold" in low else None
        if kind:
            return icons.coin_icon(kind, (size or (48, 48))[0])
        return screens.generic_icon(name, *(size or (64, 64)))
    if low.startswith(("portal", "hole")):
        return screens.disc(*(size or (200, 200)))
    if "alpha" in low or "blank" in low or "transparent" in low:
        return screens.alpha_square(*(size or (64, 64)))
    if low.startswith(("logo", "title")):
        return screens.title_logo("en", *(size or (560, 240)))
    return screens.generic_sticker(name, *(size or (96, 96)))


# -- driver ------------------------------------------------------------------

def recipe_hash(root, wanted, sizes, seed):
    h = hashlib.sha256()
    for fname in sorted(os.listdir(HERE)):
        if fname.endswith((".py", ".txt")):
            with open(os.path.join(HERE, fname), "rb") as f:
                h.update(fname.encode() + b"\0" + f.read())
    with open(os.path.join(os.path.dirname(HERE), "content", "units.py"), "rb") as f:
        h.update(f.read())
    h.update(repr((wanted, sorted((k, v) for k, v in sizes.items()), sorted(names.unlabelled_buttons(root)),
                   sorted(names.node_sizes(root).items()), seed)).encode())
    return h.hexdigest()


def write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = "%s.tmp%d" % (path, os.getpid())
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
    return True


OWNED_FOLDERS = ("en", "spine", "sound", "font", "gfont")
WORDS_KEY = "\0words"  # a job's words travel in its results under this key


def remove_stale(out_root, results):
    """Deletes files in the generator's own folders that no name asks for
    any more (a picture a layout stopped using), so the checker and the
    window see only what the game names."""
    removed = 0
    for folder in OWNED_FOLDERS:
        top = os.path.join(out_root, GR, folder)
        for dirpath, _, files in os.walk(top):
            for f in files:
                rel = os.path.relpath(os.path.join(dirpath, f), out_root).replace(os.sep, "/")
                if rel not in results:
                    os.remove(os.path.join(dirpath, f))
                    removed += 1
    return removed


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--root", default=os.path.dirname(os.path.dirname(HERE)))
    ap.add_argument("--out")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--contact")
    ap.add_argument("--force", action="store_true")
    ap.add_argument("--list", action="store_true")
    a = ap.parse_args(argv)
    root = os.path.abspath(a.root)
    out_root = os.path.abspath(a.out or root)
    start = time.time()
    wanted, sizes, unknown, where = names.collect(root)
    for pat in unknown:
        print("gen_art: no range for %s in tools/art/name_patterns.txt; add one" % pat, file=sys.stderr)
    # the licence always travels with the fonts
    if any(n.startswith(GR + "font/") for n in wanted):
        wanted.append(GR + "font/LICENSE-noto-cjk.txt")
    # and each font's measurements, which the engine reads beside it
    wanted += [os.path.splitext(n)[0] + ".metrics" for n in wanted
               if n.startswith(GR + "font/") and n.endswith((".ttf", ".ttc", ".otf"))]
    wanted = sorted(set(wanted))
    if a.list:
        for n in wanted:
            print(n)
        return 0
    stamp = os.path.join(out_root, GR, ".art_stamp")
    digest = recipe_hash(root, wanted, sizes, a.seed)
    if not a.force and not a.contact:
        try:
            with open(stamp) as f:
                same = f.read().strip() == digest
        except OSError:
            same = False
        if same and all(os.path.exists(os.path.join(out_root, n)) for n in wanted):
            return 0
    jobs = {}
    for n in wanted:
        jobs.setdefault(job_of(n), []).append(n)
    # monsters are drawn whole (all poses and the slot card) as soon as the
    # game names any of them, so the contact sheet always has all 99
    if a.contact or any(key[0] == "monster" for key in jobs):
        for k in range(1, 100):
            jobs.setdefault(("monster", k), [])
    # every slot card has the size a layout gives any one of them
    import re
    slot_sizes = [sizes[n] for n in sorted(sizes) if re.search(r"/charslot/char\d+slot\.png$", n)]
    unlabelled = sorted(names.unlabelled_buttons(root))
    node_sizes = names.node_sizes(root)
    # a numbered set of pictures ("tier1".."tier5", "char1".."char6") shares
    # the size a layout gives any one of them
    family_size = {}
    for n in sorted(sizes):
        family_size.setdefault(re.sub(r"\d+", "#", n), sizes[n])
    for n in wanted:
        if n not in sizes and re.sub(r"\d+", "#", n) in family_size and re.search(r"\d", os.path.basename(n)):
            sizes[n] = family_size[re.sub(r"\d+", "#", n)]
    tasks = [(key, ns, dict({n: sizes.get(n) for n in ns}, **{"slot size": slot_sizes[0] if slot_sizes else None,
                                                             "unlabelled buttons": unlabelled,
                                                             "node sizes": node_sizes}),
              a.seed) for key, ns in
             sorted(jobs.items(), key=lambda kv: (kv[0][0] != "monster", str(kv[0])))]
    results = {}
    words = {}
    if a.jobs > 1:
        with multiprocessing.get_context("fork").Pool(a.jobs) as pool:
            for out in pool.imap_unordered(run_job, tasks, chunksize=1):
                words.update(out.pop(WORDS_KEY))
                results.update(out)
    else:
        for t in tasks:
            out = run_job(t)
            words.update(out.pop(WORDS_KEY))
            results.update(out)
    changed = 0
    total = 0
    for path in sorted(results):
        data = results[path]
        total += len(data)
        if write_if_changed(os.path.join(out_root, path), data):
            changed += 1
    removed = remove_stale(out_root, results)
    missing = [n for n in wanted if n not in results]
    for n in missing:
        print("gen_art: nothing made %s" % n, file=sys.stderr)
    if a.contact:
        from PIL import Image
        import io
        import monsters
        pics = [Image.open(io.BytesIO(results[GR + "en/common/char/char%d_1.png" % (k + 1)])) for k in range(99)]
        sheet = monsters.contact_sheet(None, pics)
        data = paint.save_jpg(sheet, 88) if a.contact.lower().endswith((".jpg", ".jpeg")) else paint.save_png(sheet)
        write_if_changed(os.path.abspath(a.contact), data)
    # Which words went into which picture: the asset check holds them against
    # the languages each picture is shown in.
    manifest = "".join("%s\t%s\n" % (name, word.replace("\t", " ").replace("\n", " "))
                       for name in sorted(words) for word in words[name])
    write_if_changed(os.path.join(out_root, GR, ".picture_words"), manifest.encode("utf-8"))
    write_if_changed(stamp, (digest + "\n").encode())
    print("gen_art: %d files (%.1f MB), %d rewritten, %d stale removed, in %.1f s"
          % (len(results), total / 1e6, changed, removed, time.time() - start))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
