"""The 99 monsters: four battle poses ("char%d_1".."_4", 200 x 200) and the
collection-slot picture ("char%dslot", 100 x 100) of every kind.

A family (three kinds) shares one body plan and one palette; each stage is
bigger and carries more: markings from the first evolution, horns, armour
and an aura at the final form. The attack type shows in the figure:
melee monsters bare claws and fangs, ranged ones hold a glowing shot in
front of the mouth, jumpers hover over their shadow on strong feet, and
missile monsters carry a launcher on the back.

Poses: 1 idle, 2 ready / on the move (leaning in), 3 the strike (slash,
shot, leap or launch), 4 hit (thrown back, eyes shut). Figures face right;
the battle mirrors them for the right-hand side.
"""
import math
import os
import sys

from PIL import Image, ImageChops, ImageFilter

from paint import Canvas, SS, darken, hsv, lighten, mix, rgb, rng, grow

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "content"))
import units  # noqa: E402  (the families table: theme, attack and bullet type)

MELEE, RANGE, JUMP, MISSILE = 0, 1, 2, 3
OUTLINE = (34, 24, 40)

BULLET_COLOR = {0: (255, 128, 40), 1: (120, 220, 255), 2: (190, 170, 130), 3: (150, 255, 200),
                4: (240, 240, 245), 5: (150, 110, 80)}

# Element group -> (body hue, saturation, value) and accent colour.
GROUPS = [
    ((0.03, 0.80, 0.92), (255, 200, 60)),    # embers
    ((0.55, 0.65, 0.85), (150, 240, 255)),   # tide
    ((0.08, 0.35, 0.62), (120, 230, 200)),   # stone
    ((0.38, 0.40, 0.88), (255, 255, 255)),   # wind
    ((0.28, 0.70, 0.70), (255, 150, 200)),   # forest
    ((0.56, 0.22, 0.97), (120, 200, 255)),   # frost
    ((0.60, 0.12, 0.68), (255, 220, 40)),    # machines
    ((0.11, 0.50, 0.88), (240, 90, 60)),     # desert
    ((0.76, 0.50, 0.45), (200, 120, 255)),   # shadow
    ((0.14, 0.45, 1.00), (255, 255, 200)),   # light
    ((0.98, 0.75, 0.70), (255, 210, 80)),    # dragons
]

PLANS = {
    "ember fox": ("quad", {"ears": "pointy", "tail": "flame", "snout": 1.0, "crest": "flame"}),
    "cinder moth": ("flyer", {"wings": "moth", "antenna": "feather"}),
    "magma turtle": ("shell", {"kind": "turtle", "vents": True}),
    "river otter": ("quad", {"ears": "round", "tail": "flat", "snout": 0.7, "long": 1.2, "bulk": 0.85, "crest": "fin", "legs": 0.6}),
    "frost fin": ("fish", {}),
    "cannon crab": ("shell", {"kind": "crab"}),
    "pebble golem": ("golem", {}),
    "shard armadillo": ("quad", {"ears": "small", "tail": "thin", "bands": True, "crystals": True, "snout": 0.9, "legs": 0.65, "head": 0.85}),
    "boulder ram": ("quad", {"ears": "small", "tail": "stub", "curl_horns": True, "snout": 0.7, "wool": True, "bulk": 1.15, "legs": 0.85}),
    "gust sparrow": ("bird", {"kind": "sparrow"}),
    "zephyr hare": ("quad", {"ears": "long", "tail": "puff", "snout": 0.5, "long": 0.85, "bulk": 1.1, "crest": "feather", "head": 1.1}),
    "storm kite": ("bird", {"kind": "kite"}),
    "sprout": ("plant", {"kind": "sprout"}),
    "quill porcupine": ("quad", {"ears": "small", "tail": "stub", "quills": True, "snout": 0.9, "legs": 0.6}),
    "moss boar": ("quad", {"ears": "pointy", "tail": "thin", "tusks": True, "snout": 1.0, "moss": True, "bulk": 1.2, "legs": 0.8}),
    "snow pup": ("quad", {"ears": "round", "tail": "puff", "snout": 0.8, "fluff": True, "bulk": 1.1, "crest": "ice", "head": 1.15, "legs": 0.8}),
    "icicle eel": ("serpent", {"fins": True}),
    "glacier owl": ("bird", {"kind": "owl"}),
    "bolt bug": ("flyer", {"wings": "beetle", "antenna": "bolt"}),
    "gear hound": ("quad", {"ears": "pointy", "tail": "thin", "mech": True, "snout": 1.0, "crest": "antenna", "legs": 1.25, "bulk": 0.85}),
    "rocket toad": ("toad", {}),
    "dune scarab": ("flyer", {"wings": "scarab", "antenna": "horn"}),
    "sand viper": ("serpent", {"hood": True}),
    "cactus": ("plant", {"kind": "cactus"}),
    "gloom cat": ("quad", {"ears": "cat", "tail": "long", "snout": 0.5, "long": 1.1, "bulk": 0.8, "crest": "wisp", "legs": 1.1}),
    "wisp": ("ghost", {}),
    "night spider": ("spider", {}),
    "lumi fly": ("flyer", {"wings": "fly", "antenna": "glow"}),
    "halo deer": ("quad", {"ears": "pointy", "tail": "puff", "antlers": True, "snout": 0.9, "long": 1.05, "legs": 1.4, "bulk": 0.85}),
    "sun flare": ("orb", {}),
    "wyrmling": ("quad", {"ears": "none", "tail": "dragon", "dragon": True, "snout": 1.1}),
    "volt serpent": ("serpent", {"fins": True, "whiskers": True}),
    "titan tortoise": ("shell", {"kind": "tortoise"}),
}

STAGE_SCALE = (0.62, 0.78, 0.94)


class Style:
    def __init__(self, family):
        row = units.FAMILIES[family]
        self.family = family
        self.theme, self.attack, self.bullet = row[0], row[1], row[2]
        self.plan, self.opts = PLANS[self.theme]
        group = family // 3
        (h, s, v), accent = GROUPS[group]
        shift = (family % 3 - 1) * 0.045
        r = rng("palette", family)
        self.body = hsv(h + shift, s * (0.9 + 0.2 * r.random()), v * (0.92 + 0.08 * r.random()))
        self.belly = lighten(hsv(h + shift + 0.03, s * 0.45, v), 0.45)
        self.dark = darken(self.body, 0.35)
        self.accent = accent
        self.shot = BULLET_COLOR[self.bullet]
        self.eye = (255, 250, 235) if group != 8 else (255, 240, 120)
        self.pupil = (30, 20, 35)


# --------------------------------------------------------------------------
# Figure drawing. Every plan draws in "design pixels" for the final stage:
# the figure stands on (0, 0) (centre of the feet), x grows forward (right),
# y grows down, the body is about 150 wide. F maps a design point to the
# canvas and K scales a length.
# --------------------------------------------------------------------------

class Figure:
    def __init__(self, canvas, style, stage, pose, ox, oy, scale):
        self.c = canvas
        self.st = style
        self.stage = stage
        self.pose = pose
        self.ox, self.oy, self.k = ox, oy, scale
        self.anchor = {}
        self.body_masks = []

    def glow(self, center, radius, color, strength=200, front=False):
        """Soft light, kept off the figure so the outline does not ring it."""
        (self.front if front else self.back).glow(center, radius, color, strength)

    def F(self, x, y):
        return (self.ox + x * self.k, self.oy + y * self.k)

    def K(self, v):
        return v * self.k

    def box(self, cx, cy, rx, ry):
        x0, y0 = self.F(cx - rx, cy - ry)
        x1, y1 = self.F(cx + rx, cy + ry)
        return (x0, y0, x1, y1)

    def pts(self, seq):
        return [self.F(x, y) for x, y in seq]

    # shapes with the figure's shading -----------------------------------
    def blob(self, cx, cy, rx, ry, color=None, light=0.25, shade=0.25, outline=True, track=True):
        color = color or self.st.body
        m = self.c.ellipse(self.box(cx, cy, rx, ry), color, outline=OUTLINE if outline else None,
                           width=self.K(2.4), top=lighten(color, light), bottom=darken(color, shade))
        if track:
            self.body_masks.append(m)
        return m

    def shape(self, seq, color=None, light=0.2, shade=0.25, outline=True, track=True):
        color = color or self.st.body
        m = self.c.poly(self.pts(seq), color, outline=OUTLINE if outline else None, width=self.K(2.4),
                        top=lighten(color, light), bottom=darken(color, shade))
        if track:
            self.body_masks.append(m)
        return m

    def limb(self, seq, width, color=None, outline=True):
        color = color or self.st.dark
        return self.c.line(self.pts(seq), self.K(width), color, outline=OUTLINE if outline else None,
                           owidth=self.K(2.2))

    def markings(self, m, kind):
        """Stripes or spots of the accent colour inside mask m (stage >= 1)."""
        if self.stage < 1 or m is None:
            return
        bbox = m.getbbox()
        if not bbox:
            return
        x0, y0, x1, y1 = [v / SS for v in bbox]
        r = rng("marks", self.st.family)
        spots = self.c.mask()
        from PIL import ImageDraw
        d = ImageDraw.Draw(spots)
        color = mix(self.st.dark, self.st.accent, 0.35 if self.stage == 1 else 0.6)
        if kind == "stripes":
            n = 3 + self.stage
            for i in range(n):
                x = x0 + (x1 - x0) * (0.25 + 0.5 * i / max(1, n - 1))
                w = (x1 - x0) * 0.05
                d.polygon([((x - w) * SS, y0 * SS), ((x + w) * SS, y0 * SS),
                           ((x + w * 0.3) * SS, (y0 + (y1 - y0) * 0.55) * SS)], fill=255)
        else:
            n = 3 + 2 * self.stage
            for i in range(n):
                cx = x0 + (x1 - x0) * (0.2 + 0.6 * r.random())
                cy = y0 + (y1 - y0) * (0.15 + 0.4 * r.random())
                rr = (x1 - x0) * (0.04 + 0.03 * r.random())
                d.ellipse([(cx - rr) * SS, (cy - rr) * SS, (cx + rr) * SS, (cy + rr) * SS], fill=255)
        self.c.fill(ImageChops.multiply(spots, m), color)

    # faces ---------------------------------------------------------------
    def eye(self, x, y, r):
        c, st = self.c, self.st
        if self.pose == 4:
            # squeezed shut: a ">" mark
            w = self.K(r * 0.9)
            X, Y = self.F(x, y)
            c.line([(X - w, Y - w * 0.7), (X + w * 0.5, Y), (X - w, Y + w * 0.7)], self.K(2.6), OUTLINE)
            return
        c.ellipse(self.box(x, y, r, r * 1.1), st.eye, outline=OUTLINE, width=self.K(2))
        look = 0.35 if self.pose == 1 else 0.5
        pr = r * (0.62 if self.pose == 1 else 0.5)
        c.ellipse(self.box(x + r * look, y + r * 0.05, pr, pr * 1.15), st.pupil)
        c.ellipse(self.box(x + r * look - pr * 0.35, y - pr * 0.45, pr * 0.35, pr * 0.35), (255, 255, 255))
        if self.stage >= 1 or self.pose in (2, 3) or st.attack == MELEE:
            # a brow: fiercer with the stage and when attacking
            tilt = 0.25 + 0.2 * self.stage + (0.3 if self.pose in (2, 3) else 0)
            X0, Y0 = self.F(x - r * 1.1, y - r * (1.15 + tilt * 0.4))
            X1, Y1 = self.F(x + r * 1.1, y - r * (1.15 - tilt * 0.6))
            c.line([(X0, Y0), (X1, Y1)], self.K(2.8), OUTLINE)

    def mouth(self, x, y, w):
        c = self.c
        open_ = self.pose in (2, 3)
        if open_ or self.st.attack == MELEE:
            h = w * (0.7 if self.pose == 3 else 0.45 if open_ else 0.25)
            c.poly(self.pts([(x - w, y - h * 0.2), (x + w * 0.3, y - h * 0.3), (x + w * 0.2, y + h)]),
                   (120, 30, 40), outline=OUTLINE, width=self.K(1.8))
            if self.st.attack == MELEE:
                for fx in (x - w * 0.55, x - w * 0.05):
                    c.poly(self.pts([(fx - w * 0.18, y - h * 0.25), (fx + w * 0.18, y - h * 0.27),
                                     (fx, y + h * 0.45 + w * 0.1 * self.stage)]), (255, 255, 250))
        else:
            c.line(self.pts([(x - w, y), (x - w * 0.3, y + w * 0.25), (x + w * 0.2, y)]), self.K(2.2), OUTLINE)

    def claws(self, x, y, size):
        n = 3
        for i in range(n):
            cx = x + (i - 1) * size * 0.55
            self.c.poly(self.pts([(cx - size * 0.22, y - size * 0.1), (cx + size * 0.22, y - size * 0.1),
                                  (cx + size * 0.45, y + size * 0.55)]), (250, 250, 240), outline=OUTLINE,
                        width=self.K(1.5))

    def horns(self, x, y, length, color=(245, 235, 210), n=2, curve=0.4):
        for i in range(n):
            bx = x - i * length * 0.45
            tip = (bx - length * curve, y - length)
            self.shape([(bx - length * 0.18, y), (bx + length * 0.18, y), tip], color, track=False)

    def crown_spikes(self, x, y, w, n=3, color=None):
        color = color or self.st.accent
        for i in range(n):
            cx = x - w / 2 + w * (i + 0.5) / n
            h = w * (0.55 if i == n // 2 else 0.38)
            self.shape([(cx - w / (2 * n), y), (cx + w / (2 * n), y), (cx, y - h)], color, track=False)


# -- attack-type gear ------------------------------------------------------

def gear_back(f):
    """Drawn before the body: the missile launcher on the back."""
    if f.st.attack != MISSILE:
        return
    bx, by = f.anchor.get("back", (-20, -90))
    n = 2 if f.stage == 2 else 1
    for i in range(n):
        ox = bx - i * 22
        ang = math.radians(-35)
        L, W = 52 + 8 * f.stage, 17 + 2 * f.stage
        dx, dy = math.cos(ang) * L, math.sin(ang) * L
        nx, ny = -math.sin(ang) * W / 2, math.cos(ang) * W / 2
        tube = [(ox + nx, by + ny), (ox + dx + nx, by + dy + ny), (ox + dx - nx, by + dy - ny), (ox - nx, by - ny)]
        f.shape(tube, (110, 118, 130), light=0.35, track=False)
        # band and the missile nose peeking out
        mx, my = ox + dx * 1.0, by + dy * 1.0
        f.c.ellipse(f.box(mx, my, W * 0.5, W * 0.5), (225, 60, 50), outline=OUTLINE, width=f.K(1.8))
        f.c.ellipse(f.box(mx + 2, my - 2, W * 0.18, W * 0.18), (255, 220, 200))
        f.limb([(ox + dx * 0.3 + nx, by + dy * 0.3 + ny), (ox + dx * 0.3 - nx, by + dy * 0.3 - ny)], 4,
               (240, 200, 60), outline=False)
        f.anchor.setdefault("muzzle", (mx, my))


def gear_front(f):
    """Drawn after the body: claws, the held shot, the jumper's feet marks."""
    st = f.st
    if st.attack == MELEE:
        x, y = f.anchor.get("paw", (40, -6))
        f.claws(x + 4, y - 2, 12 + 3 * f.stage)
    elif st.attack == RANGE:
        mx, my = f.anchor.get("mouth", (70, -80))
        r = (10 + 2 * f.stage) * (1.6 if f.pose == 3 else 1.0)
        cx = mx + r + 6
        f.glow(f.F(cx, my), f.K(r * 2.4), st.shot, 150)
        f.c.ellipse(f.box(cx, my, r, r), st.shot, outline=darken(st.shot, 0.5), width=f.K(1.6),
                    top=lighten(st.shot, 0.6), bottom=st.shot)
        f.c.ellipse(f.box(cx - r * 0.3, my - r * 0.35, r * 0.3, r * 0.3), (255, 255, 255))
        for i in range(3 + f.stage):
            a = math.radians(i * 360 / (3 + f.stage) + 20)
            sx, sy = cx + math.cos(a) * r * 1.7, my + math.sin(a) * r * 1.7
            f.c.ellipse(f.box(sx, sy, 2.2, 2.2), lighten(st.shot, 0.5))
    elif st.attack == JUMP:
        # springy motion arcs beside the hovering body
        for side in (-1, 1):
            for i in range(2):
                x = side * (70 + i * 12)
                f.c.line(f.pts([(x, -10 - i * 8), (x + side * 4, -34 - i * 8)]), f.K(3.2),
                         lighten(st.accent, 0.3), outline=OUTLINE, owidth=f.K(1.2))


def pose_fx(f, canvas):
    """Strike and hit decorations around the figure (pose 3 and 4)."""
    st, c = f.st, canvas
    if f.pose == 3:
        if st.attack == MELEE:
            # three claw slashes in front of the face
            mx, my = f.anchor.get("mouth", (70, -60))
            for i in range(3):
                off = i * 11
                c.line(f.pts([(mx + 16 + off, my - 34), (mx + 34 + off, my - 10), (mx + 28 + off, my + 18)]), f.K(4.5),
                       (255, 255, 255), outline=st.accent, owidth=f.K(2.5))
        elif st.attack == MISSILE:
            # the rocket leaves the tube in a flash, smoke behind it
            mx, my = f.anchor.get("muzzle", (20, -120))
            c.glow(f.F(mx, my), f.K(22), (255, 210, 90), 230)
            rx, ry = mx + 34, my - 24
            c.poly(f.pts([(rx - 14, ry + 8), (rx + 8, ry - 6), (rx + 18, ry - 12), (rx + 12, ry), (rx - 8, ry + 14)]),
                   (235, 235, 240), outline=OUTLINE, width=f.K(1.5))
            c.poly(f.pts([(rx + 8, ry - 6), (rx + 22, ry - 15), (rx + 12, ry)]), (225, 60, 50), outline=OUTLINE,
                   width=f.K(1.2))
            for i in range(3):
                c.ellipse(f.box(mx - 8 - i * 12, my + 6 + i * 7, 8 - i, 8 - i), (215, 215, 220), outline=OUTLINE,
                          width=f.K(1.2))
        elif st.attack == RANGE:
            mx, my = f.anchor.get("mouth", (70, -80))
            for i in range(4):
                c.line(f.pts([(mx + 36, my - 18 + i * 12), (mx + 70, my - 24 + i * 16)]), f.K(3), lighten(st.shot, 0.4))
        elif st.attack == JUMP:
            # take-off dust at the ground on both sides
            for side in (-1, 1):
                for i in range(2):
                    x = side * (40 + i * 26)
                    c.ellipse(f.box(x, 26 - i * 4, 12 - i * 3, 7 - i), (214, 204, 186), outline=(120, 110, 100),
                              width=f.K(1))
    elif f.pose == 4:
        hx, hy = f.anchor.get("head", (40, -100))
        for i in range(3):
            a = math.radians(200 + i * 50)
            x, y = hx + math.cos(a) * 50, hy - 30 + math.sin(a) * 22
            star = []
            for j in range(10):
                rr = 8 if j % 2 == 0 else 3.5
                aa = math.radians(j * 36 - 90)
                star.append((x + math.cos(aa) * rr, y + math.sin(aa) * rr))
            c.poly(f.pts(star), (255, 235, 90), outline=OUTLINE, width=f.K(1.2))


# -- body plans ------------------------------------------------------------

def crest_of(f, crest, hx, hy, hr, bw, by, bh):
    """What a quadruped family grows at its evolutions instead of plain horns."""
    st, s = f.st, f.stage
    n = 2 + s
    if crest == "flame":        # a mane of flames along the neck
        for i in range(n):
            x = hx - hr * 0.9 - i * 14
            f.shape([(x - 9, by - bh * 0.7 - i * 2), (x + 9, hy - hr * 0.2), (x - 10 - 4 * s, hy - hr * (1.3 + 0.15 * s))],
                    mix(st.accent, (255, 120, 40), 0.4), light=0.5, track=False)
    elif crest == "fin":        # a water fin down the back
        f.shape([(-bw * 0.5, by - bh * 0.85), (bw * 0.3, by - bh * 0.85), (-bw * 0.1, by - bh - 26 - 8 * s)],
                lighten(st.accent, 0.2), light=0.4, track=False)
    elif crest == "ice":        # ice crystals on the back
        for i in range(n):
            x = -bw * 0.5 + i * 24
            f.shape([(x - 7, by - bh * 0.8), (x + 7, by - bh * 0.8), (x + 2, by - bh - 18 - 7 * s - (i % 2) * 8)],
                    (200, 240, 255), light=0.5, track=False)
    elif crest == "wisp":       # shadow flames on the shoulders
        for i in range(n):
            x = -bw * 0.3 + i * 20
            f.shape([(x - 8, by - bh * 0.75), (x + 8, by - bh * 0.75), (x - 6 + 4 * (i % 2), by - bh - 20 - 8 * s)],
                    lighten(st.accent, 0.1), light=0.6, track=False)
        f.glow(f.F(hx + 4, hy - 6), f.K(16), st.accent, 150, front=True)
    elif crest == "antenna":    # a radio mast and a bolt on the head
        f.limb([(hx - 6, hy - hr * 0.8), (hx - 10, hy - hr * 1.7 - 6 * s)], 4, (200, 200, 210))
        f.c.ellipse(f.box(hx - 10, hy - hr * 1.7 - 6 * s, 6, 6), (255, 80, 60), outline=OUTLINE, width=f.K(1.5))
        f.shape([(-bw * 0.6, by - bh * 0.9), (bw * 0.2, by - bh * 0.9), (bw * 0.1, by - bh * 0.55), (-bw * 0.5, by - bh * 0.55)],
                (200, 200, 215), light=0.4, track=False)
    elif crest == "feather":    # wind feathers on the back: it springs higher
        for i in range(n):
            a = math.radians(200 + i * 30)
            x0, y0 = -bw * 0.2 + i * 10, by - bh * 0.8
            f.shape([(x0 - 6, y0), (x0 + 6, y0), (x0 + math.cos(a) * (30 + 8 * s), y0 + math.sin(a) * (30 + 8 * s))],
                    (245, 255, 250), light=0.3, track=False)


def plan_quad(f):
    st, o, s = f.st, f.opts, f.stage
    L = o.get("long", 1.0)
    mech = o.get("mech")
    jump = st.attack == JUMP
    bw, bh = 62 * L, 40 * o.get("bulk", 1.0)
    # long-legged families stand taller, short-legged ones low on the ground
    by = -58 - (o.get("legs", 1.0) - 1.0) * 34
    f.anchor.update(back=(-10, by - 30), paw=(44, -4))
    # tail
    tail = o.get("tail")
    tx, ty = -bw + 4, by - 6
    if tail == "flame":
        for i in range(1 + s):
            f.shape([(tx + 6, ty - 8), (tx - 40 - 8 * i, ty - 44 - 12 * i), (tx - 18, ty - 10 + 4 * i), (tx + 4, ty + 12)],
                    mix(st.accent, st.body, 0.3 * i), light=0.5)
    elif tail == "flat":
        f.shape([(tx + 4, ty - 6), (tx - 46, ty + 20), (tx - 40, ty + 30), (tx + 6, ty + 12)], st.dark)
    elif tail == "puff":
        f.blob(tx - 6, ty - 8, 16 + 2 * s, 15 + 2 * s, st.belly)
    elif tail == "dragon":
        f.shape([(tx + 8, ty - 10), (tx - 52, ty - 30), (tx - 70, ty - 52), (tx - 50, ty - 22), (tx + 6, ty + 14)])
        f.shape([(tx - 70, ty - 52), (tx - 84, ty - 44), (tx - 72, ty - 66)], st.accent, track=False)
    elif tail == "long":
        f.limb([(tx + 6, ty), (tx - 30, ty - 20), (tx - 36, ty - 56), (tx - 22, ty - 70)], 10, st.body)
    elif tail == "stub":
        f.blob(tx, ty - 4, 10, 8)
    else:
        f.limb([(tx + 6, ty), (tx - 30, ty - 14), (tx - 42, ty - 30)], 6, st.dark)
    if o.get("dragon"):
        # wings behind the body
        wing = [(-20, by - 26), (-60, by - 96 - 14 * s), (-34, by - 70), (-8, by - 88 - 10 * s), (10, by - 30)]
        f.shape(wing, mix(st.body, st.accent, 0.25), light=0.35)
    gear_back(f)
    # back legs, body, front legs
    leg_w = 15 + (6 if jump else 0)
    for lx in (-bw * 0.55, bw * 0.5):
        f.limb([(lx - 6, by + 10), (lx - 2, -12)], leg_w, st.dark)
    body = f.blob(0, by, bw, bh)
    f.blob(8, by + 14, bw * 0.6, bh * 0.5, st.belly, light=0.2, shade=0.1, track=False)
    f.markings(body, "stripes")
    if o.get("bands"):
        for i in range(3 + s):
            x = -bw * 0.6 + i * bw * 1.2 / (3 + s)
            f.limb([(x, by - bh * 0.85), (x + 4, by + bh * 0.4)], 4, darken(st.body, 0.3), outline=False)
    if o.get("crystals"):
        for i in range(2 + s):
            x = -bw * 0.6 + i * 30
            f.shape([(x - 8, by - bh + 6), (x + 8, by - bh + 6), (x + 2, by - bh - 26 - 6 * s)], (170, 240, 255),
                    light=0.5, track=False)
    if o.get("quills"):
        for i in range(5 + 3 * s):
            a = math.radians(200 + i * 120 / (5 + 3 * s))
            x0, y0 = math.cos(a) * bw * 0.85, by + math.sin(a) * bh * 0.85
            f.shape([(x0 - 5, y0 + 3), (x0 + 5, y0 - 3), (x0 * 1.45, by + math.sin(a) * bh * 1.7)],
                    lighten(st.belly, 0.3), track=False)
    if o.get("wool"):
        for i in range(5):
            f.blob(-bw * 0.6 + i * bw * 0.3, by - bh * 0.7, 16, 13, lighten(st.belly, 0.4), track=False)
    if o.get("moss") and s >= 1:
        for i in range(3 + s):
            f.blob(-bw * 0.5 + i * 22, by - bh * 0.8, 12, 8, (90, 170, 70), track=False)
    if o.get("fluff"):
        f.blob(30, by - 8, 26, 24, lighten(st.belly, 0.5), track=False)
    if mech:
        for i in range(2 + s):
            x = -bw * 0.4 + i * 26
            f.c.ellipse(f.box(x, by - 6, 8, 8), (200, 200, 210), outline=OUTLINE, width=f.K(1.5))
            f.c.ellipse(f.box(x, by - 6, 3, 3), (60, 60, 70))
    if s == 2:
        f.shape([(-bw * 0.5, by - bh + 2), (bw * 0.3, by - bh + 2), (bw * 0.2, by - bh + 16), (-bw * 0.4, by - bh + 16)],
                mix(st.accent, (230, 230, 240), 0.5), light=0.4, track=False)
    for lx in (-bw * 0.35, bw * 0.7):
        f.limb([(lx, by + 12), (lx + 4, -10)], leg_w, st.body)
        f.blob(lx + 6, -6, leg_w * 0.75, 7 + (3 if jump else 0), st.dark, track=False)
    # head
    hx, hy, hr = bw * 0.85, by - 38, (36 + 2 * s) * o.get("head", 1.0)
    f.anchor.update(head=(hx, hy), mouth=(hx + hr * 1.05, hy + hr * 0.35))
    ears = o.get("ears")
    if ears == "pointy":
        for ex in (hx - 18, hx + 6):
            f.shape([(ex - 12, hy - hr * 0.6), (ex + 12, hy - hr * 0.7), (ex - 4, hy - hr * 1.6 - 4 * s)])
    elif ears == "cat":
        for ex in (hx - 20, hx + 8):
            f.shape([(ex - 13, hy - hr * 0.55), (ex + 13, hy - hr * 0.7), (ex + 2, hy - hr * 1.45 - 4 * s)])
    elif ears == "round":
        for ex in (hx - 20, hx + 12):
            f.blob(ex, hy - hr * 0.8, 12, 12)
    elif ears == "long":
        for i, ex in enumerate((hx - 22, hx - 4)):
            f.shape([(ex - 10, hy - hr * 0.6), (ex + 10, hy - hr * 0.6), (ex + 6 + 8 * i, hy - hr * 2.4 - 6 * s),
                     (ex - 4 + 8 * i, hy - hr * 2.5 - 6 * s)])
    elif ears == "small":
        f.blob(hx - 14, hy - hr * 0.85, 9, 9)
    head = f.blob(hx, hy, hr, hr * 0.9)
    snout = o.get("snout", 0.8)
    f.blob(hx + hr * 0.7, hy + hr * 0.25, hr * 0.42 * (0.6 + snout * 0.4), hr * 0.34, st.belly, track=False)
    f.c.ellipse(f.box(hx + hr * 0.7 + hr * 0.3 * snout, hy + hr * 0.08, 4.5, 3.5), OUTLINE)
    f.markings(head, "spots")
    if o.get("curl_horns"):
        for i in range(1 + (s >= 1)):
            cx = hx - 10 - i * 12
            f.limb([(cx, hy - hr * 0.6), (cx - 28 - 6 * s, hy - hr * 0.9), (cx - 34 - 6 * s, hy - 4),
                    (cx - 18, hy + 8)], 12 + 3 * s, (220, 200, 160))
    if o.get("antlers"):
        for ax in (hx - 16, hx + 4):
            pts = [(ax, hy - hr * 0.8), (ax - 6, hy - hr * 1.6), (ax - 16 - 6 * s, hy - hr * 2.1)]
            f.limb(pts, 5 + s, (240, 225, 170))
            for b in range(1 + s):
                px, py = pts[1][0] - 2 * b, pts[1][1] - 6 * b
                f.limb([(px, py), (px + 14, py - 16)], 4 + s, (240, 225, 170))
        if s == 2:
            f.glow(f.F(hx - 6, hy - hr * 2.2), f.K(20), (255, 250, 190), 200, front=True)
            f.c.ellipse(f.box(hx - 6, hy - hr * 2.2, 24, 6), (255, 240, 140), outline=OUTLINE, width=f.K(1.5))
    if o.get("tusks"):
        f.shape([(hx + hr * 0.6, hy + hr * 0.45), (hx + hr * 0.8, hy + hr * 0.45), (hx + hr * 1.0, hy - hr * 0.1 - 4 * s)],
                (250, 245, 225), track=False)
    if o.get("dragon"):
        f.horns(hx - 4, hy - hr * 0.7, 26 + 10 * s)
    crest = o.get("crest")
    if crest and s >= 1:
        crest_of(f, crest, hx, hy, hr, bw, by, bh)
    if mech:
        f.c.ellipse(f.box(hx - 6, hy - 6, 12, 12), (200, 200, 210), outline=OUTLINE, width=f.K(1.5))
    f.eye(hx + hr * 0.18, hy - hr * 0.22, 10 + s)
    f.mouth(hx + hr * 0.72, hy + hr * 0.45, 12)


def plan_flyer(f):
    st, o, s = f.st, f.opts, f.stage
    by = -92 if st.attack != JUMP else -60
    wings = o.get("wings")
    f.anchor.update(back=(-16, by - 24), paw=(40, by + 26))
    gear_back(f)
    wc = mix(st.body, st.accent, 0.4)
    if wings in ("moth", "fly"):
        span = 70 + 14 * s
        alpha_col = lighten(wc, 0.35) if wings == "fly" else wc
        f.shape([(-6, by - 10), (-span, by - span * 0.9), (-span * 0.9, by + 6), (-10, by + 10)], alpha_col, light=0.4)
        f.shape([(-6, by + 4), (-span * 0.8, by + span * 0.4), (-span * 0.35, by + span * 0.55), (0, by + 14)],
                darken(alpha_col, 0.1), light=0.3)
        if s >= 1:
            f.c.ellipse(f.box(-span * 0.55, by - span * 0.4, 10 + 3 * s, 10 + 3 * s), st.accent, outline=OUTLINE,
                        width=f.K(1.5))
    body = f.blob(0, by, 34 + 4 * s, 30 + 3 * s)
    if wings in ("beetle", "scarab"):
        shell = f.blob(-10, by - 8, 52 + 6 * s, 38 + 4 * s, wc, light=0.45)
        f.limb([(-10, by - 44 - 4 * s), (-10, by + 28)], 2.5, OUTLINE, outline=False)
        f.markings(shell, "spots")
    else:
        f.markings(body, "stripes")
    # legs
    n = 3
    for i in range(n):
        x = -20 + i * 18
        top = by + 20
        foot = -4 if st.attack == JUMP else by + 46
        f.limb([(x, top), (x + 6, (top + foot) / 2), (x + 2, foot)], 5 + (4 if st.attack == JUMP else 0), OUTLINE)
    hx, hy, hr = 40, by - 16, 24 + 2 * s
    f.anchor.update(head=(hx, hy), mouth=(hx + hr, hy + 8))
    ant = o.get("antenna")
    for ax in (hx - 6, hx + 6):
        tip = (ax + 20, hy - hr - 30 - 6 * s)
        f.limb([(ax, hy - hr * 0.7), tip], 3, OUTLINE, outline=False)
        if ant == "glow":
            f.glow(f.F(*tip), f.K(14), (255, 255, 170), 220, front=True)
            f.c.ellipse(f.box(tip[0], tip[1], 5, 5), (255, 255, 200))
        elif ant == "bolt":
            f.shape([(tip[0] - 6, tip[1] + 4), (tip[0] + 4, tip[1] - 8), (tip[0] + 2, tip[1]), (tip[0] + 8, tip[1])],
                    (255, 230, 60), track=False)
        elif ant == "feather":
            f.blob(tip[0], tip[1], 5, 9, st.accent, track=False)
    if ant == "horn":
        f.horns(hx + 10, hy - hr * 0.6, 22 + 10 * s, curve=-0.2, n=1)
    f.blob(hx, hy, hr, hr * 0.9)
    if s == 2:
        f.crown_spikes(hx - 4, hy - hr * 0.8, 26)
    f.eye(hx + 6, hy - 4, 9 + s)
    f.mouth(hx + hr * 0.7, hy + hr * 0.5, 8)
    if st.attack == MELEE or wings == "scarab":
        f.claws(hx + 20, by + 40, 10 + 2 * s)


def plan_shell(f):
    st, o, s = f.st, f.opts, f.stage
    kind = o.get("kind")
    by = -52
    jump = st.attack == JUMP
    f.anchor.update(back=(-10, by - 46), paw=(60, -8))
    gear_back(f)
    if kind == "crab":
        for i in range(3):
            x = -40 + i * 26
            f.limb([(x, by + 10), (x - 14, by + 30), (x - 10, -4)], 7, st.dark)
        body = f.blob(0, by, 64 + 4 * s, 36 + 3 * s)
        f.markings(body, "spots")
        # claws: the big one grows with the stage
        for j, (cx, cy, r) in enumerate(((62, by - 40, 20 + 6 * s), (-50, by - 40, 14 + 3 * s))):
            f.limb([(cx * 0.6, by - 10), (cx, cy + r)], 8, st.body)
            f.blob(cx, cy, r, r * 0.8)
            f.shape([(cx + r * 0.2, cy - r * 0.2), (cx + r * 1.3, cy - r * 0.9), (cx + r * 0.6, cy + r * 0.1)],
                    lighten(st.body, 0.2), track=False)
        hx, hy = 20, by - 30
        for ex in (hx - 10, hx + 14):
            f.limb([(ex, by - 20), (ex, hy - 6)], 4, OUTLINE, outline=False)
            f.eye(ex, hy - 10, 8 + s)
        f.anchor.update(head=(hx, hy), mouth=(40, by - 4))
        f.mouth(40, by - 2, 10)
        return
    # turtle / tortoise
    size = 1.15 if kind == "tortoise" else 1.0
    for lx in (-40, 34):
        f.limb([(lx, by + 8), (lx, -8)], 18 * size + (4 if jump else 0), st.dark)
    shell_col = mix(st.body, (120, 90, 60), 0.4) if kind == "tortoise" else darken(st.body, 0.2)
    hx, hy, hr = 70 * size, by - 14, 24 + 2 * s
    f.limb([(30, by), (hx - 10, hy + 4)], 20, st.body)
    shell = f.shape([(-70 * size, by + 18), (-60 * size, by - 34 - 6 * s), (-20, by - 58 - 8 * s),
                     (30, by - 54 - 8 * s), (58 * size, by - 20), (62 * size, by + 18)], shell_col, light=0.35)
    f.c.fill(ImageChops.multiply(shell, f.c.ellipse_mask(f.box(-4, by - 20, 40, 24))), lighten(shell_col, 0.2))
    for i in range(3 + s):
        x = -50 * size + i * 100 * size / (3 + s)
        f.limb([(x, by - 30), (x + 10, by + 10)], 3, darken(shell_col, 0.4), outline=False)
    if o.get("vents") or s == 2:
        for i in range(1 + s):
            vx = -30 + i * 26
            f.shape([(vx - 8, by - 48 - 6 * s), (vx + 8, by - 48 - 6 * s), (vx, by - 76 - 10 * s)], st.accent,
                    light=0.5, track=False)
    if kind == "tortoise" and s >= 1:
        # a small island on the old tortoise's back
        f.blob(-10, by - 64 - 8 * s, 34 + 6 * s, 10, (110, 170, 80), track=False)
        f.limb([(-6, by - 70 - 8 * s), (-4, by - 100 - 12 * s)], 6, (120, 90, 60))
        f.blob(-4, by - 104 - 12 * s, 18 + 4 * s, 12 + 2 * s, (80, 160, 70), track=False)
    f.blob(8, by + 16, 58 * size, 12, st.belly, track=False)
    f.markings(shell, "spots")
    for lx in (-20, 52):
        f.limb([(lx, by + 12), (lx + 2, -8)], 18 * size + (4 if jump else 0), st.body)
    f.blob(hx, hy, hr, hr * 0.85)
    f.anchor.update(head=(hx, hy), mouth=(hx + hr, hy + 6))
    if s == 2:
        f.horns(hx - 4, hy - hr * 0.6, 20)
    f.eye(hx + 6, hy - 6, 8 + s)
    f.mouth(hx + hr * 0.7, hy + hr * 0.4, 9)


def plan_golem(f):
    st, s = f.st, f.stage
    by = -70
    jump = st.attack == JUMP
    f.anchor.update(back=(-20, by - 40), paw=(72, by + 40))
    gear_back(f)
    for lx in (-26, 26):
        f.blob(lx, -18, 20 + (6 if jump else 0), 20, st.dark)
    body = f.shape([(-56, by + 40), (-64, by - 20), (-30, by - 56 - 6 * s), (30, by - 60 - 6 * s), (60, by - 14),
                    (52, by + 44)], light=0.3)
    f.markings(body, "spots")
    for i in range(2 + 2 * s):
        r = rng("rock", f.st.family, i)
        x, y = -40 + r.random() * 70, by - 30 + r.random() * 50
        f.limb([(x, y), (x + 10 + r.random() * 10, y + 8)], 3, darken(st.body, 0.4), outline=False)
    if s >= 1:
        f.glow(f.F(0, by - 4), f.K(18 + 4 * s), st.accent, 180, front=True)
        f.c.ellipse(f.box(0, by - 4, 9 + 2 * s, 9 + 2 * s), st.accent, outline=OUTLINE, width=f.K(1.5))
    # arms
    for ax, sign in ((-64, -1), (60, 1)):
        f.blob(ax + sign * 10, by + 14, 18 + 3 * s, 26 + 3 * s)
    if s == 2:
        f.crown_spikes(0, by - 58 - 6 * s, 60, 4, (170, 240, 255))
    f.anchor.update(head=(10, by - 30), mouth=(40, by - 6))
    f.eye(-4, by - 30, 8 + s)
    f.eye(24, by - 30, 8 + s)
    f.mouth(30, by - 8, 10)


def plan_bird(f):
    st, o, s = f.st, f.opts, f.stage
    kind = o.get("kind")
    by = -84 if kind != "owl" else -70
    if st.attack == JUMP:
        by = -60
    f.anchor.update(back=(-14, by - 30), paw=(20, -6))
    gear_back(f)
    wc = mix(st.body, st.accent, 0.3)
    if kind == "kite":
        span = 70 + 16 * s
        f.shape([(0, by - span * 0.9), (span * 0.5, by), (0, by + span * 0.7), (-span * 0.8, by)], wc, light=0.45)
        f.limb([(0, by - span * 0.9), (0, by + span * 0.7)], 3, darken(wc, 0.5), outline=False)
        f.limb([(-span * 0.8, by), (span * 0.5, by)], 3, darken(wc, 0.5), outline=False)
        f.limb([(-10, by + span * 0.6), (-30, by + span * 0.9), (-20, by + span * 1.1)], 3, OUTLINE, outline=False)
        for i in range(1 + s):
            f.shape([(-24 - i * 8, by + span * 0.9 + i * 10), (-14 - i * 8, by + span * 0.95 + i * 10),
                     (-20 - i * 8, by + span * 1.05 + i * 10)], st.accent, track=False)
        if s >= 1:
            f.shape([(-6, by - 24), (10, by - 26), (-2, by - 6), (12, by - 8), (-8, by + 20), (0, by - 2), (-12, by)],
                    (255, 235, 70), track=False)
        hx, hy = 14, by - 8
        f.anchor.update(head=(hx, hy), mouth=(40, by))
        f.eye(hx, hy - 4, 9 + s)
        f.mouth(hx + 14, hy + 12, 7)
        return
    # tail feathers
    f.shape([(-40, by + 10), (-90 - 10 * s, by + 30), (-84 - 10 * s, by + 44), (-36, by + 24)], st.dark)
    for lx in (-8, 14):
        f.limb([(lx, by + 30), (lx + 2, -6)], 5 + (5 if st.attack == JUMP else 0), (235, 170, 60))
    r = 48 + 4 * s if kind == "owl" else 42 + 4 * s
    body = f.blob(0, by, r, r * 0.9)
    f.blob(12, by + 14, r * 0.55, r * 0.55, st.belly, track=False)
    f.markings(body, "spots")
    # wing
    f.shape([(-20, by - 20), (-60 - 12 * s, by - 40 - 16 * s), (-50, by + 4), (-10, by + 24)], wc, light=0.3)
    if kind == "owl":
        hx, hy, hr = 6, by - r * 0.75, 40 + 3 * s
        for ex in (-24, 30):
            f.shape([(hx + ex - 10, hy - hr * 0.5), (hx + ex + 10, hy - hr * 0.5), (hx + ex * 1.2, hy - hr * 1.25)])
        f.blob(hx, hy, hr, hr * 0.85)
        f.blob(hx + 6, hy + 2, hr * 0.75, hr * 0.6, st.belly, track=False)
        f.eye(hx - 12, hy, 11 + s)
        f.eye(hx + 22, hy, 11 + s)
        f.shape([(hx + 6, hy + 10), (hx + 16, hy + 10), (hx + 10, hy + 24)], (240, 180, 60), track=False)
        f.anchor.update(head=(hx, hy), mouth=(hx + 24, hy + 16))
    else:
        hx, hy, hr = 38, by - r * 0.6, 26 + 2 * s
        f.blob(hx, hy, hr, hr * 0.9)
        if s >= 1:
            for i in range(1 + s):
                f.shape([(hx - 12 + i * 8, hy - hr * 0.7), (hx - 4 + i * 8, hy - hr * 0.8),
                         (hx - 22 + i * 6, hy - hr * 1.7)], st.accent, track=False)
        f.eye(hx + 6, hy - 4, 9 + s)
        beak = 1.6 if st.attack == MELEE else 1.0
        f.shape([(hx + hr * 0.7, hy - 2), (hx + hr * 0.7, hy + 12), (hx + hr * (0.9 + 0.6 * beak), hy + 6)],
                (245, 180, 50), track=False)
        f.anchor.update(head=(hx, hy), mouth=(hx + hr * 1.3, hy + 6))
    if s == 2:
        f.crown_spikes(hx, hy - hr * 0.85, 28, 3)


def plan_plant(f):
    st, o, s = f.st, f.opts, f.stage
    kind = o.get("kind")
    by = -60
    f.anchor.update(back=(-14, by - 40), paw=(50, -8))
    gear_back(f)
    pot = (150, 100, 60)
    for lx in (-22, 22):
        f.limb([(lx, by + 30), (lx + 4, -6)], 12, darken(st.body, 0.3))
    if kind == "cactus":
        body = f.shape([(-34, by + 40), (-38, by - 50 - 10 * s), (-20, by - 76 - 12 * s), (20, by - 76 - 12 * s),
                        (38, by - 50 - 10 * s), (34, by + 40)], light=0.3)
        for ax, sign in ((-38, -1), (38, 1)):
            f.limb([(ax, by - 4), (ax + sign * 28, by - 10), (ax + sign * 30, by - 44 - 8 * s)], 20, st.body)
        for i in range(6 + 4 * s):
            r = rng("spine", st.family, i)
            x, y = -28 + r.random() * 56, by - 60 + r.random() * 90
            f.limb([(x, y), (x + 6, y - 5)], 1.6, (250, 250, 230), outline=False)
        if s >= 1:
            for i in range(s):
                f.blob(-10 + i * 22, by - 78 - 12 * s, 10, 8, (255, 90, 140), track=False)
        f.markings(body, "stripes")
        hx, hy = 6, by - 30
    else:
        body = f.blob(0, by - 8, 46 + 3 * s, 48 + 3 * s)
        f.markings(body, "spots")
        # leaves and, at the final form, a small tree crown
        for i in range(2 + s):
            a = -90 + (i - (1 + s) / 2) * 40
            ra = math.radians(a)
            tip = (math.cos(ra) * 70, by - 40 + math.sin(ra) * 70 - 10 * s)
            f.limb([(0, by - 50), tip], 4, (70, 120, 40))
            f.shape([(tip[0] - 6, tip[1] + 12), (tip[0] - 22, tip[1] - 8), (tip[0] + 4, tip[1] - 22),
                     (tip[0] + 16, tip[1] - 2)], (110, 200, 70), light=0.4, track=False)
        if s == 2:
            f.blob(-10, by - 100, 46, 26, (70, 150, 60), track=False)
            for i in range(4):
                f.c.ellipse(f.box(-40 + i * 20, by - 104 + (i % 2) * 10, 5, 5), st.accent)
        for ax, sign in ((-44, -1), (44, 1)):
            f.shape([(ax, by), (ax + sign * 30, by - 16), (ax + sign * 26, by + 6)], (110, 200, 70), track=False)
        hx, hy = 12, by - 12
    f.anchor.update(head=(hx, hy), mouth=(hx + 34, hy + 12))
    f.eye(hx - 10, hy, 8 + s)
    f.eye(hx + 16, hy, 8 + s)
    f.mouth(hx + 10, hy + 20, 10)
    if kind == "cactus":
        f.blob(0, by + 40, 44, 16, pot, track=False)


def plan_serpent(f):
    st, o, s = f.st, f.opts, f.stage
    by = -40
    f.anchor.update(back=(-30, by - 30), paw=(60, -10))
    gear_back(f)
    w = 20 + 3 * s
    coil = [(-70, by + 24), (-40, by + 34), (0, by + 28), (20, by + 6), (0, by - 16), (-30, by - 26), (-10, by - 60),
            (30, by - 76 - 6 * s)]
    f.limb(coil, w * 2, st.body)
    f.limb(coil, w * 0.9, st.belly, outline=False)
    if s >= 1:
        for i, (x, y) in enumerate(coil[1:-1]):
            if i % 2 == 0:
                f.c.ellipse(f.box(x, y, w * 0.35, w * 0.35), mix(st.dark, st.accent, 0.5))
    if o.get("fins"):
        for i in range(1 + s):
            x, y = coil[2 + i]
            f.shape([(x - 10, y - w), (x + 10, y - w), (x - 6, y - w - 22 - 6 * s)], st.accent, light=0.4, track=False)
    hx, hy, hr = 44, by - 84 - 6 * s, 26 + 3 * s
    if o.get("hood"):
        f.blob(hx - 10, hy + 10, hr * 1.35, hr * 1.2, st.dark)
    f.blob(hx, hy, hr * 1.15, hr * 0.8)
    if o.get("whiskers"):
        for d in (-1, 1):
            f.limb([(hx + hr, hy + 4), (hx + hr + 30, hy + 4 + d * 18), (hx + hr + 40, hy + d * 26)], 3,
                   (255, 230, 80), outline=False)
    if s == 2:
        f.horns(hx - 6, hy - hr * 0.5, 26)
    f.anchor.update(head=(hx, hy), mouth=(hx + hr * 1.1, hy + 8))
    f.eye(hx + 6, hy - 6, 8 + s)
    f.mouth(hx + hr * 0.8, hy + hr * 0.45, 11)


def plan_fish(f):
    st, s = f.st, f.stage
    by = -86
    f.anchor.update(back=(-20, by - 30), paw=(50, by + 20))
    gear_back(f)
    f.shape([(-50, by), (-96 - 8 * s, by - 36 - 6 * s), (-86 - 8 * s, by), (-96 - 8 * s, by + 36 + 6 * s)],
            mix(st.body, st.accent, 0.3))
    body = f.blob(0, by, 60 + 4 * s, 36 + 4 * s)
    f.blob(10, by + 14, 44, 14, st.belly, track=False)
    f.markings(body, "stripes")
    f.shape([(-20, by - 30), (10, by - 74 - 8 * s), (26, by - 32)], mix(st.body, st.accent, 0.5), light=0.4)
    if s >= 1:
        for i in range(2 + s):
            f.shape([(-30 + i * 16, by - 30), (-20 + i * 16, by - 30), (-30 + i * 16, by - 58 - 4 * s)],
                    (200, 240, 255), light=0.5, track=False)
    f.shape([(0, by + 20), (24, by + 54), (30, by + 22)], st.dark)
    f.anchor.update(head=(40, by - 6), mouth=(62, by + 8))
    f.eye(36, by - 8, 10 + s)
    f.mouth(52, by + 12, 10)
    # bubbles under the fish so it reads as floating
    for i in range(3):
        f.c.ellipse(f.box(-20 + i * 20, by + 60 + (i % 2) * 10, 4 + i, 4 + i), (220, 245, 255), outline=OUTLINE,
                    width=f.K(1))


def plan_toad(f):
    st, s = f.st, f.stage
    by = -48
    f.anchor.update(back=(-16, by - 40), paw=(60, -6))
    gear_back(f)
    f.blob(-36, by + 18, 34 + 3 * s, 26, st.dark)
    body = f.blob(0, by, 62 + 4 * s, 44 + 3 * s)
    f.blob(16, by + 18, 40, 20, st.belly, track=False)
    f.markings(body, "spots")
    for lx in (24, 54):
        f.limb([(lx, by + 20), (lx + 6, -6)], 12, st.body)
        f.blob(lx + 10, -6, 12, 6, st.dark, track=False)
    hx, hy = 34, by - 38
    for ex in (hx - 14, hx + 18):
        f.blob(ex, hy - 4, 15 + s, 15 + s)
    f.eye(hx - 14, hy - 6, 9 + s)
    f.eye(hx + 18, hy - 6, 9 + s)
    f.limb([(hx + 4, by - 4), (hx + 46, by - 10)], 3, OUTLINE, outline=False)
    if s == 2:
        f.crown_spikes(hx + 2, hy - 18, 34)
    f.anchor.update(head=(hx, hy), mouth=(hx + 40, by - 10))


def plan_ghost(f):
    st, s = f.st, f.stage
    by = -96
    f.anchor.update(back=(-20, by - 30), paw=(50, by + 30))
    gear_back(f)
    f.glow(f.F(0, by), f.K(70 + 8 * s), st.accent, 140)
    body = f.shape([(-40, by + 40), (-44, by - 20), (-20, by - 56 - 8 * s), (4, by - 86 - 14 * s), (20, by - 50),
                    (46, by - 16), (40, by + 40), (26, by + 56), (12, by + 40), (-6, by + 60), (-22, by + 40)],
                   light=0.5)
    f.markings(body, "spots")
    for i in range(s):
        x = -60 + i * 120
        f.glow(f.F(x, by + 10), f.K(16), st.accent, 220, front=True)
        f.c.ellipse(f.box(x, by + 10, 7, 9), lighten(st.accent, 0.4))
    f.anchor.update(head=(10, by - 10), mouth=(44, by + 10))
    f.eye(-6, by - 10, 9 + s)
    f.eye(22, by - 10, 9 + s)
    f.mouth(14, by + 14, 9)


def plan_spider(f):
    st, s = f.st, f.stage
    by = -56
    f.anchor.update(back=(-20, by - 40), paw=(64, -6))
    gear_back(f)
    for i in range(4):
        x = -40 + i * 26
        knee = (x - 20 + i * 12, by - 44 - 4 * s)
        f.limb([(x * 0.5, by), knee, (x + (i - 1.5) * 20, -6)], 7 + s, st.dark)
    abdomen = f.blob(-34, by - 10, 46 + 5 * s, 40 + 4 * s)
    f.markings(abdomen, "spots")
    if s >= 1:
        f.shape([(-40, by - 30), (-28, by - 30), (-24, by - 10), (-34, by + 6), (-46, by - 10)], st.accent, light=0.4,
                track=False)
    f.blob(22, by + 4, 30 + 2 * s, 26 + 2 * s)
    f.anchor.update(head=(22, by + 4), mouth=(52, by + 18))
    for i in range(2 + s):
        f.c.ellipse(f.box(20 + i * 10, by - 6 - (i % 2) * 6, 5, 5), (255, 60, 60), outline=OUTLINE, width=f.K(1))
    f.eye(30, by + 2, 8 + s)
    f.mouth(42, by + 18, 8)
    if s == 2:
        f.crown_spikes(14, by - 22, 28, 3)


def plan_orb(f):
    st, s = f.st, f.stage
    by = -96
    f.anchor.update(back=(-24, by - 30), paw=(52, by + 30))
    gear_back(f)
    r = 44 + 5 * s
    n = 8 + 4 * s
    rays = []
    for i in range(n * 2):
        a = math.radians(i * 180 / n)
        rr = r * (1.55 if i % 2 == 0 else 1.05)
        rays.append((math.cos(a) * rr, by + math.sin(a) * rr))
    f.glow(f.F(0, by), f.K(r * 1.8), st.accent, 170)
    f.shape(rays, mix(st.body, (255, 160, 40), 0.4), light=0.5)
    body = f.blob(0, by, r, r, light=0.5)
    f.markings(body, "spots")
    if s == 2:
        f.c.ellipse(f.box(0, by - r - 14, 36, 8), (255, 250, 200), outline=OUTLINE, width=f.K(1.5))
    f.anchor.update(head=(0, by), mouth=(r * 0.8, by + 12))
    f.eye(-10, by - 6, 9 + s)
    f.eye(18, by - 6, 9 + s)
    f.mouth(8, by + 18, 10)


PLAN_FUNCS = {"quad": plan_quad, "flyer": plan_flyer, "shell": plan_shell, "golem": plan_golem, "bird": plan_bird,
              "plant": plan_plant, "serpent": plan_serpent, "fish": plan_fish, "toad": plan_toad,
              "ghost": plan_ghost, "spider": plan_spider, "orb": plan_orb}


# --------------------------------------------------------------------------

def _raw(kind, pose, work):
    """One pose drawn on a work canvas larger than the picture, so nothing is
    cut before the figure is fitted. Returns (figure, decorations, ground y)
    as supersampled RGBA images."""
    family, stage = divmod(kind, 3)
    st = Style(family)
    scale = STAGE_SCALE[stage]
    ground = work * 0.8
    hover = 0
    if st.attack == JUMP:
        hover = {1: 12, 2: 0, 3: 28, 4: 6}[pose] * scale
    body = Canvas(work, work)
    f = Figure(body, st, stage, pose, work / 2, ground - hover, scale * 0.92)
    f.opts = st.opts
    f.back, f.front = Canvas(work, work), Canvas(work, work)
    if stage == 2:
        f.back.glow((work / 2, ground - 75 * scale), 84 * scale, st.accent, 120)
    PLAN_FUNCS[st.plan](f)
    gear_front(f)
    body.outline_all(OUTLINE, 1.2)
    bbox = body.img.getchannel("A").point(lambda v: 255 if v > 24 else 0).getbbox()
    back = f.back
    back.img.alpha_composite(body.img)
    back.img.alpha_composite(f.front.img)
    img = back.img
    pivot = (work / 2 * SS, ground * SS)
    if pose == 2:
        img = img.rotate(-7, resample=Image.BICUBIC, center=pivot, translate=(6 * SS * scale, 0))
        if st.attack == JUMP:
            img = squash(img, 1.08, 0.9, pivot)
    elif pose == 3:
        if st.attack == MELEE:
            img = img.rotate(-10, resample=Image.BICUBIC, center=pivot, translate=(2 * SS * scale, 0))
        elif st.attack == JUMP:
            img = squash(img, 0.92, 1.1, pivot)
        else:
            img = img.rotate(5, resample=Image.BICUBIC, center=pivot, translate=(-6 * SS * scale, 0))
    elif pose == 4:
        img = img.rotate(10, resample=Image.BICUBIC, center=pivot, translate=(-4 * SS * scale, 0))
        flash = Image.new("RGBA", img.size, (255, 120, 120, 0))
        flash.putalpha(img.getchannel("A").point(lambda v: v * 70 // 255))
        img = Image.alpha_composite(img, flash)
    out = Canvas(work, work)
    out.shadow((work / 2 - 62 * scale, ground - 6 * scale, work / 2 + 62 * scale, ground + 6 * scale), 110)
    out.img.alpha_composite(img)
    fx = Canvas(work, work)
    f.c = fx
    pose_fx(f, fx)
    out.img.alpha_composite(fx.img)
    return out.img, bbox, ground


def draw_kind(kind, size=200):
    """The four poses of one kind, fitted alike: the idle figure is centred
    and, only if it would not fit, scaled down; the other poses take the
    same placement so the body does not jump when the picture changes."""
    work = int(size * 1.5)
    raws = [_raw(kind, pose, work) for pose in (1, 2, 3, 4)]
    _, (x0, y0, x1, y1), ground = raws[0]
    gy = ground * SS
    fit = min(1.0, (size * 0.84) * SS / (x1 - x0), (size * 0.84) * SS / max(1, gy - y0))
    cx = (x0 + x1) / 2
    span = size * SS / fit
    # figures face right: leave more room in front for strikes and shots
    left = int(cx - span * 0.45)
    box = (left, int(gy - span * 0.93), left + int(span), int(gy - span * 0.93) + int(span))
    return [_clean_alpha(full.crop(box).resize((size, size), Image.LANCZOS)) for full, _, _ in raws]


_ALPHA_FLOOR = [0] * 12 + [int((v - 12) * 255 / 243) for v in range(12, 256)]


def _clean_alpha(img):
    """Drops the faint far tails of glows and shadows, which would end in a
    visible square at the picture's edge."""
    r, g, b, a = img.split()
    return Image.merge("RGBA", (r, g, b, a.point(_ALPHA_FLOOR)))


def squash(img, sx, sy, pivot):
    """Scales the figure by (sx, sy) about the pivot (its feet)."""
    px, py = pivot
    return img.transform(img.size, Image.AFFINE, (1 / sx, 0, px - px / sx, 0, 1 / sy, py - py / sy),
                         resample=Image.BICUBIC)


STAGE_FRAME = ((196, 128, 70), (196, 204, 214), (250, 206, 70))


def draw_slot(kind, w=110, h=130, idle=None):
    """Collection / briefing slot: the monster on a card framed bronze,
    silver or gold by stage, with the attack-type mark in the top left."""
    family, stage = divmod(kind, 3)
    st = Style(family)
    size = w
    c = Canvas(w, h)
    frame = STAGE_FRAME[stage]
    c.rrect((2, 2, w - 2, h - 2), 12, frame, outline=OUTLINE, width=1.5, top=lighten(frame, 0.4),
            bottom=darken(frame, 0.3))
    inner = c.rrect_mask((7, 7, w - 7, h - 7), 9)
    c.fill(inner, st.body, top=lighten(mix(st.body, (40, 50, 80), 0.4), 0.35), bottom=darken(st.body, 0.55))
    fig = draw_kind(kind, 200)[0] if idle is None else idle
    # crop to the figure, fit into the card
    bbox = fig.getbbox() or (0, 0, 200, 200)
    crop = fig.crop(bbox)
    avail = w - 18
    # the picker puts the tier star near the top and the level along the
    # bottom edge: the figure stands in between
    k = min(avail / crop.width, (h - 56) / crop.height) * (0.8 + 0.1 * stage)
    crop = crop.resize((max(1, int(crop.width * k)), max(1, int(crop.height * k))), Image.LANCZOS)
    img = c.final()
    clip = Image.new("RGBA", img.size, (0, 0, 0, 0))
    clip.alpha_composite(crop, ((w - crop.width) // 2, h - 22 - crop.height))
    m = Image.new("L", img.size, 0)
    m.paste(inner.resize(img.size, Image.LANCZOS))
    clip.putalpha(ImageChops.multiply(clip.getchannel("A"), m))
    img.alpha_composite(clip)
    badge = type_badge(st.attack, 26)
    img.alpha_composite(badge, (5, 5))
    return img


def type_badge(attack, size):
    """The small attack-type mark also used by the type icons."""
    from icons import type_icon
    return type_icon(attack, size)


def contact_sheet(path_out, pictures):
    """All 99 kinds in idle pose, a family per row-third, with names."""
    cell = 150
    cols, rows = 9, 11
    sheet = Image.new("RGB", (cols * cell, rows * (cell + 18) + 40), (40, 44, 58))
    from PIL import ImageDraw
    from paint import font
    d = ImageDraw.Draw(sheet)
    d.text((10, 8), "Quillhaven monsters: kinds 0-98 (family rows of three: base, first evolution, final form)",
           font=font(18), fill=(240, 230, 200))
    for kind in range(99):
        family, stage = divmod(kind, 3)
        col = (family % 3) * 3 + stage
        row = family // 3
        x, y = col * cell, 40 + row * (cell + 18)
        bg = (58, 62, 80) if (family % 2 == 0) else (66, 72, 92)
        d.rectangle([x, y, x + cell - 1, y + cell + 17], fill=bg)
        img = pictures[kind].resize((cell, cell), Image.LANCZOS)
        sheet.paste(img, (x, y), img)
        name = units.FAMILIES[family][10][stage]
        d.text((x + cell // 2, y + cell + 8), "%d %s" % (kind, name), font=font(12), fill=(230, 230, 235), anchor="mm")
    buf = sheet
    return buf
