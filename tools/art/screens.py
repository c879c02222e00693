"""Backgrounds, panels, buttons, bars, plates, portraits, and the generic
style every picture name without a drawing of its own gets.

Screens are 640 x 1136 (portrait). Backgrounds keep their middle calm so
that text and panels on top stay readable; world and battle maps carry
their landmarks where the game puts portals and fighters.
"""
import math
import os

from PIL import Image, ImageDraw, ImageFilter

from paint import Canvas, SS, darken, gradient, hsv, lighten, mix, radial, rng
from icons import OUTLINE, TYPE_COLOR, type_symbol

W, H = 640, 1136

# Portal places on the world map panel (x, y measured from the bottom left).
PORTALS = [(320, 568), (490, 170), (550, 900), (150, 280), (180, 830)]


def _hills(img, rnd, base_y, color, amp, n=5, seed_off=0.0):
    d = ImageDraw.Draw(img)
    w, h = img.size
    pts = [(0, h)]
    for x in range(0, w + 8, 8):
        y = base_y
        for k in range(1, n + 1):
            y += math.sin(x / w * math.pi * k * 1.3 + seed_off * k + k) * amp / k
        pts.append((x, y))
    pts.append((w, h))
    d.polygon(pts, fill=color)


def sky(w, h, top, bottom):
    return gradient((w, h), top, bottom, 0, h).convert("RGB")


def title_bg(lang):
    img = sky(W, H, (40, 60, 130), (250, 180, 140))
    r = rng("title", lang)
    d = ImageDraw.Draw(img)
    for i in range(70):
        x, y = r.random() * W, r.random() * H * 0.45
        s = 1 + r.random() * 2
        d.ellipse([x, y, x + s, y + s], fill=(255, 255, 230))
    d.ellipse([420, 180, 560, 320], fill=(255, 240, 200))
    _hills(img, r, 760, (120, 110, 160), 50, seed_off=1)
    _hills(img, r, 860, (80, 120, 110), 40, seed_off=2)
    _hills(img, r, 980, (50, 90, 70), 30, seed_off=3)
    # the nest tree
    d.rectangle([300, 620, 340, 980], fill=(60, 40, 40))
    for k in range(6):
        a = math.radians(200 + k * 28)
        d.line([(320, 700), (320 + math.cos(a) * 150, 700 + math.sin(a) * 120)], fill=(60, 40, 40), width=14)
    d.ellipse([160, 480, 480, 720], fill=(60, 110, 80))
    d.ellipse([200, 440, 440, 640], fill=(80, 140, 90))
    d.ellipse([290, 560, 350, 610], fill=(255, 220, 120))
    return img.filter(ImageFilter.SMOOTH)


# The game's name and the logo's subtitle in each language, spelled as every
# text table spells them ("ko" is the layout's own logo, "en" and "jp" the
# pictures the code swaps in).
GAME_NAME = {"en": "Quillhaven", "ko": "퀼헤이븐", "jp": "クイルヘイブン"}
LOGO_SUBTITLE = {"en": "monster nest", "ko": "몬스터 둥지", "jp": "モンスターの巣"}


def fitted_size(text, size, width):
    """`size`, made smaller until `text` is no wider than `width`."""
    from paint import font
    while size > 8 and font(size).getlength(text) > width:
        size *= 0.94
    return size


def title_logo(lang, w=560, h=240):
    c = Canvas(w, h)
    text = GAME_NAME[lang]
    c.rrect((10, h * 0.22, w - 10, h * 0.82), 36, (60, 40, 90), outline=OUTLINE, width=4, top=(110, 70, 150),
            bottom=(50, 30, 80))
    # the name stays inside the plaque, with room for its outline
    size = fitted_size(text, h * (0.38 if lang == "en" else 0.32), w - 80)  # CJK glyphs fill the whole em
    c.text((w / 2, h * 0.5), text, size, (255, 226, 120), outline=(70, 30, 20), owidth=6)
    c.text((w / 2, h * 0.9), LOGO_SUBTITLE[lang], fitted_size(LOGO_SUBTITLE[lang], h * 0.1, w - 40),
           (255, 255, 255), outline=OUTLINE, owidth=3)
    # a quill across the top
    c.line([(w * 0.2, h * 0.16), (w * 0.8, h * 0.06)], 8, (250, 250, 240), outline=OUTLINE, owidth=2)
    return c.final()


def intro_logo(w=420, h=420):
    """The start-up logo: the nest's first monster on a gold-rimmed badge."""
    import monsters
    c = Canvas(w, h)
    r = min(w, h) / 2 - 4
    cx, cy = w / 2, h / 2
    c.ellipse((cx - r, cy - r, cx + r, cy + r), (250, 200, 80), outline=OUTLINE, width=4, top=(255, 240, 170),
              bottom=(210, 140, 40))
    c.ellipse((cx - r * 0.9, cy - r * 0.9, cx + r * 0.9, cy + r * 0.9), (60, 40, 100), top=(100, 70, 150),
              bottom=(40, 26, 70))
    img = c.final()
    fig = monsters.draw_kind(2, 200)[0]
    fig = fig.crop(fig.getbbox())
    k = min(r * 1.3 / fig.width, r * 1.05 / fig.height)
    fig = fig.resize((int(fig.width * k), int(fig.height * k)), Image.LANCZOS)
    img.alpha_composite(fig, (int(cx - fig.width / 2), int(cy + r * 0.32 - fig.height)))
    # no name on the badge: it is shown in every language before any text is loaded
    return img


def scene_mid(lang, w=640, h=360):
    c = Canvas(w, h)
    c.rrect((20, 60, w - 20, h - 60), 30, (40, 34, 70), outline=OUTLINE, width=4, top=(70, 60, 110), bottom=(30, 24, 50))
    label = GAME_NAME[lang]
    c.text((w / 2, h / 2 - 10), label, fitted_size(label, 64, w - 80), (255, 226, 120), outline=(70, 30, 20), owidth=5)
    loading = {"en": "Loading", "ko": "불러오는 중", "jp": "読み込み中"}[lang]
    c.text((w / 2, h / 2 + 60), loading, 26, (230, 230, 240), outline=OUTLINE, owidth=2)
    return c.final()


def world_map(w=W, h=H, city=False):
    """The land under the city: every portal place is a glowing clearing.
    The city map drawn over it (city=True) is what the portal holes cut."""
    r = rng("world", city)
    if city:
        img = sky(w, h, (120, 110, 100), (90, 84, 80))
        d = ImageDraw.Draw(img)
        for i in range(120):
            x, y = r.random() * w, r.random() * h
            bw, bh = 30 + r.random() * 50, 24 + r.random() * 40
            col = hsv(0.05 + r.random() * 0.1, 0.3, 0.5 + r.random() * 0.3)
            d.rectangle([x, y, x + bw, y + bh], fill=col, outline=(50, 40, 40))
            d.polygon([(x - 4, y), (x + bw / 2, y - bh * 0.5), (x + bw + 4, y)], fill=darken(col, 0.3))
        for k in range(4):
            y = h * (0.15 + 0.25 * k)
            d.line([(0, y), (w, y + 40)], fill=(170, 160, 140), width=14)
        return img.filter(ImageFilter.SMOOTH)
    img = sky(w, h, (80, 150, 90), (60, 120, 80))
    d = ImageDraw.Draw(img)
    for i in range(60):
        x, y = r.random() * w, r.random() * h
        s = 20 + r.random() * 40
        d.ellipse([x, y, x + s, y + s * 0.7], fill=(50 + int(r.random() * 30), 110, 60))
    # a river
    pts = [(w * 0.1 + math.sin(t / 8) * 80 + t * 0.3, t * h / 80) for t in range(81)]
    d.line(pts, fill=(90, 160, 220), width=36)
    for x, y in PORTALS:
        yy = h - y
        for k in range(6, 0, -1):
            rr = 40 + k * 12
            col = mix((60, 120, 80), (230, 210, 255), k / 7)
            d.ellipse([x - rr, yy - rr * 0.6, x + rr, yy + rr * 0.6], fill=mix((60, 120, 80), col, 0.5))
        d.ellipse([x - 60, yy - 36, x + 60, yy + 36], fill=(200, 180, 255), outline=(90, 60, 140), width=4)
    return img.filter(ImageFilter.SMOOTH)


BATTLE_THEMES = {
    1: ((120, 190, 250), (230, 240, 255), (110, 170, 80), (80, 140, 60)),     # meadow
    2: ((90, 170, 230), (200, 240, 250), (230, 210, 150), (200, 180, 120)),   # shore
    3: ((230, 150, 100), (250, 220, 170), (190, 120, 80), (150, 90, 60)),     # canyon
    4: ((60, 110, 90), (140, 190, 150), (70, 120, 60), (40, 90, 50)),         # deep forest
    5: ((30, 30, 70), (90, 70, 130), (80, 70, 100), (50, 44, 70)),            # night ruins
    100: ((70, 80, 120), (150, 150, 190), (120, 120, 140), (90, 90, 110)),    # the tower floor
}


def battle_map(n, w=W, h=H):
    """A side view: sky in the top half, the ground where both sides stand
    (the units stand around y = 375 from the bottom) in the lower half."""
    top, horizon, ground_hi, ground_lo = BATTLE_THEMES.get(n, BATTLE_THEMES[1])
    r = rng("battle", n)
    img = sky(w, h, top, horizon)
    d = ImageDraw.Draw(img)
    gy = int(h * 0.52)
    _hills(img, r, gy - 80, mix(horizon, ground_lo, 0.5), 40, seed_off=n)
    _hills(img, r, gy - 20, mix(ground_hi, horizon, 0.3), 24, seed_off=n + 1)
    g = gradient((w, h - gy), ground_hi, ground_lo, 0, h - gy).convert("RGB")
    img.paste(g, (0, gy))
    d = ImageDraw.Draw(img)
    for i in range(90):
        x, y = r.random() * w, gy + r.random() * (h - gy)
        s = 3 + (y - gy) / (h - gy) * 10
        d.ellipse([x, y, x + s * 2, y + s], fill=darken(ground_hi, 0.15 + r.random() * 0.1))
    if n == 5 or n == 100:
        for k in range(5):
            x = 40 + k * 140
            d.rectangle([x, gy - 160 - (k % 2) * 60, x + 36, gy + 10], fill=darken(horizon, 0.45))
    if n == 2:
        d.rectangle([0, gy - 50, w, gy - 10], fill=(80, 160, 210))
    # a lighter band where the fighters stand
    band = Image.new("L", (w, h), 0)
    ImageDraw.Draw(band).ellipse([-100, h - 375 - 160, w + 100, h - 375 + 60], fill=70)
    band = band.filter(ImageFilter.GaussianBlur(30))
    img.paste(Image.new("RGB", (w, h), lighten(ground_hi, 0.3)), (0, 0), band)
    return img


def town_bg(w=W, h=H):
    r = rng("town")
    img = sky(w, h, (140, 200, 250), (250, 230, 200))
    _hills(img, r, h * 0.35, (130, 180, 120), 30, seed_off=4)
    g = gradient((w, int(h * 0.62)), (140, 200, 110), (100, 160, 80), 0, int(h * 0.62)).convert("RGB")
    img.paste(g, (0, int(h * 0.38)))
    d = ImageDraw.Draw(img)
    for i in range(7):
        x = 20 + i * 92
        y = h * 0.3 + (i % 2) * 30
        d.rectangle([x, y, x + 70, y + 70], fill=hsv(0.06 + 0.02 * i, 0.35, 0.9), outline=(80, 60, 50), width=3)
        d.polygon([(x - 8, y), (x + 35, y - 40), (x + 78, y)], fill=hsv(0.0 + 0.05 * i, 0.6, 0.7), outline=(80, 50, 40))
        d.rectangle([x + 26, y + 34, x + 44, y + 70], fill=(90, 60, 40))
    # a path and the nest
    d.polygon([(w * 0.42, h * 0.4), (w * 0.58, h * 0.4), (w * 0.8, h), (w * 0.2, h)], fill=(220, 200, 150))
    d.ellipse([w * 0.5 - 120, h * 0.55 - 60, w * 0.5 + 120, h * 0.55 + 60], fill=(150, 110, 70), outline=(90, 60, 40),
              width=6)
    d.ellipse([w * 0.5 - 90, h * 0.55 - 40, w * 0.5 + 90, h * 0.55 + 30], fill=(110, 80, 50))
    return img.filter(ImageFilter.SMOOTH)


def plain_bg(name, w=W, h=H):
    hue = (sum(name.encode()) % 97) / 97.0
    img = radial(w, h, hsv(hue, 0.35, 0.45), hsv(hue, 0.5, 0.16), cx=w / 2, cy=h * 0.4)
    d = ImageDraw.Draw(img)
    r = rng("bg", name)
    for i in range(24):
        x, y = r.random() * w, r.random() * h
        s = 20 + r.random() * 80
        d.ellipse([x, y, x + s, y + s], outline=hsv(hue, 0.3, 0.55), width=2)
    return img


# -- widgets -------------------------------------------------------------

BUTTON_COLORS = {"normal": (250, 170, 50), "pressed": (210, 130, 30), "disabled": (150, 150, 155)}


def button_state(name):
    b = os.path.basename(name).lower()
    if any(k in b for k in ("disable", "_dis", "_d.", "_off", "lock", "_gray", "_grey")):
        return "disabled"
    if any(k in b for k in ("press", "_p.", "_on.", "_sel", "_down", "_push", "_s.")):
        return "pressed"
    return "normal"


def hue_of(name):
    b = os.path.basename(name).lower()
    for key, hue in (("close", 0.0), ("back", 0.6), ("ok", 0.33), ("yes", 0.33), ("no", 0.0), ("buy", 0.12),
                     ("sell", 0.05), ("evo", 0.8), ("start", 0.33), ("shop", 0.12), ("summon", 0.75),
                     ("world", 0.55), ("quest", 0.14), ("book", 0.58), ("option", 0.6)):
        if key in b:
            return hue
    return 0.09


def button(name, w=220, h=84, label=False):
    state = button_state(name)
    base = hsv(hue_of(name), 0.7, 0.95)
    if state == "pressed":
        base = darken(base, 0.2)
    elif state == "disabled":
        base = (150, 150, 156)
    c = Canvas(w, h)
    r = min(h * 0.4, 26)
    dy = 3 if state == "pressed" else 0
    c.rrect((2, 6, w - 2, h - 2), r, darken(base, 0.45), outline=OUTLINE, width=2)
    c.rrect((2, 2 + dy, w - 2, h - 8 + dy), r, base, outline=OUTLINE, width=2, top=lighten(base, 0.35),
            bottom=darken(base, 0.1))
    c.rrect((10, 6 + dy, w - 10, h * 0.42 + dy), r * 0.7, lighten(base, 0.55), alpha=110)
    # A button never carries a word (it would read in one language only): its
    # layout gives it a label from the text tables, or it shows a symbol.
    sym = button_glyph(name)
    if sym and (w <= h * 1.4 or label):
        from icons import draw_symbol
        square = w <= h * 1.4 and min(w, h) >= 100
        cy = h * (0.42 if square else 0.47) + dy
        draw_symbol(c, sym, w / 2, cy, min(w, h) * (0.26 if square else 0.32),
                    (255, 255, 255) if state != "disabled" else (220, 220, 225))
    return c.final()


GLYPHS = [("book", "book"), ("shop", "bag"), ("option", "gear"), ("quest", "check"), ("center", "trophy"),
          ("battle", "swords"), ("pause", "pause"), ("left", "left"), ("right", "right"), ("back", "back"),
          ("plus", "plus"), ("tip", "question"), ("share", "share"), ("check", "check"), ("bgm", "note"),
          ("sound", "note"), ("side", "arrows"), ("reward", "star"), ("close", "cross_x")]


def button_glyph(name):
    b = os.path.splitext(os.path.basename(name).lower())[0]
    for key, sym in GLYPHS:
        if key in b:
            return None if sym == "cross_x" else sym
    return None


def panel(name, w=560, h=720):
    """Dialog and bar panels: dark, so the game's white and gold lettering
    reads on them; a light rim and, on tall panels, a header band."""
    b = os.path.basename(name).lower()
    hue = 0.72 if ("popup" in b or "panel" in b) and hue_of(name) == 0.09 else hue_of(name)
    base = hsv(hue, 0.45, 0.3)
    rim = hsv(0.11, 0.45, 0.92)
    c = Canvas(w, h)
    r = min(30, min(w, h) * 0.22)
    edge = max(3, min(8, min(w, h) * 0.06))
    c.rrect((1, 1, w - 1, h - 1), r, rim, outline=OUTLINE, width=2, top=lighten(rim, 0.3), bottom=darken(rim, 0.25))
    c.rrect((edge, edge, w - edge, h - edge), max(2, r - edge * 0.6), base, top=lighten(base, 0.12),
            bottom=darken(base, 0.35))
    if h > 160:
        band = min(64, h * 0.1)
        c.rrect((edge, edge, w - edge, edge + band), max(2, r - edge * 0.6), hsv(hue, 0.5, 0.45), alpha=200)
    return c.final()


def tab(name, w=160, h=64, label=False):
    state = button_state(name)
    on = state == "pressed" or "_on" in os.path.basename(name) or "sel" in os.path.basename(name)
    base = hsv(hue_of(name), 0.6, 0.95 if on else 0.62)
    c = Canvas(w, h)
    c.rrect((2, 2, w - 2, h + 20), 18, base, outline=OUTLINE, width=2, top=lighten(base, 0.3), bottom=base)
    # a tab's word is a label from the text tables, never part of the picture
    return c.final()


def bar(name, w=96, h=10):
    b = os.path.basename(name).lower()
    if "enemy" in b:
        col = (230, 70, 60)
    elif "turn" in b:
        col = (255, 210, 60)
    elif "exp" in b:
        col = (90, 200, 255)
    else:
        col = (90, 220, 90)
    c = Canvas(w, h)
    c.rrect((0, 0, w, h), h / 2, col, top=lighten(col, 0.45), bottom=darken(col, 0.2))
    return c.final()


def hp_frame(attack, w=106, h=28):
    """The bar frame under a fighter, in the attack type's colour with its
    mark on the left. The game centres the hp bar (8 high) 14 points and the
    turn bar (6 high) 6 points above the frame's bottom edge."""
    col = TYPE_COLOR[attack]
    c = Canvas(w, h)
    c.rrect((1, 1, w - 1, h - 1), 7, (30, 30, 40), outline=OUTLINE, width=1)
    c.rrect((4, h - 19, w - 4, h - 9), 3, (64, 60, 74))     # hp well: 10..18 from the bottom
    c.rrect((4, h - 10, w - 4, h - 2), 3, (64, 60, 74))     # turn well: 2..10
    c.ellipse((-7, h / 2 - 12, 17, h / 2 + 12), col, outline=OUTLINE, width=1, top=lighten(col, 0.3), bottom=col)
    type_symbol(c, attack, 5, h / 2, 8)
    return c.final()


def plate(name, w=300, h=100):
    """A world-map name plate; the label sits at (120, 55)."""
    b = os.path.basename(name)
    col = {"mission_main.png": (255, 210, 90), "mission_rare.png": (150, 190, 255)}.get(b, (225, 225, 225))
    c = Canvas(w, h)
    c.line([(12, h - 4), (12, 10)], 6, (120, 90, 60), outline=OUTLINE, owidth=1.5)
    c.rrect((22, 18, w - 4, h - 8), 20, col, outline=OUTLINE, width=2.5, top=lighten(col, 0.4), bottom=darken(col, 0.1))
    if b == "mission_main.png":
        c.text((w - 34, 34), "★", 30, (230, 90, 40), outline=OUTLINE, owidth=1.5)
    return c.final()


def disc(w, h, soft=False):
    """Round stencil picture (opaque disc)."""
    c = Canvas(w, h)
    c.ellipse((1, 1, w - 1, h - 1), (255, 255, 255))
    return c.final()


def tower_button(w=150, h=220):
    c = Canvas(w, h)
    stone = (170, 160, 190)
    c.rrect((w * 0.22, h * 0.2, w * 0.78, h * 0.95), 8, stone, outline=OUTLINE, width=3, top=lighten(stone, 0.3),
            bottom=darken(stone, 0.3))
    for i in range(4):
        x = w * 0.22 + i * w * 0.56 / 3.5
        c.rrect((x, h * 0.12, x + w * 0.1, h * 0.22), 2, stone, outline=OUTLINE, width=2)
    c.poly([(w * 0.15, h * 0.22), (w * 0.5, 2), (w * 0.85, h * 0.22)], (120, 80, 160), outline=OUTLINE, width=3)
    for k in range(3):
        y = h * (0.35 + 0.18 * k)
        c.rrect((w * 0.43, y, w * 0.57, y + h * 0.08), 4, (255, 220, 120), outline=OUTLINE, width=1.5)
    c.rrect((w * 0.38, h * 0.82, w * 0.62, h * 0.95), 6, (80, 50, 40))
    return c.final()


def streak(color, w=32, h=128):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    px = img.load()
    for y in range(h):
        for x in range(w):
            d = abs((x + 0.5) / w - 0.5) * 2
            a = max(0.0, 1 - d * d) * 200
            px[x, y] = color + (int(a),)
    return img


def bullet(kind, frame, size=48):
    col = {"fire": (255, 130, 40), "ice": (130, 220, 255), "stone": (180, 160, 130), "wind": (160, 255, 210),
           "missile": (230, 230, 235), "rock": (150, 110, 80)}[kind]
    c = Canvas(size, size)
    s = size
    wob = 0.08 if frame == 2 else 0.0
    if kind == "missile":
        c.glow((s * 0.5, s * 0.85), s * 0.22, (255, 190, 60), 220)
        c.rrect((s * 0.36, s * 0.2, s * 0.64, s * 0.78), s * 0.12, col, outline=OUTLINE, width=1.5)
        c.poly([(s * 0.36, s * 0.22), (s * 0.5, s * 0.02), (s * 0.64, s * 0.22)], (220, 60, 50), outline=OUTLINE, width=1.5)
        c.poly([(s * 0.36, s * 0.62), (s * 0.22, s * 0.8), (s * 0.36, s * 0.78)], (220, 60, 50))
        c.poly([(s * 0.64, s * 0.62), (s * 0.78, s * 0.8), (s * 0.64, s * 0.78)], (220, 60, 50))
        c.poly([(s * 0.42, s * 0.78), (s * 0.5, s * (0.98 - wob)), (s * 0.58, s * 0.78)], (255, 220, 90))
        return c.final()
    c.glow((s / 2, s / 2), s * 0.45, col, 180)
    if kind in ("stone", "rock"):
        pts = []
        for i in range(7):
            a = math.radians(i * 360 / 7 + frame * 25)
            rr = s * (0.3 + 0.06 * ((i * 3) % 4) / 3)
            pts.append((s / 2 + math.cos(a) * rr, s / 2 + math.sin(a) * rr))
        c.poly(pts, col, outline=OUTLINE, width=1.5, top=lighten(col, 0.3), bottom=darken(col, 0.3))
    elif kind == "ice":
        c.poly([(s / 2, s * (0.08 + wob)), (s * 0.7, s / 2), (s / 2, s * (0.92 - wob)), (s * 0.3, s / 2)], col,
               outline=(40, 90, 140), width=1.5, top=(240, 255, 255), bottom=col)
    elif kind == "wind":
        for k in range(3):
            rr = s * (0.14 + 0.1 * k)
            a0 = frame * 40 + k * 60
            c.line([(s / 2 + math.cos(math.radians(a0 + t * 30)) * rr, s / 2 + math.sin(math.radians(a0 + t * 30)) * rr)
                    for t in range(8)], s * 0.06, (240, 255, 250))
    else:  # fire
        c.ellipse((s * 0.28, s * 0.28, s * 0.72, s * 0.72), (255, 200, 80))
        c.poly([(s * 0.3, s * 0.45), (s * 0.5, s * (0.04 + wob)), (s * 0.7, s * 0.45)], (255, 150, 40))
        c.ellipse((s * 0.38, s * 0.4, s * 0.62, s * 0.64), (255, 250, 200))
    return c.final()


def alpha_square(w=128, h=128):
    return Image.new("RGBA", (w, h), (0, 0, 0, 0))


def slot_select(w=100, h=100):
    c = Canvas(w, h)
    c.rrect((2, 2, w - 2, h - 2), 12, (255, 240, 140))
    c.rrect((8, 8, w - 8, h - 8), 9, (0, 0, 0))
    img = c.final()
    # only the ring stays (drawn additively by the game)
    px = img.load()
    for y in range(h):
        for x in range(w):
            r, g, b, a = px[x, y]
            if r + g + b < 30:
                px[x, y] = (0, 0, 0, 0)
    return img


def lvup_panel(name, w, h):
    """The result panel of a monster or the account that levelled up: the
    panel lit in gold. It carries no words of its own: the panel's labels sit
    where a word would go, and the level-up tag pops on its corner."""
    c = Canvas(w, h)
    rim = (255, 214, 90)
    base = (120, 78, 30)
    r = min(24, h * 0.2)
    c.rrect((1, 1, w - 1, h - 1), r, rim, outline=OUTLINE, width=3, top=(255, 246, 190), bottom=(230, 170, 50))
    c.rrect((6, 6, w - 6, h - 6), max(2, r - 4), base, top=lighten(base, 0.25), bottom=darken(base, 0.3))
    return c.final()


def rimmed_tag(w, h, col, radius, light, dark):
    """A tag's body: a rounded bubble of `col`, lit to the top and shaded to the bottom, in a white rim."""
    c = Canvas(w, h)
    c.rrect((2, 2, w - 2, h - 2), radius, col, outline=(255, 255, 255), width=2, top=lighten(col, light),
            bottom=darken(col, dark))
    return c


def share_reward_tag(w=70, h=50):
    """Sharing this summon pays one cash: a gem and "+1" on a bubble."""
    import icons
    col = (40, 120, 200)
    img = rimmed_tag(w, h, col, h * 0.4, 0.3, 0.2).final()
    gem = icons.coin_icon("cash", int(h * 0.62))
    img.alpha_composite(gem, (int(w * 0.08), int((h - gem.height) / 2)))
    out = Canvas(w, h)
    out.img.alpha_composite(img.resize(out.img.size))
    out.text((w * 0.68, h * 0.5), "+1", h * 0.44, (255, 255, 255), outline=darken(col, 0.5), owidth=2)
    return out.final()


def lvup_tag(w=96, h=40):
    """The "level up" mark that pops on a result panel."""
    col = (235, 70, 50)
    c = rimmed_tag(w, h, col, h * 0.45, 0.35, 0.15)
    # an arrow, not a word: the tag is shown in every language
    s = h * 0.32
    c.poly([(w / 2, h / 2 - s), (w / 2 + s * 1.2, h / 2 + s * 0.5), (w / 2 + s * 0.45, h / 2 + s * 0.5),
            (w / 2 + s * 0.45, h / 2 + s * 1.1), (w / 2 - s * 0.45, h / 2 + s * 1.1), (w / 2 - s * 0.45, h / 2 + s * 0.5),
            (w / 2 - s * 1.2, h / 2 + s * 0.5)], (255, 255, 255), outline=darken(col, 0.5), width=2)
    return c.final()


def portrait(number, user=False, w=320, h=420):
    """Story portraits: busts of the six speakers, and six player avatars."""
    looks = {
        # (skin, hair, clothes, hair style, accessory)
        ("char", 1): ((240, 210, 180), (230, 230, 235), (90, 120, 80), "bun", "staff"),    # Elder Maren
        ("char", 2): ((200, 240, 255), (150, 220, 255), (120, 200, 255), "wisp", "glow"),  # Pip, the nest spirit
        ("char", 3): ((230, 190, 160), (60, 40, 40), (160, 40, 40), "spiky", "scarf"),    # Rook
        ("char", 4): ((210, 200, 220), (60, 30, 80), (70, 40, 100), "long", "mask"),      # Vesper
        ("char", 5): ((120, 100, 140), (20, 10, 30), (40, 20, 50), "crown", "horns"),     # the Hollow King
        ("char", 6): ((240, 205, 175), (150, 110, 70), (220, 220, 200), "short", "glasses"),  # Professor Quill
    }
    if user:
        r = rng("user", number)
        skin = [(250, 220, 190), (230, 190, 150), (190, 140, 100), (250, 215, 185), (210, 170, 130), (240, 200, 170)][number % 6]
        hair = hsv(r.random(), 0.5, 0.4 + 0.4 * r.random())
        look = (skin, hair, hsv(r.random(), 0.6, 0.8), ["short", "long", "spiky", "bun", "short", "long"][number % 6], "none")
    else:
        look = looks.get(("char", number), looks[("char", 1)])
    skin, hair, cloth, style, acc = look
    c = Canvas(w, h)
    cx = w / 2
    # a bust that ends inside the picture: portraits stand beside and over
    # each other, and a body cut by the picture's edge showed that edge
    c.rrect((cx - w * 0.42, h * 0.62, cx + w * 0.42, h * 0.975), w * 0.2, cloth, outline=OUTLINE, width=3,
            top=lighten(cloth, 0.2), bottom=darken(cloth, 0.3))
    if style == "long":
        c.rrect((cx - w * 0.3, h * 0.15, cx + w * 0.3, h * 0.7), 40, hair, outline=OUTLINE, width=3)
    c.rrect((cx - w * 0.08, h * 0.5, cx + w * 0.08, h * 0.66), 10, skin, outline=OUTLINE, width=2)
    c.ellipse((cx - w * 0.24, h * 0.15, cx + w * 0.24, h * 0.58), skin, outline=OUTLINE, width=3,
              top=lighten(skin, 0.1), bottom=darken(skin, 0.08))
    if style in ("short", "long", "bun", "crown"):
        c.ellipse((cx - w * 0.26, h * 0.11, cx + w * 0.26, h * 0.33), hair, outline=OUTLINE, width=3)
    if style == "bun":
        c.ellipse((cx - w * 0.1, h * 0.03, cx + w * 0.1, h * 0.16), hair, outline=OUTLINE, width=3)
    if style == "spiky":
        pts = []
        for i in range(9):
            x = cx - w * 0.28 + i * w * 0.07
            pts += [(x, h * 0.26), (x + w * 0.035, h * (0.05 if i % 2 else 0.1))]
        pts += [(cx + w * 0.28, h * 0.3), (cx - w * 0.28, h * 0.3)]
        c.poly(pts, hair, outline=OUTLINE, width=3)
    if style == "wisp":
        c.poly([(cx - w * 0.24, h * 0.3), (cx, h * 0.02), (cx + w * 0.24, h * 0.3)], hair, outline=OUTLINE, width=3)
    for ex in (cx - w * 0.09, cx + w * 0.09):
        c.ellipse((ex - w * 0.035, h * 0.34, ex + w * 0.035, h * 0.4), (40, 30, 40))
        c.ellipse((ex - w * 0.012, h * 0.345, ex + w * 0.008, h * 0.36), (255, 255, 255))
    c.line([(cx - w * 0.05, h * 0.48), (cx, h * 0.495), (cx + w * 0.05, h * 0.48)], 3, (120, 50, 50))
    if acc == "glasses":
        for ex in (cx - w * 0.09, cx + w * 0.09):
            c.ellipse((ex - w * 0.06, h * 0.32, ex + w * 0.06, h * 0.42), (200, 230, 255), outline=OUTLINE, width=2,
                      alpha=90)
    elif acc == "horns" or style == "crown":
        for sx in (-1, 1):
            c.poly([(cx + sx * w * 0.12, h * 0.16), (cx + sx * w * 0.3, h * 0.0), (cx + sx * w * 0.2, h * 0.2)],
                   (220, 210, 200), outline=OUTLINE, width=2)
        c.poly([(cx - w * 0.16, h * 0.15), (cx - w * 0.12, h * 0.05), (cx, h * 0.12), (cx + w * 0.12, h * 0.05),
                (cx + w * 0.16, h * 0.15)], (240, 200, 70), outline=OUTLINE, width=2)
    elif acc == "mask":
        c.rrect((cx - w * 0.2, h * 0.31, cx + w * 0.2, h * 0.42), 10, (30, 20, 40), alpha=200)
        for ex in (cx - w * 0.09, cx + w * 0.09):
            c.ellipse((ex - w * 0.03, h * 0.345, ex + w * 0.03, h * 0.385), (255, 80, 120))
    elif acc == "scarf":
        c.rrect((cx - w * 0.2, h * 0.58, cx + w * 0.2, h * 0.68), 12, (240, 200, 60), outline=OUTLINE, width=2)
    elif acc == "staff":
        c.line([(w * 0.86, h * 0.96), (w * 0.86, h * 0.2)], 10, (130, 90, 50), outline=OUTLINE, owidth=2)
        c.glow((w * 0.86, h * 0.18), 26, (160, 255, 160), 200)
    elif acc == "glow":
        c.glow((cx, h * 0.35), w * 0.45, (180, 240, 255), 90)
    return c.final()


def generic_icon(name, w=64, h=64):
    b = os.path.basename(name).lower()
    hue = (sum(b.encode()) % 89) / 89.0
    col = hsv(hue, 0.6, 0.9)
    c = Canvas(w, h)
    c.ellipse((2, 2, w - 2, h - 2), col, outline=OUTLINE, width=max(1.5, w * 0.04), top=lighten(col, 0.35),
              bottom=darken(col, 0.25))
    letter = os.path.splitext(b)[0].replace("icon_", "").replace("btn_", "")[:1].upper() or "?"
    c.text((w / 2, h / 2), letter, min(w, h) * 0.5, (255, 255, 255), outline=OUTLINE, owidth=max(1, w * 0.03))
    return c.final()


def empty_slot(w=130, h=250):
    """A free team or list place: a dark inset with a plus."""
    c = Canvas(w, h)
    c.rrect((2, 2, w - 2, h - 2), 14, (70, 66, 96), outline=(200, 190, 230), width=2, top=(60, 56, 84),
            bottom=(34, 30, 52), alpha=230)
    r = min(w, h) * 0.18
    from icons import draw_symbol
    draw_symbol(c, "plus", w / 2, h / 2, r, (190, 180, 220))
    return c.final()


def generic_sticker(name, w=96, h=96):
    """Any other picture: a rounded card in a colour taken from its name,
    dark enough that the game's white lettering reads on it."""
    b = os.path.basename(name).lower()
    hue = (sum(b.encode()) % 83) / 83.0
    col = hsv(hue, 0.45, 0.42)
    c = Canvas(w, h)
    c.rrect((1, 1, w - 1, h - 1), min(w, h) * 0.2, col, outline=OUTLINE, width=max(1, min(w, h) * 0.03),
            top=lighten(col, 0.3), bottom=darken(col, 0.2))
    return c.final()
