"""Drawing helpers shared by every picture the art generator makes.

Pictures are drawn at SS times their final size and scaled down once, which
gives smooth edges with PIL's plain (aliased) primitives. Every shape is
filled through a mask so that a part can carry a vertical light-to-shade
gradient; a figure gets its dark outline from a grown copy of its own
alpha. Nothing here reads the clock or the machine: the same call gives the
same pixels.
"""
import colorsys
import io
import math
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SS = 2  # supersampling factor
SEED = 1  # the generator's seed; every drawing's randomness starts from it

FONT_REGULAR = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
FONT_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"

_font_cache = {}


# Every word drawn into a picture since the generator last took the list
# (gen_art.py writes them to res/GameRes/.picture_words for the asset check).
DRAWN_WORDS = []


def take_words():
    words = list(DRAWN_WORDS)
    del DRAWN_WORDS[:]
    return words


def font(size, bold=True):
    """Noto Sans CJK (face 0 covers Latin, kana, Hangul); cached per size."""
    key = (size, bold)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(FONT_BOLD if bold else FONT_REGULAR, max(1, int(round(size))), index=0)
    return _font_cache[key]


def rgb(hexstr):
    hexstr = hexstr.lstrip("#")
    return tuple(int(hexstr[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def lighten(c, t):
    return mix(c, (255, 255, 255), t)


def darken(c, t):
    return mix(c, (0, 0, 0), t)


def hsv(h, s, v):
    r, g, b = colorsys.hsv_to_rgb(h % 1.0, max(0.0, min(1.0, s)), max(0.0, min(1.0, v)))
    return (int(r * 255), int(g * 255), int(b * 255))


def rng(*key):
    """A generator seeded from the names of what is drawn, so one picture's
    randomness never depends on which others were drawn before it."""
    text = "/".join(str(k) for k in (SEED,) + key)
    seed = 0
    for ch in text.encode("utf-8"):
        seed = (seed * 131 + ch) % (2 ** 61 - 1)
    return random.Random(seed)


class Canvas:
    """An RGBA picture drawn at SS x its size; coordinates are final pixels."""

    def __init__(self, w, h, bg=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w * SS, h * SS), bg)

    # -- masks -------------------------------------------------------------
    def mask(self):
        return Image.new("L", self.img.size, 0)

    @staticmethod
    def _box(box):
        x0, y0, x1, y1 = box
        return [min(x0, x1) * SS, min(y0, y1) * SS, max(x0, x1) * SS, max(y0, y1) * SS]

    def ellipse_mask(self, box):
        m = self.mask()
        ImageDraw.Draw(m).ellipse(self._box(box), fill=255)
        return m

    def poly_mask(self, pts):
        m = self.mask()
        ImageDraw.Draw(m).polygon([(x * SS, y * SS) for x, y in pts], fill=255)
        return m

    def rrect_mask(self, box, r):
        m = self.mask()
        ImageDraw.Draw(m).rounded_rectangle(self._box(box), radius=r * SS, fill=255)
        return m

    def line_mask(self, pts, width):
        m = self.mask()
        d = ImageDraw.Draw(m)
        sp = [(x * SS, y * SS) for x, y in pts]
        d.line(sp, fill=255, width=max(1, int(width * SS)), joint="curve")
        r = width * SS / 2
        for x, y in (sp[0], sp[-1]):
            d.ellipse([x - r, y - r, x + r, y + r], fill=255)
        return m

    # -- fills -------------------------------------------------------------
    def fill(self, m, color, alpha=255, top=None, bottom=None, y0=None, y1=None):
        """Paints colour through mask m; with top/bottom a vertical gradient
        between rows y0 and y1 (final pixels; default the mask's extent)."""
        if alpha < 255:
            m = m.point(lambda v: v * alpha // 255)
        if top is None and bottom is None:
            layer = Image.new("RGBA", self.img.size, tuple(color) + (255,))
        else:
            top = top or color
            bottom = bottom or color
            bbox = m.getbbox()
            if bbox is None:
                return
            a = (y0 * SS) if y0 is not None else bbox[1]
            b = (y1 * SS) if y1 is not None else bbox[3]
            layer = gradient(self.img.size, top, bottom, a, b)
        # "over" compositing: pasting through the mask would pull the colour
        # of soft edges towards the transparent black underneath
        layer.putalpha(m)
        self.img.alpha_composite(layer)

    def ellipse(self, box, color, outline=None, width=2, **grad):
        m = self.ellipse_mask(box)
        if outline is not None:
            self.fill(grow(m, width), outline)
        self.fill(m, color, **grad)
        return m

    def poly(self, pts, color, outline=None, width=2, **grad):
        m = self.poly_mask(pts)
        if outline is not None:
            self.fill(grow(m, width), outline)
        self.fill(m, color, **grad)
        return m

    def rrect(self, box, r, color, outline=None, width=2, **grad):
        m = self.rrect_mask(box, r)
        if outline is not None:
            self.fill(grow(m, width), outline)
        self.fill(m, color, **grad)
        return m

    def line(self, pts, width, color, outline=None, owidth=2, alpha=255):
        m = self.line_mask(pts, width)
        if outline is not None:
            self.fill(grow(m, owidth), outline, alpha=alpha)
        self.fill(m, color, alpha=alpha)
        return m

    def glow(self, center, radius, color, strength=200):
        """A soft round light (additive-looking: painted over). It fades to
        nothing at `radius`: a blurred disc would leave a faint tail out to
        the picture's corners, and drawn additively in a battle that tail
        showed as a light square around every ring."""
        x, y = center
        r = max(1, int(round(radius * SS)))
        # radial_gradient: 0 at the centre, 128 at the middle of each edge
        falloff = Image.radial_gradient("L").point(
            lambda v: int(round(255 * (1 - v / 128) ** 2)) if v < 128 else 0).resize((2 * r, 2 * r), Image.BILINEAR)
        m = self.mask()
        m.paste(falloff, (int(round(x * SS)) - r, int(round(y * SS)) - r))
        self.fill(m, color, alpha=strength)

    def text(self, xy, s, size, color, anchor="mm", outline=None, owidth=2, bold=True):
        if any(ch.isalpha() for ch in s):
            DRAWN_WORDS.append(s)
        d = ImageDraw.Draw(self.img)
        f = font(size * SS, bold)
        x, y = xy
        if outline is not None:
            d.text((x * SS, y * SS), s, font=f, fill=tuple(outline) + (255,), anchor=anchor,
                   stroke_width=int(owidth * SS), stroke_fill=tuple(outline) + (255,))
        d.text((x * SS, y * SS), s, font=f, fill=tuple(color) + (255,), anchor=anchor)

    def paste(self, other, xy=(0, 0)):
        """Composites another Canvas (same SS) at final-pixel offset xy."""
        self.img.alpha_composite(other.img, (int(xy[0] * SS), int(xy[1] * SS)))

    def outline_all(self, color, width):
        """Dark outline around everything drawn so far."""
        a = self.img.getchannel("A").point(lambda v: 255 if v > 40 else 0)
        ring = grow(a, width)
        under = Image.new("RGBA", self.img.size, tuple(color) + (0,))
        under.putalpha(ring)
        under.alpha_composite(self.img)
        self.img = under

    def shadow(self, box, alpha=90):
        m = self.ellipse_mask(box).filter(ImageFilter.GaussianBlur(3 * SS))
        under = Image.new("RGBA", self.img.size, (10, 10, 20, 0))
        under.putalpha(m.point(lambda v: v * alpha // 255))
        under.alpha_composite(self.img)
        self.img = under

    def final(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)


def keep_off_edges(img, margin=2):
    """A picture meant to float over others (an effect, a bullet, an icon, a
    figure, a portrait) must end inside its own borders: anything left on
    the outermost pixels shows as a hard line or a box once the picture is
    scaled or drawn additively. Shrinks what reaches them into a clear
    margin of `margin` pixels, centred; a picture already clear is kept."""
    alpha = img.getchannel("A")
    w, h = img.size
    inner = (margin, margin, w - margin, h - margin)
    if w <= 2 * margin + 1 or h <= 2 * margin + 1:
        return img
    edge = ImageChops.subtract(alpha, _inside_mask(img.size, inner))
    if edge.getbbox() is None:
        return img
    box = alpha.getbbox()
    content = img.crop(box)
    room_w, room_h = w - 2 * margin, h - 2 * margin
    scale = min(room_w / content.width, room_h / content.height, 1.0)
    content = content.resize((max(1, int(content.width * scale)), max(1, int(content.height * scale))), Image.LANCZOS)
    out = Image.new("RGBA", img.size, (0, 0, 0, 0))
    # the content keeps its place as far as the margin allows
    cx = (box[0] + box[2]) / 2 * scale + (w / 2) * (1 - scale)
    cy = (box[1] + box[3]) / 2 * scale + (h / 2) * (1 - scale)
    x = int(round(min(max(cx - content.width / 2, margin), w - margin - content.width)))
    y = int(round(min(max(cy - content.height / 2, margin), h - margin - content.height)))
    out.alpha_composite(content, (x, y))
    # a resampling tail on the margin is cut, not kept
    out.putalpha(ImageChops.multiply(out.getchannel("A"), _inside_mask(img.size, inner)))
    return out


def _inside_mask(size, box):
    m = Image.new("L", size, 0)
    ImageDraw.Draw(m).rectangle([box[0], box[1], box[2] - 1, box[3] - 1], fill=255)
    return m


def grow(m, width):
    """Mask m grown by width final pixels (a box blur and a low threshold:
    much faster than a max filter and round enough after the downscale)."""
    r = width * SS
    if r < 1:
        return m
    return m.filter(ImageFilter.BoxBlur(r)).point(_GROW_LUT)


_GROW_LUT = [0] * 6 + [255] * 250


def gradient(size, top, bottom, y0, y1):
    """Vertical gradient image; rows above y0 are top, below y1 bottom."""
    w, h = size
    col = Image.new("RGBA", (1, h))
    span = max(1, y1 - y0)
    px = col.load()
    for y in range(h):
        t = min(1.0, max(0.0, (y - y0) / span))
        c = mix(top, bottom, t)
        px[0, y] = c + (255,)
    return col.resize((w, h), Image.NEAREST)


def radial(w, h, inner, outer, cx=None, cy=None, r=None):
    """Radial gradient picture (final pixels, no supersampling)."""
    cx = w / 2 if cx is None else cx
    cy = h / 2 if cy is None else cy
    r = r or math.hypot(w, h) / 2
    small = Image.new("RGB", (64, 64))
    px = small.load()
    for y in range(64):
        for x in range(64):
            d = math.hypot((x + 0.5) / 64 * w - cx, (y + 0.5) / 64 * h - cy) / r
            px[x, y] = mix(inner, outer, min(1.0, d))
    return small.resize((w, h), Image.BILINEAR)


def save_png(img, path_or_none=None):
    """PNG bytes: fixed compression, no metadata chunks (no time, no text)."""
    buf = io.BytesIO()
    img.save(buf, format="PNG", compress_level=6, optimize=False)
    return buf.getvalue()


def save_jpg(img, quality=86):
    buf = io.BytesIO()
    img.convert("RGB").save(buf, format="JPEG", quality=quality, optimize=False, progressive=False,
                            subsampling=2)
    return buf.getvalue()
