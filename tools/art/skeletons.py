"""Skeleton file pairs under res/GameRes/spine/ (docs/skeleton-format.md):
bones, slots, skins with their attachments, and keyframed animations, plus
an atlas naming the regions of one page picture.

Durations are what the screens wait for: the curtain halves end inside the
1.2 s the scenes wait, the ready-go call inside its 3 s, the result banner
before the panels slide in, the evolution and hatch openings exactly at the
1.5 s after which the screens switch to the loop, and one-shot battle
effects inside the 1 s after which they hide.
"""
import json
import math

from PIL import Image

from names import is_floating
import paint
from paint import Canvas, darken, hsv, keep_off_edges, lighten, mix, save_png
from icons import OUTLINE

FORMAT = {"format": "quillhaven-skeleton", "version": 1}

# Durations in seconds, by skeleton and animation. tests pin them.
DURATIONS = {
    "ui/scene": {"none": 0.0, "close": 1.0, "open": 1.0, "open_result": 1.0},
    "ui/readygo": {"none": 0.0, "readygo": 2.5},
    "ui/winlose": {"win": 1.5, "lose": 1.5},
    "ui/charinfo": {"none": 0.0, "open": 1.5, "loop": 2.0},
    "ui/summon": {"none": 0.0, "open_hatch": 1.5, "loop_hatch": 2.0, "open_summon": 1.5, "loop_summon": 2.0},
    "ui/summonbtn": {"summonbtn": 1.5},
    "ui/portal": {"portal": 2.0},
}

# Battle effects: skin, animation, duration (looping ones: one cycle).
EFFECTS = [
    ("eff_boom", "eff_boom", 0.6), ("eff_dust", "eff_dust", 0.5), ("eff_hit", "eff_hit", 0.4),
    ("eff_down", "eff_down", 0.8), ("eff_ready", "eff_ready", 0.8), ("eff_shield", "eff_shield", 0.6),
    ("eff_ouch", "eff_ouch", 0.8), ("eff_oops", "eff_oops", 0.8), ("eff_skill", "eff_mighty", 0.8),
    ("eff_justatk", "eff_justatk_ready", 0.6), ("eff_justatk", "eff_justatk", 0.6),
    ("eff_fired", "eff_frame8", 0.8), ("eff_iced", "eff_iced", 1.0), ("eff_poisoned", "eff_poisoned", 1.0),
    ("eff_stuned", "eff_frame8", 0.8), ("eff_blind", "eff_blind", 1.0), ("eff_injured", "eff_injured", 1.0),
    ("eff_heal", "eff_heal", 0.8), ("eff_firedrelease", "eff_frame8", 0.8),
    ("eff_icedrelease", "eff_icedrelease", 0.6), ("eff_upatk", "eff_upatk", 1.0), ("eff_updef", "eff_updef", 1.0),
    ("eff_updefrange", "eff_updef", 1.0), ("eff_counter", "eff_frame8", 0.8), ("eff_upspd", "eff_upspd", 1.0),
    ("eff_time", "eff_timefast", 0.8), ("eff_time", "eff_timeslow", 0.8),
]


def hexcolor(rgb, a=255):
    return "%02x%02x%02x%02x" % (tuple(rgb) + (a,))


class Skeleton:
    def __init__(self, name):
        self.name = name
        self.bones = [{"name": "root"}]
        self.slots = []
        self.skins = {}
        self.animations = {}
        self.regions = {}  # region name -> PIL image
        self.region_words = {}  # region name -> words drawn into it
        self.spread = 1.0  # multiplies every translation key (effects sized to the fighters)

    def bone(self, name, parent="root", x=0, y=0, rotation=0, scale=1.0):
        self.bones.append({"name": name, "parent": parent, "x": x, "y": y, "rotation": rotation,
                           "scaleX": scale, "scaleY": scale})

    def slot(self, name, bone, attachment=None, color="ffffffff", blend="normal"):
        self.slots.append({"name": name, "bone": bone, "attachment": attachment, "color": color, "blend": blend})

    def region(self, name, img):
        self.regions[name] = img
        self.region_words[name] = paint.take_words()
        return name

    def attach(self, skin, slot, att, region, w=None, h=None, x=0, y=0, rotation=0):
        img = self.regions[region]
        self.skins.setdefault(skin, {"attachments": {}})
        a = self.skins[skin]["attachments"].setdefault(slot, {})
        a[att] = {"region": region, "x": x, "y": y, "rotation": rotation,
                  "width": w if w is not None else img.width, "height": h if h is not None else img.height}

    def skin(self, name):
        self.skins.setdefault(name, {"attachments": {}})

    def anim(self, name, duration):
        a = {"duration": duration, "timelines": []}
        self.animations[name] = a
        return Anim(a, {b["name"]: (b.get("x", 0), b.get("y", 0)) for b in self.bones}, self.spread)

    def files(self):
        """(json text, atlas text, page png bytes)."""
        atlas_name = "res/GameRes/spine/%s.atlas" % self.name
        regions = {r: keep_off_edges(img) if is_floating(atlas_name, r) else img for r, img in self.regions.items()}
        page, placed = pack(regions)
        atlas = ["# quillhaven atlas, version 1: pages and regions of %s" % self.name,
                 "page %s.png" % self.name.split("/")[-1],
                 "size %d,%d" % page.size]
        for rname in sorted(placed):
            x, y, w, h = placed[rname]
            atlas.append("region %s %d,%d,%d,%d" % (rname, x, y, w, h))
        doc = {
            "skeleton": dict(FORMAT, name=self.name.split("/")[-1], width=640, height=1136),
            "bones": self.bones,
            "slots": self.slots,
            "skins": self.skins,
            "animations": self.animations,
        }
        return json.dumps(doc, indent=1, sort_keys=False) + "\n", "\n".join(atlas) + "\n", save_png(page)


class Anim:
    """Keys are written as where a bone is (translate) and how it is turned
    and scaled in absolute terms; the file stores translations as offsets
    from the set-up pose, as the format says."""

    def __init__(self, a, setup, spread=1.0):
        self.a = a
        self.setup = setup
        self.spread = spread

    def _tl(self, kind, target, keys):
        self.a["timelines"].append(dict({"bone" if kind in ("translate", "rotate", "scale") else "slot": target,
                                         "type": kind}, keys=keys))
        return self

    def move(self, bone, *keys):  # (time, x, y[, curve]) in the parent's space
        bx, by = self.setup[bone]
        keys = [(k[0], (k[1] - bx) * self.spread, (k[2] - by) * self.spread) + tuple(k[3:]) for k in keys]
        return self._tl("translate", bone, [_key(k, ("x", "y")) for k in keys])

    def rotate(self, bone, *keys):  # (time, angle[, curve])
        return self._tl("rotate", bone, [_key(k, ("angle",)) for k in keys])

    def scale(self, bone, *keys):  # (time, sx, sy[, curve])
        return self._tl("scale", bone, [_key(k, ("x", "y")) for k in keys])

    def color(self, slot, *keys):  # (time, "rrggbbaa"[, curve])
        return self._tl("color", slot, [_key(k, ("color",)) for k in keys])

    def show(self, slot, *keys):  # (time, attachment name or None)
        return self._tl("attachment", slot, [{"time": round(k[0], 4), "name": k[1]} for k in keys])


def _key(k, fields):
    out = {"time": round(k[0], 4)}
    for f, v in zip(fields, k[1:1 + len(fields)]):
        out[f] = round(v, 4) if isinstance(v, float) else v
    if len(k) > 1 + len(fields):
        out["curve"] = k[1 + len(fields)]
    return out


def pack(regions):
    """Shelf packing, tallest first; page width 1024, height a power of two."""
    items = sorted(regions.items(), key=lambda kv: (-kv[1].height, kv[0]))
    W = 1024
    x = y = shelf = 0
    placed = {}
    for name, img in items:
        if x + img.width + 2 > W:
            x, y = 0, y + shelf + 2
            shelf = 0
        placed[name] = (x, y, img.width, img.height)
        x += img.width + 2
        shelf = max(shelf, img.height)
    H = 64
    while H < y + shelf:
        H *= 2
    page = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    for name, img in items:
        px, py, _, _ = placed[name]
        page.alpha_composite(img.convert("RGBA"), (px, py))
    return page, placed


# -- pictures used by the skeletons -----------------------------------------

def ring(size, color, width=0.12, glow=True):
    c = Canvas(size, size)
    if glow:
        c.glow((size / 2, size / 2), size * 0.5, color, 120)
    m = c.ellipse_mask((2, 2, size - 2, size - 2))
    inner = c.ellipse_mask((size * width, size * width, size * (1 - width), size * (1 - width)))
    from PIL import ImageChops
    c.fill(ImageChops.subtract(m, inner), color)
    return c.final()


def star(size, color, n=5, inner=0.45):
    c = Canvas(size, size)
    pts = []
    for i in range(n * 2):
        a = math.radians(-90 + i * 180 / n)
        r = size * (0.48 if i % 2 == 0 else 0.48 * inner)
        pts.append((size / 2 + math.cos(a) * r, size / 2 + math.sin(a) * r))
    c.poly(pts, color, outline=OUTLINE, width=size * 0.04, top=lighten(color, 0.5), bottom=color)
    return c.final()


def orb(size, color):
    c = Canvas(size, size)
    c.glow((size / 2, size / 2), size * 0.5, color, 230)
    c.ellipse((size * 0.3, size * 0.3, size * 0.7, size * 0.7), lighten(color, 0.7))
    img = c.final()
    # The glow's faint tail reaches the corners; drawn additively over a dark
    # panel it showed the picture's square. Nothing outside the disc.
    # radial_gradient gives 181 at the rim of the inscribed disc: fade over
    # its outer quarter, nothing beyond.
    from PIL import ImageChops
    fade = Image.radial_gradient("L").point(lambda v: 255 if v < 136 else max(0, (181 - v) * 255 // 45))
    img.putalpha(ImageChops.multiply(img.getchannel("A"), fade.resize(img.size, Image.BILINEAR)))
    return img


def rays(size, color, n=12):
    c = Canvas(size, size)
    cx = cy = size / 2
    for i in range(n):
        a0 = math.radians(i * 360 / n)
        a1 = math.radians(i * 360 / n + 180 / n * 0.6)
        c.poly([(cx, cy), (cx + math.cos(a0) * size / 2, cy + math.sin(a0) * size / 2),
                (cx + math.cos(a1) * size / 2, cy + math.sin(a1) * size / 2)], color, alpha=110)
    return c.final()


def label(text, w, h, color, size=None, outline=OUTLINE):
    c = Canvas(w, h)
    c.text((w / 2, h / 2), text, size or h * 0.7, color, outline=outline, owidth=max(2, h * 0.06))
    return c.final()


def flame(size, phase, color=(255, 140, 40)):
    c = Canvas(size, size)
    s = size
    sway = math.sin(phase * math.pi / 4) * s * 0.08
    c.poly([(s * 0.2, s * 0.9), (s * 0.25, s * 0.5), (s * 0.5 + sway, s * 0.05), (s * 0.75, s * 0.5), (s * 0.8, s * 0.9)],
           color, top=(255, 230, 120), bottom=color)
    c.ellipse((s * 0.35, s * 0.55, s * 0.65, s * 0.9), (255, 240, 180))
    return c.final()


def door(w, h, color, emblem=None):
    c = Canvas(w, h)
    c.rrect((0, 0, w, h), 0, color, top=lighten(color, 0.15), bottom=darken(color, 0.35))
    for i in range(6):
        x = w * (0.1 + 0.16 * i)
        c.line([(x, 0), (x, h)], 2, darken(color, 0.4))
    return c.final()


def emblem(lang, size=220):
    c = Canvas(size, size)
    col = (250, 200, 80)
    c.ellipse((4, 4, size - 4, size - 4), col, outline=OUTLINE, width=4, top=lighten(col, 0.4), bottom=darken(col, 0.3))
    c.ellipse((20, 20, size - 20, size - 20), (70, 40, 100), top=(110, 70, 150), bottom=(50, 30, 80))
    text = {"ko": "퀼헤이븐", "jp": "クイル", "en": "QH"}[lang]
    c.text((size / 2, size / 2), text, size * (0.32 if lang == "en" else 0.18), (255, 226, 120), outline=OUTLINE,
           owidth=3)
    return c.final()


def egg(size, color, cracked=0):
    c = Canvas(size, int(size * 1.25))
    h = size * 1.25
    c.ellipse((size * 0.1, h * 0.05, size * 0.9, h * 0.97), color, outline=OUTLINE, width=3, top=lighten(color, 0.5),
              bottom=darken(color, 0.2))
    for i in range(3):
        y = h * (0.35 + 0.2 * i)
        c.line([(size * 0.2, y), (size * 0.5, y + 10), (size * 0.8, y)], 5, lighten(color, 0.35))
    if cracked:
        pts = [(size * 0.15, h * 0.45)]
        for i in range(6):
            pts.append((size * (0.25 + i * 0.11), h * (0.38 if i % 2 else 0.5)))
        c.line(pts, 3 + cracked, OUTLINE)
    return c.final()


def shield_pic(size, color):
    c = Canvas(size, size)
    s = size
    c.poly([(s * 0.1, s * 0.1), (s * 0.9, s * 0.1), (s * 0.85, s * 0.55), (s * 0.5, s * 0.95), (s * 0.15, s * 0.55)],
           color, outline=OUTLINE, width=3, top=lighten(color, 0.5), bottom=color)
    return c.final()


def arrow_pic(size, color, up=True):
    c = Canvas(size, size)
    s = size
    pts = [(s * 0.5, s * 0.05), (s * 0.9, s * 0.5), (s * 0.65, s * 0.5), (s * 0.65, s * 0.95), (s * 0.35, s * 0.95),
           (s * 0.35, s * 0.5), (s * 0.1, s * 0.5)]
    if not up:
        pts = [(x, s - y) for x, y in pts]
    c.poly(pts, color, outline=OUTLINE, width=3, top=lighten(color, 0.5), bottom=color)
    return c.final()


def clock_pic(size, color):
    c = Canvas(size, size)
    s = size
    c.ellipse((4, 4, s - 4, s - 4), color, outline=OUTLINE, width=3, top=lighten(color, 0.5), bottom=color)
    c.line([(s / 2, s / 2), (s / 2, s * 0.2)], 5, OUTLINE)
    c.line([(s / 2, s / 2), (s * 0.72, s * 0.6)], 5, OUTLINE)
    return c.final()


# -- the skeletons ------------------------------------------------------------

def curtain():
    sk = Skeleton("ui/scene")
    sk.bone("left", x=-160)
    sk.bone("right", x=160)
    sk.bone("emblem", x=0, y=0)
    sk.bone("result", x=0, y=0)
    # the result screen shows its win/lose call 442 points above the curtain's
    # centre: the ribbon opens there, behind it
    sk.bone("banner", parent="result", x=0, y=442)
    sk.slot("left", "left", "door")
    sk.slot("right", "right", "door")
    sk.slot("emblem", "emblem", "emblem")
    sk.slot("result", "result", None)
    sk.slot("banner", "banner", None)
    colors = {"scene": (150, 50, 60), "scenejp": (60, 60, 140), "sceneen": (50, 110, 90), "result": (60, 50, 90)}
    for skin, col in colors.items():
        reg = sk.region("door_" + skin, door(160, 568, col))
        sk.attach(skin, "left", "door", reg, 320, 1136)
        sk.attach(skin, "right", "door", reg, 320, 1136)
        lang = {"scene": "ko", "scenejp": "jp", "sceneen": "en", "result": "en"}[skin]
        em = sk.region("emblem_" + lang, emblem(lang))
        sk.attach(skin, "emblem", "emblem", em)
    back = Image.new("RGBA", (64, 64), (20, 16, 34, 230))
    sk.region("result_back", back)
    # Stretched from a small picture, its outermost texels blend with the
    # page around it: drawn past the screen so the soft rim stays off it.
    sk.attach("result", "result", "back", "result_back", 700, 1200)
    ban = Canvas(560, 120)
    ban.rrect((4, 4, 556, 116), 30, (250, 200, 80), outline=OUTLINE, width=4, top=(255, 240, 170), bottom=(220, 150, 40))
    for x in (60, 500):
        ban.ellipse((x - 14, 46, x + 14, 74), (255, 250, 220), outline=OUTLINE, width=2)
    sk.region("result_banner", ban.final())
    sk.attach("result", "banner", "banner", "result_banner")
    # closed is the set-up pose: both halves meet in the middle
    sk.anim("none", 0.0)
    (sk.anim("close", 1.0)
     .move("left", (0.0, -160, 0), (0.25, -150, 0), (0.9, -500, 0, "ease"), (1.0, -500, 0))
     .move("right", (0.0, 160, 0), (0.25, 150, 0), (0.9, 500, 0, "ease"), (1.0, 500, 0))
     .scale("emblem", (0.0, 1.0, 1.0), (0.2, 1.15, 1.15), (0.5, 0.0, 0.0, "ease"))
     .color("emblem", (0.0, "ffffffff"), (0.5, "ffffff00"))
     .show("left", (0.0, "door"), (1.0, None))
     .show("right", (0.0, "door"), (1.0, None)))
    (sk.anim("open", 1.0)
     .show("left", (0.0, "door"))
     .show("right", (0.0, "door"))
     .move("left", (0.0, -500, 0), (0.7, -160, 0, "ease"), (0.8, -168, 0), (0.9, -160, 0))
     .move("right", (0.0, 500, 0), (0.7, 160, 0, "ease"), (0.8, 168, 0), (0.9, 160, 0))
     .scale("emblem", (0.0, 0.0, 0.0), (0.6, 0.0, 0.0), (0.85, 1.2, 1.2, "ease"), (1.0, 1.0, 1.0))
     .color("emblem", (0.0, "ffffff00"), (0.6, "ffffff00"), (0.8, "ffffffff")))
    (sk.anim("open_result", 1.0)
     .show("left", (0.0, None)).show("right", (0.0, None)).show("emblem", (0.0, None))
     .show("result", (0.0, "back")).show("banner", (0.0, "banner"))
     .color("result", (0.0, "ffffff00"), (0.4, "ffffffff"))
     .move("banner", (0.0, 0, 700), (0.6, 0, 430, "ease"), (0.8, 0, 450), (1.0, 0, 442))
     .scale("banner", (0.0, 0.6, 0.6), (0.6, 1.05, 1.05), (1.0, 1.0, 1.0)))
    return sk


# Words a skeleton shows, per language: the skin named after the animation is
# the Korean one, "<skin>jp" the Japanese and "<skin>en" every other language
# (the game picks it as it picks the curtain's).
LANG_SKIN_SUFFIX = {"ko": "", "jp": "jp", "en": "en"}
CALLOUTS = {
    "ready": {"ko": "준비", "jp": "よーい", "en": "READY"},
    "go": {"ko": "시작!", "jp": "ドン！", "en": "GO!"},
    "win": {"ko": "승리", "jp": "勝利", "en": "VICTORY"},
    "lose": {"ko": "패배", "jp": "敗北", "en": "DEFEAT"},
}


# The battle effects that say a word: picture size and colour.
WORD_EFFECT_LOOKS = {
    "down": (160, 90, (200, 200, 220)),
    "ouch": (200, 80, (255, 120, 100)),
    "oops": (200, 80, (255, 200, 90)),
    "mighty": (240, 80, (255, 90, 60)),
    "just": (220, 90, (120, 230, 255)),
}
EFFECT_WORDS = {
    "down": {"ko": "다운", "jp": "ダウン", "en": "KO"},
    "ouch": {"ko": "아야!", "jp": "イタッ！", "en": "Ouch!"},
    "oops": {"ko": "이런!", "jp": "おっと！", "en": "Oops!"},
    "mighty": {"ko": "마이티!", "jp": "マイティ！", "en": "MIGHTY"},
    "just": {"ko": "저스트!", "jp": "ジャスト！", "en": "JUST!"},
}


def effect_word(word, lang, w, h, color):
    from screens import fitted_size
    text = EFFECT_WORDS[word][lang]
    return label(text, w, h, color, size=fitted_size(text, h * 0.7, w - h * 0.2))


def callout(word, lang, w, h, color):
    """A callout's word in one language, shrunk to stay inside its picture."""
    from screens import fitted_size
    text = CALLOUTS[word][lang]
    return label(text, w, h, color, size=fitted_size(text, h * 0.7, w - h * 0.2))


def readygo():
    sk = Skeleton("ui/readygo")
    sk.bone("ready", y=40)
    sk.bone("go", y=40)
    sk.bone("ring", y=40)
    sk.slot("ring", "ring", None, blend="additive")
    sk.slot("ready", "ready", None)
    sk.slot("go", "go", None)
    sk.skin("none")
    sk.region("ring", ring(300, (255, 220, 120)))
    for lang, suffix in LANG_SKIN_SUFFIX.items():
        skin = "readygo" + suffix
        sk.attach(skin, "ready", "ready", sk.region("ready_" + lang, callout("ready", lang, 420, 130, (255, 240, 160))))
        sk.attach(skin, "go", "go", sk.region("go_" + lang, callout("go", lang, 360, 170, (255, 120, 60))))
        sk.attach(skin, "ring", "ring", "ring")
    sk.anim("none", 0.0)
    (sk.anim("readygo", 2.5)
     .show("ready", (0.0, "ready"), (1.3, None))
     .scale("ready", (0.0, 3.0, 3.0), (0.25, 0.9, 0.9, "ease"), (0.35, 1.0, 1.0), (1.1, 1.0, 1.0), (1.3, 1.4, 0.2))
     .color("ready", (0.0, "ffffff00"), (0.2, "ffffffff"), (1.1, "ffffffff"), (1.3, "ffffff00"))
     .show("go", (0.0, None), (1.4, "go"))
     .scale("go", (1.4, 0.2, 0.2), (1.6, 1.3, 1.3, "ease"), (1.75, 1.0, 1.0), (2.2, 1.0, 1.0), (2.5, 2.0, 2.0))
     .color("go", (1.4, "ffffffff"), (2.2, "ffffffff"), (2.5, "ffffff00"))
     .rotate("go", (1.4, -20), (1.6, 5), (1.75, 0))
     .show("ring", (0.0, None), (1.4, "ring"))
     .scale("ring", (1.4, 0.2, 0.2), (2.0, 2.4, 2.4, "ease"))
     .color("ring", (1.4, "ffffffff"), (2.0, "ffffff00")))
    return sk


def winlose():
    sk = Skeleton("ui/winlose")
    # drawn at the node the result screen places for it: the call sits on it
    sk.bone("banner", y=0)
    sk.bone("rays", y=0)
    for i in range(3):
        sk.bone("star%d" % i, parent="banner", x=(i - 1) * 150, y=-95)
        sk.slot("star%d" % i, "star%d" % i, None)
    sk.slot("rays", "rays", None, blend="additive")
    sk.slot("banner", "banner", "banner")
    # the rays stay behind the call: the result's first panel starts just below it
    sk.region("rays_win", rays(300, (255, 240, 160)))
    sk.region("star", star(90, (255, 210, 60)))
    sk.region("drop", label("...", 200, 80, (170, 180, 210)))
    for lang, suffix in LANG_SKIN_SUFFIX.items():
        sk.attach("win" + suffix, "banner", "banner",
                  sk.region("win_" + lang, callout("win", lang, 520, 150, (255, 220, 90))))
        sk.attach("win" + suffix, "rays", "rays", "rays_win")
        for i in range(3):
            sk.attach("win" + suffix, "star%d" % i, "star", "star")
        sk.attach("lose" + suffix, "banner", "banner",
                  sk.region("lose_" + lang, callout("lose", lang, 480, 150, (170, 180, 210))))
        sk.attach("lose" + suffix, "rays", "rays", "drop")
    a = (sk.anim("win", 1.5)
         .show("banner", (0.0, "banner"))
         .move("banner", (0.0, 0, 500), (0.35, 0, -20, "ease"), (0.45, 0, 15), (0.55, 0, 0))
         .scale("banner", (0.0, 1.6, 1.6), (0.35, 1.0, 1.0), (0.45, 1.1, 0.9), (0.55, 1.0, 1.0))
         .show("rays", (0.0, None), (0.35, "rays"))
         .rotate("rays", (0.35, 0), (1.5, 90))
         .color("rays", (0.35, "ffffff00"), (0.6, "ffffffff")))
    for i in range(3):
        t0 = 0.55 + i * 0.2
        a.show("star%d" % i, (0.0, None), (t0, "star"))
        a.scale("star%d" % i, (t0, 0.0, 0.0), (t0 + 0.2, 1.3, 1.3, "ease"), (t0 + 0.3, 1.0, 1.0))
        a.rotate("star%d" % i, (t0, -90), (t0 + 0.3, 0))
    (sk.anim("lose", 1.5)
     .show("banner", (0.0, "banner"))
     .move("banner", (0.0, 0, 300), (0.5, 0, 0, "ease"), (1.5, 0, -30))
     .rotate("banner", (0.5, 0), (0.8, -6), (1.5, -4))
     .color("banner", (0.0, "ffffff00"), (0.4, "ffffffff"), (1.5, "c8c8d2ff"))
     .show("rays", (0.0, None), (0.8, "rays"))
     .move("rays", (0.8, 200, -40), (1.5, 200, -70))
     .color("rays", (0.8, "ffffff00"), (1.2, "ffffffff")))
    return sk


def charinfo():
    sk = Skeleton("ui/charinfo")
    sk.bone("rays", y=60)
    sk.bone("ring", y=60)
    sk.bone("flash", y=60)
    for i in range(6):
        sk.bone("spark%d" % i, parent="ring", x=0, y=0)
    sk.slot("rays", "rays", None, blend="additive")
    sk.slot("ring", "ring", None, blend="additive")
    for i in range(6):
        sk.slot("spark%d" % i, "spark%d" % i, None, blend="additive")
    sk.slot("flash", "flash", None, blend="additive")
    sk.skin("none")
    sk.region("rays", rays(520, (255, 245, 190), 16))
    sk.region("ring", ring(320, (190, 230, 255)))
    sk.region("spark", orb(48, (255, 255, 200)))
    sk.region("flash", orb(400, (255, 255, 255)))
    sk.attach("revolution", "rays", "rays", "rays")
    sk.attach("revolution", "ring", "ring", "ring")
    sk.attach("revolution", "flash", "flash", "flash")
    for i in range(6):
        sk.attach("revolution", "spark%d" % i, "spark", "spark")
    sk.anim("none", 0.0)
    a = (sk.anim("open", 1.5)
         .show("ring", (0.0, "ring")).show("rays", (0.0, "rays")).show("flash", (0.0, None), (1.2, "flash"))
         .scale("ring", (0.0, 2.0, 2.0), (1.2, 0.3, 0.3, "ease"), (1.5, 1.2, 1.2))
         .rotate("ring", (0.0, 0), (1.5, 540))
         .scale("rays", (0.0, 0.2, 0.2), (1.5, 1.3, 1.3))
         .rotate("rays", (0.0, 0), (1.5, 120))
         .color("rays", (0.0, "ffffff00"), (0.8, "ffffffff"))
         .scale("flash", (1.2, 0.2, 0.2), (1.5, 2.5, 2.5))
         .color("flash", (1.2, "ffffffff"), (1.5, "ffffff00")))
    for i in range(6):
        ang = math.radians(i * 60)
        a.show("spark%d" % i, (0.0, "spark"))
        a.move("spark%d" % i, (0.0, math.cos(ang) * 300, math.sin(ang) * 300), (1.2, 0, 0, "ease"))
    b = (sk.anim("loop", 2.0)
         .show("rays", (0.0, "rays")).show("ring", (0.0, "ring"))
         .rotate("rays", (0.0, 0), (2.0, 90))
         .scale("ring", (0.0, 1.0, 1.0), (1.0, 1.12, 1.12), (2.0, 1.0, 1.0))
         .color("ring", (0.0, "ffffffc0"), (1.0, "ffffffff"), (2.0, "ffffffc0")))
    for i in range(6):
        ang = math.radians(i * 60)
        b.show("spark%d" % i, (0.0, "spark"))
        b.move("spark%d" % i, (0.0, math.cos(ang) * 150, math.sin(ang) * 150),
               (1.0, math.cos(ang + 1) * 170, math.sin(ang + 1) * 170), (2.0, math.cos(ang) * 150, math.sin(ang) * 150))
    return sk


def summon():
    sk = Skeleton("ui/summon")
    sk.bone("rays", y=80)
    sk.bone("egg", y=60)
    sk.bone("top", parent="egg", y=40)
    sk.bone("flash", y=80)
    sk.slot("rays", "rays", None, blend="additive")
    sk.slot("egg", "egg", None)
    sk.slot("top", "top", None)
    sk.slot("flash", "flash", None, blend="additive")
    sk.skin("none")
    tints = {"normal": (235, 235, 225), "rare": (120, 180, 255), "premium": (255, 205, 70), "summon": (190, 130, 255)}
    sk.region("flash", orb(420, (255, 255, 255)))
    for skin, col in tints.items():
        sk.region("rays_" + skin, rays(560, lighten(col, 0.4), 14))
        sk.attach(skin, "rays", "rays", "rays_" + skin)
        sk.attach(skin, "flash", "flash", "flash")
        if skin == "summon":
            sk.region("circle", ring(300, col, 0.08))
            sk.region("pin", star(140, col, 4, 0.35))
            sk.attach(skin, "egg", "whole", "circle")
            sk.attach(skin, "egg", "cracked", "circle")
            sk.attach(skin, "top", "top", "pin")
        else:
            sk.region("egg_" + skin, egg(200, col))
            sk.region("eggc_" + skin, egg(200, col, 3))
            sk.region("eggtop_" + skin, egg(120, col, 1))
            sk.attach(skin, "egg", "whole", "egg_" + skin)
            sk.attach(skin, "egg", "cracked", "eggc_" + skin)
            sk.attach(skin, "top", "top", "eggtop_" + skin)
    sk.anim("none", 0.0)
    for kind in ("hatch", "summon"):
        a = (sk.anim("open_" + kind, 1.5)
             .show("egg", (0.0, "whole"), (0.6, "cracked"), (1.2, None))
             .rotate("egg", (0.0, 0), (0.15, -12), (0.3, 12), (0.45, -14), (0.6, 14), (0.75, -8), (0.9, 8), (1.05, 0))
             .scale("egg", (0.0, 0.2, 0.2), (0.2, 1.0, 1.0, "ease"), (1.05, 1.1, 0.9), (1.2, 1.3, 1.3))
             .show("top", (0.0, None), (1.05, "top"), (1.5, None))
             .move("top", (1.05, 0, 40), (1.5, 120, 320, "ease"))
             .rotate("top", (1.05, 0), (1.5, 200))
             .show("flash", (0.0, None), (1.1, "flash"))
             .scale("flash", (1.1, 0.1, 0.1), (1.4, 3.0, 3.0))
             .color("flash", (1.1, "ffffffff"), (1.5, "ffffff00"))
             .show("rays", (0.0, None), (1.1, "rays"))
             .scale("rays", (1.1, 0.2, 0.2), (1.5, 1.0, 1.0)))
        if kind == "summon":
            a.rotate("egg", (0.0, 0), (1.2, 720))
        (sk.anim("loop_" + kind, 2.0)
         .show("rays", (0.0, "rays"))
         .rotate("rays", (0.0, 0), (2.0, 60))
         .scale("rays", (0.0, 1.0, 1.0), (1.0, 1.08, 1.08), (2.0, 1.0, 1.0))
         .color("rays", (0.0, "ffffffd0"), (1.0, "ffffffff"), (2.0, "ffffffd0")))
    return sk


def summonbtn():
    sk = Skeleton("ui/summonbtn")
    sk.bone("glow")
    sk.bone("egg", y=0)
    sk.slot("glow", "glow", "glow", blend="additive")
    sk.slot("egg", "egg", "egg")
    sk.region("glow", orb(220, (255, 220, 120)))
    sk.region("egg", egg(90, (255, 205, 70)))
    sk.attach("default", "glow", "glow", "glow")
    sk.attach("default", "egg", "egg", "egg")
    (sk.anim("summonbtn", 1.5)
     .scale("glow", (0.0, 0.8, 0.8), (0.75, 1.15, 1.15, "ease"), (1.5, 0.8, 0.8, "ease"))
     .color("glow", (0.0, "ffffff80"), (0.75, "ffffffff"), (1.5, "ffffff80"))
     .move("egg", (0.0, 0, 0), (0.75, 0, 10, "ease"), (1.5, 0, 0, "ease"))
     .rotate("egg", (0.0, 0), (0.2, -6), (0.4, 6), (0.6, 0), (1.5, 0)))
    return sk


def portal():
    sk = Skeleton("ui/portal")
    sk.bone("swirl")
    sk.bone("ring")
    sk.bone("glow")
    sk.slot("glow", "glow", "glow", blend="additive")
    sk.slot("swirl", "swirl", "swirl", blend="additive")
    sk.slot("ring", "ring", "ring")
    for skin, col, size in (("big", (255, 200, 90), 260), ("small", (140, 190, 255), 170)):
        sw = Canvas(size, size)
        for k in range(4):
            pts = []
            for t in range(30):
                a = math.radians(k * 90 + t * 12)
                r = size * 0.48 * (t / 30)
                pts.append((size / 2 + math.cos(a) * r, size / 2 + math.sin(a) * r))
            sw.line(pts, size * 0.06, lighten(col, 0.3))
        sk.region("swirl_" + skin, sw.final())
        sk.region("ring_" + skin, ring(size, col, 0.1, glow=False))
        sk.region("glow_" + skin, orb(size, col))
        sk.attach(skin, "swirl", "swirl", "swirl_" + skin)
        sk.attach(skin, "ring", "ring", "ring_" + skin)
        sk.attach(skin, "glow", "glow", "glow_" + skin)
    (sk.anim("portal", 2.0)
     .rotate("swirl", (0.0, 0), (2.0, -360))
     .scale("ring", (0.0, 1.0, 1.0), (1.0, 1.08, 1.08, "ease"), (2.0, 1.0, 1.0, "ease"))
     .scale("glow", (0.0, 0.9, 0.9), (1.0, 1.15, 1.15), (2.0, 0.9, 0.9))
     .color("glow", (0.0, "ffffffa0"), (1.0, "ffffffff"), (2.0, "ffffffa0")))
    return sk


# The fighters are shown 128 points tall: effects are drawn at this share of
# their pictures' size and move as far.
EFFECT_SIZE = 0.7


def effects():
    sk = Skeleton("eff/eff_ingame")
    sk.spread = EFFECT_SIZE
    sk.bone("core")
    sk.bone("ring")
    sk.bone("text", y=60)
    for i in range(4):
        sk.bone("bit%d" % i)
    sk.slot("ring", "ring", None, blend="additive")
    sk.slot("core", "core", None)
    for i in range(4):
        sk.slot("bit%d" % i, "bit%d" % i, None)
    sk.slot("text", "text", None)
    sk.skin("eff_none")
    R = sk.region
    R("boom", orb(200, (255, 170, 60)))
    R("ring_w", ring(200, (255, 255, 255)))
    R("dust", orb(90, (220, 200, 170)))
    R("hit", star(140, (255, 250, 200), 8, 0.35))
    R("ready", ring(180, (255, 230, 90), 0.1))
    R("shield", shield_pic(150, (120, 200, 255)))
    # the callouts, one picture per language (the tips' titles use the same words)
    for word, (w, h, color) in WORD_EFFECT_LOOKS.items():
        for lang in LANG_SKIN_SUFFIX:
            R("%s_%s" % (word, lang), effect_word(word, lang, w, h, color))
    R("just_ring", ring(180, (120, 230, 255), 0.08))
    for i in range(8):
        R("flame%d" % i, flame(110, i))
        R("stun%d" % i, star(40, (255, 230, 80)))
        R("fade%d" % i, flame(110, i, (255, 220, 170)))
        R("thorn%d" % i, star(60 + (i % 2) * 10, (200, 160, 110), 6, 0.3))
    R("ice", shield_pic(160, (170, 230, 255)))
    R("ice_bit", star(50, (200, 240, 255), 4, 0.3))
    R("poison", orb(60, (170, 90, 230)))
    R("blind", orb(80, (60, 50, 80)))
    R("injured", label("+", 60, 60, (230, 60, 60)))
    R("heal", label("+", 70, 70, (110, 240, 120)))
    R("heal_ring", ring(180, (120, 255, 140), 0.08))
    # Looping buffs stay on for the whole battle: small and see-through, so the
    # monster under them stays readable.
    R("upatk", arrow_pic(40, (255, 110, 80)))
    R("updef", shield_pic(90, (100, 170, 255)))
    R("upspd", arrow_pic(40, (110, 230, 140)))
    R("time", clock_pic(110, (200, 220, 255)))
    R("arrow_fast", arrow_pic(60, (110, 230, 140)))
    R("arrow_slow", arrow_pic(60, (180, 120, 255), up=False))

    def att(skin, slot, name, region, **kw):
        img = sk.regions[region]
        kw.setdefault("w", round(img.width * EFFECT_SIZE))
        kw.setdefault("h", round(img.height * EFFECT_SIZE))
        if "y" in kw:
            kw["y"] = round(kw["y"] * EFFECT_SIZE)
        sk.attach(skin, slot, name, region, **kw)

    att("eff_boom", "core", "a", "boom"); att("eff_boom", "ring", "a", "ring_w")
    for i in range(4):
        att("eff_boom", "bit%d" % i, "a", "dust")
        att("eff_dust", "bit%d" % i, "a", "dust")
        att("eff_stuned", "bit%d" % i, "a", "stun0")
        att("eff_iced", "bit%d" % i, "a", "ice_bit")
        att("eff_icedrelease", "bit%d" % i, "a", "ice_bit")
        att("eff_poisoned", "bit%d" % i, "a", "poison")
        att("eff_blind", "bit%d" % i, "a", "blind")
        att("eff_heal", "bit%d" % i, "a", "heal")
        att("eff_upatk", "bit%d" % i, "a", "upatk")
        att("eff_upspd", "bit%d" % i, "a", "upspd")
        att("eff_injured", "bit%d" % i, "a", "injured")
        att("eff_hit", "bit%d" % i, "a", "dust")
    att("eff_hit", "core", "a", "hit")
    for lang, suffix in LANG_SKIN_SUFFIX.items():
        att("eff_down" + suffix, "text", "a", "down_" + lang); att("eff_down" + suffix, "core", "a", "dust")
        att("eff_ouch" + suffix, "text", "a", "ouch_" + lang)
        att("eff_oops" + suffix, "text", "a", "oops_" + lang)
        att("eff_skill" + suffix, "text", "a", "mighty_" + lang); att("eff_skill" + suffix, "ring", "a", "ready")
        att("eff_justatk" + suffix, "text", "a", "just_" + lang); att("eff_justatk" + suffix, "ring", "a", "just_ring")
    att("eff_ready", "ring", "a", "ready")
    att("eff_shield", "core", "a", "shield"); att("eff_shield", "ring", "a", "ring_w")
    for i in range(8):
        att("eff_fired", "core", "f%d" % (i + 1), "flame%d" % i)
        att("eff_stuned", "core", "f%d" % (i + 1), "stun%d" % i, y=70)
        att("eff_firedrelease", "core", "f%d" % (i + 1), "fade%d" % i)
        att("eff_counter", "core", "f%d" % (i + 1), "thorn%d" % i)
    att("eff_iced", "core", "a", "ice")
    att("eff_icedrelease", "core", "a", "ice")
    att("eff_heal", "ring", "a", "heal_ring")
    att("eff_updef", "core", "a", "updef"); att("eff_updef", "ring", "a", "ring_w")
    att("eff_updefrange", "core", "a", "updef"); att("eff_updefrange", "ring", "a", "heal_ring")
    att("eff_time", "core", "fast", "time"); att("eff_time", "core", "slow", "time")
    att("eff_time", "text", "fast", "arrow_fast"); att("eff_time", "text", "slow", "arrow_slow")

    dur = {}
    for skin, anim, d in EFFECTS:
        dur.setdefault(anim, d)
    sk.anim("eff_none", 0.0)

    def burst(a, d, spread=90, slots=4):
        for i in range(slots):
            ang = math.radians(i * 360 / slots + 45)
            a.show("bit%d" % i, (0.0, "a"), (d, None))
            a.move("bit%d" % i, (0.0, 0, 0), (d, math.cos(ang) * spread, math.sin(ang) * spread, "ease"))
            a.color("bit%d" % i, (0.0, "ffffffff"), (d, "ffffff00"))

    def orbit(a, d, radius=60, y=40, turns=1):
        for i in range(4):
            keys = []
            for k in range(5):
                ang = math.radians(i * 90 + k * 90 * turns)
                keys.append((d * k / 4, math.cos(ang) * radius, y + math.sin(ang) * radius * 0.35))
            a.show("bit%d" % i, (0.0, "a"))
            a.move("bit%d" % i, *keys)

    a = sk.anim("eff_boom", dur["eff_boom"])
    a.show("core", (0.0, "a"), (0.6, None)).scale("core", (0.0, 0.3, 0.3), (0.2, 1.3, 1.3, "ease"), (0.6, 1.6, 1.6))
    a.color("core", (0.0, "ffffffff"), (0.6, "ffffff00"))
    a.show("ring", (0.0, "a")).scale("ring", (0.0, 0.2, 0.2), (0.5, 2.0, 2.0, "ease")).color("ring", (0.0, "ffffffff"), (0.5, "ffffff00"))
    burst(a, 0.6, 110)
    a = sk.anim("eff_dust", dur["eff_dust"])
    burst(a, 0.5, 60)
    a = sk.anim("eff_hit", dur["eff_hit"])
    a.show("core", (0.0, "a"), (0.4, None)).scale("core", (0.0, 0.5, 0.5), (0.1, 1.2, 1.2), (0.4, 0.8, 0.8))
    a.rotate("core", (0.0, 0), (0.4, 45)).color("core", (0.0, "ffffffff"), (0.4, "ffffff00"))
    burst(a, 0.4, 70)
    a = sk.anim("eff_down", dur["eff_down"])
    a.show("text", (0.0, "a")).move("text", (0.0, 0, 40), (0.8, 0, 110, "ease")).color("text", (0.0, "ffffffff"), (0.6, "ffffffff"), (0.8, "ffffff00"))
    a.show("core", (0.0, "a")).scale("core", (0.0, 0.5, 0.3), (0.8, 2.5, 1.0)).color("core", (0.0, "ffffffff"), (0.8, "ffffff00"))
    a = sk.anim("eff_ready", dur["eff_ready"])
    a.show("ring", (0.0, "a")).scale("ring", (0.0, 1.0, 0.4), (0.4, 1.15, 0.46), (0.8, 1.0, 0.4))
    a.color("ring", (0.0, "ffffffa0"), (0.4, "ffffffff"), (0.8, "ffffffa0"))
    a = sk.anim("eff_shield", dur["eff_shield"])
    a.show("core", (0.0, "a")).scale("core", (0.0, 0.3, 0.3), (0.15, 1.1, 1.1, "ease"), (0.6, 1.0, 1.0))
    a.color("core", (0.0, "ffffffff"), (0.45, "ffffffff"), (0.6, "ffffff00"))
    a.show("ring", (0.0, "a")).scale("ring", (0.0, 0.5, 0.5), (0.4, 1.6, 1.6)).color("ring", (0.0, "ffffffff"), (0.4, "ffffff00"))
    for name in ("eff_ouch", "eff_oops", "eff_mighty", "eff_justatk", "eff_justatk_ready"):
        d = dur[name]
        a = sk.anim(name, d)
        a.show("text", (0.0, "a"))
        a.scale("text", (0.0, 0.2, 0.2), (0.15, 1.25, 1.25, "ease"), (0.25, 1.0, 1.0))
        a.move("text", (0.0, 0, 60), (d, 0, 110))
        a.color("text", (0.0, "ffffffff"), (d * 0.7, "ffffffff"), (d, "ffffff00"))
        if name in ("eff_mighty", "eff_justatk", "eff_justatk_ready"):
            a.show("ring", (0.0, "a")).scale("ring", (0.0, 0.3, 0.3), (d, 1.8, 1.8, "ease")).color("ring", (0.0, "ffffffff"), (d, "ffffff00"))
        if name == "eff_ouch":
            a.rotate("text", (0.0, -15), (0.2, 10), (0.4, -5), (0.6, 0))
    a = sk.anim("eff_frame8", dur["eff_frame8"])
    a.show("core", *[(i * 0.1, "f%d" % (i + 1)) for i in range(8)])
    a.scale("core", (0.0, 1.0, 1.0), (0.4, 1.08, 1.1), (0.8, 1.0, 1.0))
    orbit(a, 0.8, 50, 80)
    a = sk.anim("eff_iced", dur["eff_iced"])
    a.show("core", (0.0, "a")).color("core", (0.0, "ffffffb0"), (0.5, "ffffffe0"), (1.0, "ffffffb0"))
    a.scale("core", (0.0, 1.2, 1.3), (0.5, 1.24, 1.34), (1.0, 1.2, 1.3))
    orbit(a, 1.0, 70, 20)
    a = sk.anim("eff_icedrelease", dur["eff_icedrelease"])
    a.show("core", (0.0, "a"), (0.3, None)).scale("core", (0.0, 1.2, 1.3), (0.3, 1.6, 1.6)).color("core", (0.0, "ffffffff"), (0.3, "ffffff00"))
    burst(a, 0.6, 120)
    for name, radius, y in (("eff_poisoned", 40, 90), ("eff_blind", 50, 110), ("eff_injured", 45, 80)):
        a = sk.anim(name, dur[name])
        for i in range(4):
            x = (i - 1.5) * radius * 0.6
            t0 = i * 0.25
            a.show("bit%d" % i, (0.0, "a"))
            a.move("bit%d" % i, (0.0, x, y - 20 + ((i * 17) % 20)), (1.0, x, y + 40 + ((i * 17) % 20)))
            a.color("bit%d" % i, (0.0, "ffffff00"), (0.3, "ffffffff"), (0.8, "ffffffff"), (1.0, "ffffff00"))
            a.scale("bit%d" % i, (0.0, 0.6, 0.6), (t0 + 0.01, 1.0, 1.0), (1.0, 0.8, 0.8))
    a = sk.anim("eff_heal", dur["eff_heal"])
    a.show("ring", (0.0, "a")).scale("ring", (0.0, 1.4, 0.5), (0.8, 0.6, 0.2)).color("ring", (0.0, "ffffff00"), (0.2, "ffffffff"), (0.8, "ffffff00"))
    for i in range(4):
        x = (i - 1.5) * 30
        a.show("bit%d" % i, (0.0, "a"))
        a.move("bit%d" % i, (0.0, x, 10 + i * 10), (0.8, x, 140 + i * 10, "ease"))
        a.color("bit%d" % i, (0.0, "ffffffff"), (0.6, "ffffffff"), (0.8, "ffffff00"))
    for name in ("eff_upatk", "eff_upspd"):
        a = sk.anim(name, dur[name])
        for i in range(4):
            x = (i - 1.5) * 34
            a.show("bit%d" % i, (0.0, "a"))
            t0 = (i % 2) * 0.5
            a.move("bit%d" % i, (0.0, x, 0 + t0 * 80), (1.0, x, 130 + t0 * 80))
            a.color("bit%d" % i, (0.0, "ffffff00"), (0.2, "ffffffa0"), (0.8, "ffffffa0"), (1.0, "ffffff00"))
    a = sk.anim("eff_updef", dur["eff_updef"])
    a.show("core", (0.0, "a")).move("core", (0.0, 50, 60), (0.5, 50, 68), (1.0, 50, 60))
    a.show("ring", (0.0, "a")).scale("ring", (0.0, 1.0, 0.45), (0.5, 1.12, 0.5), (1.0, 1.0, 0.45))
    a.color("ring", (0.0, "ffffffa0"), (0.5, "ffffffff"), (1.0, "ffffffa0"))
    for name, att_name in (("eff_timefast", "fast"), ("eff_timeslow", "slow")):
        a = sk.anim(name, dur[name])
        a.show("core", (0.0, att_name)).show("text", (0.0, att_name))
        a.move("core", (0.0, 0, 90)).scale("core", (0.0, 0.2, 0.2), (0.2, 1.1, 1.1, "ease"), (0.3, 1.0, 1.0))
        a.rotate("core", (0.0, 0), (0.8, -360 if att_name == "fast" else 180))
        a.color("core", (0.0, "ffffffff"), (0.6, "ffffffff"), (0.8, "ffffff00"))
        a.move("text", (0.0, 60, 90), (0.8, 60, 150 if att_name == "fast" else 40))
        a.color("text", (0.0, "ffffffff"), (0.8, "ffffff00"))
    for skin, anim, d in EFFECTS:
        assert anim in sk.animations and skin in sk.skins, (skin, anim)
    return sk


BUILDERS = [curtain, readygo, winlose, charinfo, summon, summonbtn, portal, effects]


def build_all():
    """path under spine/ -> (json, atlas, page png)."""
    out = {}
    for build in BUILDERS:
        sk = build()
        for anim, d in DURATIONS.get(sk.name, {}).items():
            assert sk.animations[anim]["duration"] == d, (sk.name, anim)
        for anim in sk.animations.values():
            for tl in anim["timelines"]:
                assert all(k["time"] <= anim["duration"] + 1e-6 for k in tl["keys"]), (sk.name, tl)
        out[sk.name] = sk.files()
        WORDS[sk.name] = {region: words for region, words in sk.region_words.items() if words}
    return out


# skeleton path -> {region: words drawn into it}, filled by build_all()
WORDS = {}
