"""Small pictures: attack-type marks, tier stars, stage leaves, the 34
passive-skill icons, currency coins and gems, the pointing hand.

Each attack type keeps one colour and one symbol everywhere (type icons,
hp frames, slot badges): melee red claws, ranged blue arrow-shot, jump green
up-arrow over a spring, missile orange rocket.
"""
import math

from PIL import Image

from paint import Canvas, darken, hsv, lighten, mix, rng

OUTLINE = (30, 22, 36)
TYPE_COLOR = {0: (222, 64, 52), 1: (52, 132, 230), 2: (60, 178, 80), 3: (240, 146, 30)}


def type_symbol(c, attack, cx, cy, r, color=(255, 255, 255)):
    """Draws the attack type's symbol centred at (cx, cy) within radius r."""
    if attack == 0:  # three claw slashes
        for i in range(3):
            x = cx - r * 0.5 + i * r * 0.5
            c.line([(x - r * 0.25, cy - r * 0.7), (x + r * 0.05, cy), (x - r * 0.05, cy + r * 0.7)], r * 0.22, color)
    elif attack == 1:  # a shot with trailing lines
        c.ellipse((cx + r * 0.05, cy - r * 0.35, cx + r * 0.75, cy + r * 0.35), color)
        for i, dy in enumerate((-0.3, 0.0, 0.3)):
            c.line([(cx - r * 0.75, cy + dy * r), (cx - r * 0.05, cy + dy * r)], r * 0.16, color)
    elif attack == 2:  # up arrow over a spring
        c.poly([(cx, cy - r * 0.85), (cx + r * 0.55, cy - r * 0.2), (cx - r * 0.55, cy - r * 0.2)], color)
        c.line([(cx, cy - r * 0.3), (cx, cy + r * 0.05)], r * 0.25, color)
        c.line([(cx - r * 0.5, cy + r * 0.25), (cx + r * 0.5, cy + r * 0.42), (cx - r * 0.5, cy + r * 0.6),
                (cx + r * 0.5, cy + r * 0.78)], r * 0.14, color)
    else:  # rocket
        c.poly([(cx + r * 0.75, cy - r * 0.75), (cx + r * 0.3, cy + r * 0.05), (cx - r * 0.05, cy - r * 0.3)], color)
        c.line([(cx + r * 0.35, cy - r * 0.35), (cx - r * 0.45, cy + r * 0.45)], r * 0.34, color)
        c.poly([(cx - r * 0.45, cy + r * 0.05), (cx - r * 0.75, cy + r * 0.75), (cx - r * 0.05, cy + r * 0.45)], color)


def type_icon(attack, size=48):
    c = Canvas(size, size)
    col = TYPE_COLOR[attack]
    m = 1.5
    c.ellipse((m, m, size - m, size - m), col, outline=OUTLINE, width=size * 0.04, top=lighten(col, 0.35),
              bottom=darken(col, 0.25))
    type_symbol(c, attack, size / 2, size / 2, size * 0.36)
    return c.final()


def tier_row(tier, w=120, h=40):
    """Tier 1..5 as a row of five star places, `tier` of them lit."""
    c = Canvas(w, h)
    n = 5
    cell = w / n
    r = min(cell * 0.5, h * 0.48)
    for i in range(n):
        cx, cy = cell * (i + 0.5), h / 2
        pts = []
        for k in range(10):
            a = math.radians(-90 + k * 36)
            q = r if k % 2 == 0 else r * 0.45
            pts.append((cx + math.cos(a) * q, cy + math.sin(a) * q))
        lit = i < tier
        col = (255, 206, 60) if lit else (90, 86, 110)
        c.poly(pts, col, outline=OUTLINE, width=max(1, h * 0.05), top=lighten(col, 0.45 if lit else 0.1),
               bottom=darken(col, 0.15))
    return c.final()


def tier_icon(tier, size=48):
    """Tier 1..5: a star badge whose colour and points grow with the tier."""
    cols = [(150, 150, 160), (196, 128, 70), (200, 210, 220), (250, 206, 70), (210, 110, 255)]
    col = cols[max(1, min(5, tier)) - 1]
    c = Canvas(size, size)
    cx = cy = size / 2
    n = 5
    pts = []
    for i in range(n * 2):
        a = math.radians(-90 + i * 180 / n)
        rr = size * (0.47 if i % 2 == 0 else 0.24)
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    c.poly(pts, col, outline=OUTLINE, width=size * 0.04, top=lighten(col, 0.5), bottom=darken(col, 0.2))
    c.text((cx, cy + size * 0.03), str(tier), size * 0.36, (255, 255, 255), outline=OUTLINE, owidth=size * 0.04)
    return c.final()


def leaf_icon(n, size=48):
    """Stage leaves: n leaves (the code shows 3 - stage, so the base form has
    three small green leaves and the final form one golden one)."""
    c = Canvas(size, size)
    cols = {1: (250, 200, 60), 2: (150, 210, 90), 3: (90, 190, 90)}
    col = cols.get(n, (90, 190, 90))
    n = max(1, min(3, n))
    for i in range(n):
        a = math.radians(-90 + (i - (n - 1) / 2) * 40)
        cx, cy = size / 2, size * 0.85
        tip = (cx + math.cos(a) * size * 0.75, cy + math.sin(a) * size * 0.75)
        mid = ((cx + tip[0]) / 2, (cy + tip[1]) / 2)
        nx, ny = -math.sin(a) * size * 0.17, math.cos(a) * size * 0.17
        c.poly([(cx, cy), (mid[0] + nx, mid[1] + ny), tip, (mid[0] - nx, mid[1] - ny)], col, outline=OUTLINE,
               width=size * 0.03, top=lighten(col, 0.4), bottom=darken(col, 0.2))
        c.line([(cx, cy), tip], size * 0.025, darken(col, 0.4))
    return c.final()


# Passive skills 0..33: colour family and symbol.
PASSIVE_LOOK = [
    ("speed", 0.55), ("sword", 0.0), ("shield", 0.6), ("eye", 0.12), ("flame_x", 0.05), ("snow_x", 0.55),
    ("flag", 0.08), ("heart_ring", 0.33), ("drop", 0.8), ("bolt", 0.15), ("flame", 0.04), ("snow", 0.55),
    ("down", 0.75), ("heart_sword", 0.95), ("shield_heart", 0.4), ("heart_plus", 0.32), ("fist", 0.98),
    ("shield_star", 0.62), ("spikes", 0.3), ("shield_arrow", 0.58), ("paws", 0.1), ("leaf", 0.28),
    ("link", 0.9), ("star", 0.12), ("skull", 0.78), ("wind", 0.45), ("double", 0.5), ("crit", 0.02),
    ("anchor", 0.6), ("up", 0.1), ("arrows", 0.47), ("hammer", 0.07), ("clock", 0.7), ("spark", 0.14),
]


def passive_icon(number, size=64):
    """number is the passive (0..33); the file is skill<number+1>.png."""
    sym, hue = PASSIVE_LOOK[number]
    col = hsv(hue, 0.65, 0.85)
    c = Canvas(size, size)
    c.rrect((2, 2, size - 2, size - 2), size * 0.18, col, outline=OUTLINE, width=size * 0.035,
            top=lighten(col, 0.35), bottom=darken(col, 0.35))
    draw_symbol(c, sym, size / 2, size / 2, size * 0.36, (255, 255, 255))
    return c.final()


def draw_symbol(c, sym, cx, cy, r, w):
    o = OUTLINE
    lw = r * 0.18

    def star(x, y, rr, n=5, inner=0.45, col=w):
        pts = []
        for i in range(n * 2):
            a = math.radians(-90 + i * 180 / n)
            q = rr if i % 2 == 0 else rr * inner
            pts.append((x + math.cos(a) * q, y + math.sin(a) * q))
        c.poly(pts, col, outline=o, width=r * 0.06)

    def heart(x, y, rr, col=(255, 90, 110)):
        c.ellipse((x - rr, y - rr * 0.8, x, y + rr * 0.1), col)
        c.ellipse((x, y - rr * 0.8, x + rr, y + rr * 0.1), col)
        c.poly([(x - rr * 0.97, y - rr * 0.25), (x + rr * 0.97, y - rr * 0.25), (x, y + rr)], col)

    def shield(x, y, rr, col=w):
        c.poly([(x - rr * 0.8, y - rr * 0.8), (x + rr * 0.8, y - rr * 0.8), (x + rr * 0.75, y + rr * 0.1),
                (x, y + rr), (x - rr * 0.75, y + rr * 0.1)], col, outline=o, width=r * 0.06)

    def flame(x, y, rr, col=(255, 170, 50)):
        c.poly([(x, y - rr), (x + rr * 0.65, y), (x + rr * 0.45, y + rr * 0.7), (x, y + rr * 0.85),
                (x - rr * 0.5, y + rr * 0.7), (x - rr * 0.65, y + rr * 0.1), (x - rr * 0.2, y - rr * 0.2)], col,
               outline=o, width=r * 0.06)
        c.ellipse((x - rr * 0.25, y + rr * 0.2, x + rr * 0.25, y + rr * 0.75), (255, 240, 140))

    def snow(x, y, rr, col=w):
        for k in range(3):
            a = math.radians(k * 60)
            c.line([(x - math.cos(a) * rr, y - math.sin(a) * rr), (x + math.cos(a) * rr, y + math.sin(a) * rr)],
                   lw, col, outline=o, owidth=r * 0.04)

    def cross(x, y, rr):
        c.line([(x - rr, y - rr), (x + rr, y + rr)], lw, (255, 60, 60), outline=o, owidth=r * 0.04)

    def arrow_up(x, y, rr, col=w):
        c.poly([(x, y - rr), (x + rr * 0.7, y - rr * 0.1), (x + rr * 0.3, y - rr * 0.1), (x + rr * 0.3, y + rr),
                (x - rr * 0.3, y + rr), (x - rr * 0.3, y - rr * 0.1), (x - rr * 0.7, y - rr * 0.1)], col, outline=o,
               width=r * 0.06)

    def sword(x, y, rr, col=w):
        c.poly([(x + rr * 0.8, y - rr * 0.8), (x + rr * 0.55, y - rr * 0.25), (x - rr * 0.35, y + rr * 0.55),
                (x - rr * 0.55, y + rr * 0.35), (x + rr * 0.25, y - rr * 0.55)], col, outline=o, width=r * 0.06)
        c.line([(x - rr * 0.55, y + rr * 0.05), (x - rr * 0.05, y + rr * 0.6)], lw, (240, 200, 70))
        c.line([(x - rr * 0.45, y + rr * 0.45), (x - rr * 0.8, y + rr * 0.8)], lw, (140, 90, 50))

    if sym == "speed":
        for i in range(3):
            c.line([(cx - r + i * r * 0.3, cy - r * 0.5 + i * r * 0.5), (cx + r * 0.2 + i * r * 0.3, cy - r * 0.5 + i * r * 0.5)],
                   lw, w)
        c.poly([(cx + r * 0.4, cy - r * 0.8), (cx + r, cy), (cx + r * 0.4, cy + r * 0.8)], w, outline=o, width=r * 0.05)
    elif sym == "sword":
        sword(cx, cy, r)
    elif sym == "shield":
        shield(cx, cy, r)
    elif sym == "eye":
        c.ellipse((cx - r, cy - r * 0.55, cx + r, cy + r * 0.55), w, outline=o, width=r * 0.06)
        c.ellipse((cx - r * 0.4, cy - r * 0.4, cx + r * 0.4, cy + r * 0.4), (60, 120, 200))
        c.ellipse((cx - r * 0.15, cy - r * 0.15, cx + r * 0.15, cy + r * 0.15), o)
    elif sym == "flame_x":
        shield(cx, cy, r, (220, 220, 230))
        flame(cx, cy, r * 0.55)
    elif sym == "snow_x":
        shield(cx, cy, r, (220, 220, 230))
        snow(cx, cy, r * 0.5, (90, 170, 240))
    elif sym == "flag":
        c.line([(cx - r * 0.6, cy + r), (cx - r * 0.6, cy - r)], lw, (140, 90, 50))
        c.poly([(cx - r * 0.5, cy - r), (cx + r, cy - r * 0.6), (cx - r * 0.5, cy - r * 0.1)], w, outline=o, width=r * 0.05)
    elif sym == "heart_ring":
        c.ellipse((cx - r, cy - r, cx + r, cy + r), (255, 255, 255), outline=o, width=r * 0.05)
        c.ellipse((cx - r * 0.8, cy - r * 0.8, cx + r * 0.8, cy + r * 0.8), (120, 210, 120))
        heart(cx, cy, r * 0.55)
    elif sym == "drop":
        c.poly([(cx, cy - r), (cx + r * 0.7, cy + r * 0.2), (cx, cy + r), (cx - r * 0.7, cy + r * 0.2)], (170, 90, 230),
               outline=o, width=r * 0.06)
        c.ellipse((cx - r * 0.7, cy - r * 0.3, cx + r * 0.7, cy + r), (170, 90, 230))
        c.ellipse((cx - r * 0.4, cy + r * 0.05, cx - r * 0.1, cy + r * 0.35), (230, 200, 255))
    elif sym == "bolt":
        c.poly([(cx + r * 0.2, cy - r), (cx - r * 0.6, cy + r * 0.1), (cx, cy + r * 0.1), (cx - r * 0.2, cy + r),
                (cx + r * 0.6, cy - r * 0.15), (cx, cy - r * 0.15)], (255, 230, 60), outline=o, width=r * 0.06)
    elif sym == "flame":
        flame(cx, cy, r)
    elif sym == "snow":
        snow(cx, cy, r)
    elif sym == "down":
        sword(cx, cy - r * 0.1, r * 0.8)
        c.poly([(cx + r * 0.2, cy + r * 0.2), (cx + r, cy + r * 0.2), (cx + r * 0.6, cy + r)], (255, 80, 80), outline=o,
               width=r * 0.05)
    elif sym == "heart_sword":
        heart(cx, cy, r * 0.8)
        sword(cx, cy, r * 0.7)
    elif sym == "shield_heart":
        shield(cx, cy, r)
        heart(cx, cy - r * 0.05, r * 0.45)
    elif sym == "heart_plus":
        heart(cx, cy, r * 0.9)
        c.line([(cx - r * 0.35, cy - r * 0.2), (cx + r * 0.35, cy - r * 0.2)], lw, w)
        c.line([(cx, cy - r * 0.55), (cx, cy + r * 0.15)], lw, w)
    elif sym == "fist":
        c.rrect((cx - r * 0.7, cy - r * 0.6, cx + r * 0.7, cy + r * 0.7), r * 0.3, (250, 200, 160), outline=o,
                width=r * 0.06)
        for i in range(3):
            c.line([(cx - r * 0.35 + i * r * 0.35, cy - r * 0.55), (cx - r * 0.35 + i * r * 0.35, cy - r * 0.1)],
                   r * 0.06, o)
        for i in range(3):
            a = math.radians(-150 + i * 60)
            c.line([(cx + math.cos(a) * r * 0.85, cy + math.sin(a) * r * 0.85),
                    (cx + math.cos(a) * r * 1.1, cy + math.sin(a) * r * 1.1)], r * 0.1, (255, 80, 60))
    elif sym == "shield_star":
        shield(cx, cy, r)
        star(cx, cy - r * 0.05, r * 0.5, col=(255, 210, 60))
    elif sym == "spikes":
        for i in range(4):
            x = cx - r * 0.75 + i * r * 0.5
            c.poly([(x - r * 0.25, cy + r * 0.7), (x + r * 0.25, cy + r * 0.7), (x, cy - r * 0.8)], w, outline=o,
                   width=r * 0.05)
    elif sym == "shield_arrow":
        shield(cx, cy, r)
        c.line([(cx - r * 0.6, cy + r * 0.4), (cx + r * 0.3, cy - r * 0.4)], r * 0.12, (220, 60, 60))
        c.line([(cx - r * 0.5, cy - r * 0.5), (cx + r * 0.5, cy + r * 0.5)], r * 0.1, (60, 60, 60))
    elif sym == "paws":
        for (x, y) in ((cx - r * 0.45, cy - r * 0.35), (cx + r * 0.45, cy + r * 0.25)):
            c.ellipse((x - r * 0.32, y - r * 0.2, x + r * 0.32, y + r * 0.35), w)
            for k in range(3):
                c.ellipse((x - r * 0.35 + k * r * 0.3, y - r * 0.5, x - r * 0.15 + k * r * 0.3, y - r * 0.25), w)
    elif sym == "leaf":
        c.poly([(cx - r * 0.8, cy + r * 0.8), (cx - r * 0.3, cy - r * 0.5), (cx + r * 0.9, cy - r * 0.9),
                (cx + r * 0.4, cy + r * 0.3)], (130, 220, 90), outline=o, width=r * 0.06)
        c.line([(cx - r * 0.8, cy + r * 0.8), (cx + r * 0.5, cy - r * 0.5)], r * 0.08, (60, 120, 40))
    elif sym == "link":
        c.ellipse((cx - r, cy - r * 0.45, cx + r * 0.1, cy + r * 0.45), w, outline=o, width=r * 0.05)
        c.ellipse((cx - r * 0.8, cy - r * 0.25, cx - r * 0.1, cy + r * 0.25), hsv(0.9, 0.65, 0.85))
        c.ellipse((cx - r * 0.1, cy - r * 0.45, cx + r, cy + r * 0.45), w, outline=o, width=r * 0.05)
        c.ellipse((cx + r * 0.1, cy - r * 0.25, cx + r * 0.8, cy + r * 0.25), hsv(0.9, 0.65, 0.85))
    elif sym == "star":
        star(cx, cy, r, col=(255, 220, 70))
    elif sym == "skull":
        c.ellipse((cx - r * 0.8, cy - r * 0.85, cx + r * 0.8, cy + r * 0.55), w, outline=o, width=r * 0.06)
        c.rrect((cx - r * 0.45, cy + r * 0.2, cx + r * 0.45, cy + r * 0.85), r * 0.15, w)
        for x in (cx - r * 0.35, cx + r * 0.35):
            c.ellipse((x - r * 0.22, cy - r * 0.35, x + r * 0.22, cy + r * 0.05), o)
    elif sym == "wind":
        for i in range(3):
            y = cy - r * 0.55 + i * r * 0.55
            c.line([(cx - r, y), (cx + r * 0.4, y), (cx + r * 0.7, y - r * 0.3)], lw, w)
    elif sym == "double":
        arrow_up(cx - r * 0.4, cy + r * 0.1, r * 0.7)
        arrow_up(cx + r * 0.4, cy - r * 0.1, r * 0.7)
    elif sym == "crit":
        star(cx, cy, r, n=8, inner=0.4, col=(255, 90, 60))
        c.text((cx, cy), "!", r * 1.1, w, outline=o, owidth=r * 0.06)
    elif sym == "anchor":
        c.line([(cx, cy - r * 0.8), (cx, cy + r * 0.8)], lw, w)
        c.line([(cx - r * 0.8, cy + r * 0.2), (cx - r * 0.5, cy + r * 0.75), (cx, cy + r * 0.9),
                (cx + r * 0.5, cy + r * 0.75), (cx + r * 0.8, cy + r * 0.2)], lw, w)
        c.ellipse((cx - r * 0.28, cy - r, cx + r * 0.28, cy - r * 0.45), w)
        c.line([(cx - r * 0.45, cy - r * 0.25), (cx + r * 0.45, cy - r * 0.25)], lw, w)
    elif sym == "up":
        arrow_up(cx, cy, r, (255, 220, 70))
    elif sym == "arrows":
        for dy in (-0.45, 0.35):
            c.poly([(cx - r, cy + r * dy - r * 0.2), (cx + r * 0.3, cy + r * dy - r * 0.2), (cx + r * 0.3, cy + r * dy - r * 0.45),
                    (cx + r, cy + r * dy), (cx + r * 0.3, cy + r * dy + r * 0.45), (cx + r * 0.3, cy + r * dy + r * 0.2),
                    (cx - r, cy + r * dy + r * 0.2)], w, outline=o, width=r * 0.05)
    elif sym == "hammer":
        c.line([(cx - r * 0.7, cy + r * 0.8), (cx + r * 0.3, cy - r * 0.2)], lw * 1.2, (150, 100, 60), outline=o,
               owidth=r * 0.04)
        c.poly([(cx - r * 0.1, cy - r * 0.9), (cx + r * 0.95, cy + r * 0.15), (cx + r * 0.55, cy + r * 0.55),
                (cx - r * 0.5, cy - r * 0.5)], (200, 200, 210), outline=o, width=r * 0.06)
    elif sym == "clock":
        c.ellipse((cx - r, cy - r, cx + r, cy + r), w, outline=o, width=r * 0.06)
        c.line([(cx, cy), (cx, cy - r * 0.7)], r * 0.12, o)
        c.line([(cx, cy), (cx + r * 0.5, cy + r * 0.2)], r * 0.12, o)
    elif sym == "spark":
        star(cx, cy, r, n=4, inner=0.3, col=(255, 255, 160))
        star(cx + r * 0.6, cy - r * 0.6, r * 0.35, n=4, inner=0.3, col=(255, 255, 220))
    elif sym == "gear":
        pts = []
        for i in range(16):
            a = math.radians(i * 22.5)
            q = r if (i // 1) % 2 == 0 else r * 0.78
            pts.append((cx + math.cos(a) * q, cy + math.sin(a) * q))
        c.poly(pts, w, outline=o, width=r * 0.06)
        c.ellipse((cx - r * 0.32, cy - r * 0.32, cx + r * 0.32, cy + r * 0.32), (120, 120, 130))
    elif sym == "book":
        c.poly([(cx - r, cy - r * 0.7), (cx, cy - r * 0.5), (cx, cy + r * 0.8), (cx - r, cy + r * 0.6)], w, outline=o,
               width=r * 0.06)
        c.poly([(cx + r, cy - r * 0.7), (cx, cy - r * 0.5), (cx, cy + r * 0.8), (cx + r, cy + r * 0.6)],
               (235, 235, 225), outline=o, width=r * 0.06)
        for k in range(3):
            y = cy - r * 0.25 + k * r * 0.3
            c.line([(cx - r * 0.8, y), (cx - r * 0.2, y + r * 0.1)], r * 0.06, (150, 150, 160))
    elif sym == "bag":
        c.rrect((cx - r * 0.8, cy - r * 0.4, cx + r * 0.8, cy + r * 0.9), r * 0.2, (240, 200, 90), outline=o,
                width=r * 0.06)
        c.line([(cx - r * 0.4, cy - r * 0.4), (cx - r * 0.3, cy - r * 0.9), (cx + r * 0.3, cy - r * 0.9),
                (cx + r * 0.4, cy - r * 0.4)], r * 0.12, o)
        c.text((cx, cy + r * 0.25), "G", r * 0.8, (150, 100, 30))
    elif sym == "pause":
        for x in (cx - r * 0.35, cx + r * 0.35):
            c.rrect((x - r * 0.2, cy - r * 0.7, x + r * 0.2, cy + r * 0.7), r * 0.08, w, outline=o, width=r * 0.05)
    elif sym in ("left", "right", "back"):
        sgn = 1 if sym == "right" else -1
        c.poly([(cx + sgn * r * 0.8, cy), (cx - sgn * r * 0.2, cy - r * 0.8), (cx - sgn * r * 0.2, cy - r * 0.35),
                (cx - sgn * r * 0.8, cy - r * 0.35), (cx - sgn * r * 0.8, cy + r * 0.35), (cx - sgn * r * 0.2, cy + r * 0.35),
                (cx - sgn * r * 0.2, cy + r * 0.8)], w, outline=o, width=r * 0.06)
    elif sym == "plus":
        c.line([(cx - r * 0.7, cy), (cx + r * 0.7, cy)], r * 0.35, w, outline=o, owidth=r * 0.05)
        c.line([(cx, cy - r * 0.7), (cx, cy + r * 0.7)], r * 0.35, w, outline=o, owidth=r * 0.05)
    elif sym == "question":
        c.text((cx, cy), "?", r * 1.8, w, outline=o, owidth=r * 0.08)
    elif sym == "trophy":
        c.poly([(cx - r * 0.7, cy - r * 0.8), (cx + r * 0.7, cy - r * 0.8), (cx + r * 0.5, cy), (cx + r * 0.15, cy + r * 0.25),
                (cx + r * 0.15, cy + r * 0.55), (cx + r * 0.5, cy + r * 0.8), (cx - r * 0.5, cy + r * 0.8),
                (cx - r * 0.15, cy + r * 0.55), (cx - r * 0.15, cy + r * 0.25), (cx - r * 0.5, cy)], (255, 210, 60),
               outline=o, width=r * 0.06)
    elif sym == "swords":
        sword(cx - r * 0.15, cy, r)
        c.poly([(cx - r * 0.8, cy - r * 0.8), (cx - r * 0.55, cy - r * 0.25), (cx + r * 0.35, cy + r * 0.55),
                (cx + r * 0.55, cy + r * 0.35), (cx - r * 0.25, cy - r * 0.55)], w, outline=o, width=r * 0.06)
    elif sym == "check":
        c.line([(cx - r * 0.7, cy), (cx - r * 0.2, cy + r * 0.55), (cx + r * 0.75, cy - r * 0.6)], r * 0.3, w, outline=o,
               owidth=r * 0.05)
    elif sym == "note":
        c.ellipse((cx - r * 0.7, cy + r * 0.3, cx - r * 0.1, cy + r * 0.8), w, outline=o, width=r * 0.05)
        c.line([(cx - r * 0.15, cy + r * 0.55), (cx - r * 0.15, cy - r * 0.8), (cx + r * 0.6, cy - r * 0.5)], r * 0.14, w)
    elif sym == "share":
        for (x, y) in ((cx - r * 0.6, cy), (cx + r * 0.5, cy - r * 0.55), (cx + r * 0.5, cy + r * 0.55)):
            c.ellipse((x - r * 0.25, y - r * 0.25, x + r * 0.25, y + r * 0.25), w, outline=o, width=r * 0.05)
        c.line([(cx + r * 0.5, cy - r * 0.55), (cx - r * 0.6, cy), (cx + r * 0.5, cy + r * 0.55)], r * 0.1, w)
    else:
        star(cx, cy, r)


def lock_icon(size=64):
    c = Canvas(size, size)
    col = (90, 94, 110)
    c.rrect((2, 2, size - 2, size - 2), size * 0.18, col, outline=OUTLINE, width=size * 0.035,
            top=lighten(col, 0.2), bottom=darken(col, 0.3))
    r = size * 0.22
    cx, cy = size / 2, size * 0.55
    c.line([(cx - r * 0.7, cy - r * 0.2), (cx - r * 0.7, cy - r * 1.1), (cx, cy - r * 1.6), (cx + r * 0.7, cy - r * 1.1),
            (cx + r * 0.7, cy - r * 0.2)], r * 0.35, (200, 200, 210))
    c.rrect((cx - r * 1.1, cy - r * 0.4, cx + r * 1.1, cy + r * 1.2), r * 0.25, (240, 200, 70), outline=OUTLINE,
            width=size * 0.03)
    c.ellipse((cx - r * 0.22, cy + r * 0.05, cx + r * 0.22, cy + r * 0.5), OUTLINE)
    return c.final()


def coin_icon(kind, size=48):
    """gold: a gold coin; cash: a blue gem; other names: a silver coin."""
    c = Canvas(size, size)
    if kind == "cash":
        col = (70, 190, 255)
        pts = [(size * 0.5, size * 0.06), (size * 0.92, size * 0.38), (size * 0.5, size * 0.95), (size * 0.08, size * 0.38)]
        c.poly(pts, col, outline=OUTLINE, width=size * 0.04, top=lighten(col, 0.5), bottom=darken(col, 0.25))
        c.poly([(size * 0.5, size * 0.06), (size * 0.68, size * 0.38), (size * 0.5, size * 0.95), (size * 0.32, size * 0.38)],
               lighten(col, 0.3))
        c.line([(size * 0.1, size * 0.38), (size * 0.9, size * 0.38)], size * 0.03, darken(col, 0.3))
    else:
        col = (250, 200, 50) if kind == "gold" else (200, 206, 216)
        c.ellipse((2, 2, size - 2, size - 2), darken(col, 0.25), outline=OUTLINE, width=size * 0.04)
        c.ellipse((size * 0.14, size * 0.12, size * 0.86, size * 0.84), col, top=lighten(col, 0.5), bottom=col)
        c.text((size / 2, size * 0.48), "G" if kind == "gold" else "S", size * 0.42, darken(col, 0.45))
    return c.final()


def check_icon(size=40):
    """A switch that is on: a green disc with a white tick."""
    c = Canvas(size, size)
    col = (80, 200, 100)
    c.ellipse((2, 2, size - 2, size - 2), col, outline=OUTLINE, width=size * 0.05, top=lighten(col, 0.4),
              bottom=darken(col, 0.2))
    draw_symbol(c, "check", size / 2, size / 2, size * 0.34, (255, 255, 255))
    return c.final()


def badge_icon(size=40):
    """A red notice dot with "!" (something new to look at)."""
    c = Canvas(size, size)
    c.ellipse((2, 2, size - 2, size - 2), (235, 60, 50), outline=(255, 255, 255), width=size * 0.06,
              top=(255, 110, 90), bottom=(200, 40, 40))
    c.text((size / 2, size / 2), "!", size * 0.6, (255, 255, 255), outline=(120, 20, 20), owidth=size * 0.03)
    return c.final()


def hand_icon(size=96, up=True):
    """The guided start's pointing hand: an index finger straight up with its
    tip at the top centre (the screens rest the tip beside what they point
    at), the other fingers curled over the palm, the thumb along its side
    and a sleeve cuff. up=False mirrors it top to bottom: the tip at the
    bottom centre."""
    c = Canvas(size, size)
    skin = (255, 222, 190)
    k = size / 96
    w = 2.2 * k
    # the thumb along the palm's left side, then the palm
    c.rrect((22 * k, 46 * k, 40 * k, 70 * k), 8 * k, skin, outline=OUTLINE, width=w)
    c.rrect((30 * k, 40 * k, 70 * k, 82 * k), 12 * k, skin, outline=OUTLINE, width=w, top=lighten(skin, 0.25),
            bottom=darken(skin, 0.08))
    # three curled fingers: knuckles across the palm's right, each outlined
    for i in range(3):
        y = (46 + i * 11) * k
        c.rrect((52 * k, y, 74 * k, y + 11 * k), 5 * k, skin, outline=OUTLINE, width=1.8 * k)
    # the index finger, from the palm up to the tip at the top centre
    c.rrect((40 * k, 4 * k, 56 * k, 52 * k), 8 * k, skin, outline=OUTLINE, width=w, top=lighten(skin, 0.3),
            bottom=skin)
    c.rrect((40 * k + w, 40 * k, 56 * k - w, 54 * k), 4 * k, skin)
    c.ellipse((43 * k, 7 * k, 53 * k, 16 * k), (255, 240, 235))  # the nail
    # the cuff
    c.rrect((28 * k, 80 * k, 72 * k, 92 * k), 4 * k, (60, 130, 220), outline=OUTLINE, width=2 * k)
    img = c.final()
    if not up:
        from PIL import Image
        img = img.transpose(Image.FLIP_TOP_BOTTOM)
    return img
