"""Fonts: the two TrueType files come from Debian's fonts-noto-cjk; the three
bitmap fonts of the battle numbers are drawn here.

"font_en_kr.ttf" and "font_jp.ttf" are copies of NotoSansCJK-Bold.ttc, a
TrueType collection (FreeType and SDL2_ttf open it by face index: face 0
is the Japanese cut, face 1 the Korean one; every face covers Latin, kana,
Hangul and the common CJK ideographs). Its licence (SIL Open Font License
1.1) is written beside them.

Beside each TrueType file goes its measurements ("font_en_kr.metrics"): the
advance of every character of face 0 (the face the window opens), the line
metrics, and the Latin kerning pairs of the font's own kerning feature. The
engine measures and breaks lines from this table, headless and in the window
alike, so a test, the content checker and the screen agree on every break.

Bitmap fonts use the plain-text ".fnt" layout (docs/bitmap-font-format.md):
one page picture, one line per glyph with its place on the page, offsets
and advance.
"""
import os

from PIL import Image, ImageDraw, ImageFilter

from paint import FONT_BOLD, font, gradient, lighten, darken, save_png

NOTO = FONT_BOLD
LICENCE = "/usr/share/doc/fonts-noto-cjk/copyright"
GLYPHS = "0123456789+-,.%!x "

STYLES = {
    # name: (size, top colour, bottom colour, outline)
    "font": (40, (255, 255, 255), (255, 214, 120), (60, 20, 10)),
    "font_cri": (48, (255, 240, 120), (255, 80, 40), (70, 0, 10)),
    "font_heal": (40, (210, 255, 200), (60, 210, 90), (10, 50, 20)),
}


def ttf_bytes():
    with open(NOTO, "rb") as f:
        return f.read()


def licence_text():
    head = ("Quillhaven ships font_en_kr.ttf and font_jp.ttf as copies of Noto Sans CJK Bold\n"
            "(NotoSansCJK-Bold.ttc from Debian's fonts-noto-cjk), a font collection: open face\n"
            "index 1 for Korean and 0 for Japanese; every face covers Latin, kana and Hangul.\n"
            "Licence and copyright of the font follow.\n\n")
    try:
        with open(LICENCE, encoding="utf-8") as f:
            return head + f.read()
    except OSError:
        return head + "Noto Sans CJK: SIL Open Font License, Version 1.1.\n"


METRICS_FACE = 0
KERN_LIMIT = 0x2000  # full-width scripts are set solid; only Latin pairs kern


def metrics_text(path=NOTO, face=METRICS_FACE):
    """The measurements file of one font face (text, one record a line):
    "units", "line" (ascent, descent, gap), "adv first last advance" for runs
    of characters with one advance, "kern left right value"."""
    from fontTools.ttLib import TTFont
    f = TTFont(path, fontNumber=face, lazy=True)
    hhea = f["hhea"]
    cmap = f.getBestCmap()
    hmtx = f["hmtx"].metrics
    out = ["# quillhaven font metrics 1: %s face %d" % (os.path.basename(path), face),
           "units %d" % f["head"].unitsPerEm,
           "line %d %d %d" % (hhea.ascent, -hhea.descent, hhea.lineGap)]
    run = None
    for code in sorted(cmap):
        adv = hmtx[cmap[code]][0]
        if run and code == run[1] + 1 and adv == run[2]:
            run[1] = code
            continue
        if run:
            out.append("adv %d %d %d" % tuple(run))
        run = [code, code, adv]
    if run:
        out.append("adv %d %d %d" % tuple(run))
    by_glyph = {}
    for code, name in cmap.items():
        if code < KERN_LIMIT:
            by_glyph.setdefault(name, []).append(code)
    pairs = {}
    gpos = f["GPOS"].table if "GPOS" in f else None
    lookups = set()
    for rec in (gpos.FeatureList.FeatureRecord if gpos else []):
        if rec.FeatureTag == "kern":
            lookups.update(rec.Feature.LookupListIndex)
    for index in sorted(lookups):
        lookup = gpos.LookupList.Lookup[index]
        for sub in lookup.SubTable:
            if lookup.LookupType == 9:
                sub = sub.ExtSubTable
            if getattr(sub, "LookupType", 2) != 2 and lookup.LookupType != 2:
                continue
            firsts = [g for g in sub.Coverage.glyphs if g in by_glyph]
            if sub.Format == 1:
                for first, pair_set in zip(sub.Coverage.glyphs, sub.PairSet):
                    if first not in by_glyph:
                        continue
                    for rec in pair_set.PairValueRecord:
                        value = getattr(rec.Value1, "XAdvance", 0) if rec.Value1 is not None else 0
                        if value and rec.SecondGlyph in by_glyph:
                            pairs.setdefault((first, rec.SecondGlyph), value)
            else:
                class1 = sub.ClassDef1.classDefs
                class2 = sub.ClassDef2.classDefs
                for first in firsts:
                    row = sub.Class1Record[class1.get(first, 0)].Class2Record
                    for second in by_glyph:
                        rec = row[class2.get(second, 0)]
                        value = getattr(rec.Value1, "XAdvance", 0) if rec.Value1 is not None else 0
                        if value:
                            pairs.setdefault((first, second), value)
    for (first, second), value in sorted(pairs.items()):
        for a in by_glyph[first]:
            for b in by_glyph[second]:
                out.append("kern %d %d %d" % (a, b, value))
    return "\n".join(out) + "\n"


def bitmap_font(name):
    """(fnt text, page png bytes) for one of the battle number fonts."""
    size, top, bottom, outline = STYLES[name]
    f = font(size * 2)
    pad = 8
    cells = []
    for ch in GLYPHS:
        if ch == " ":
            cells.append((ch, None, size // 3))
            continue
        l, t, r, b = f.getbbox(ch, anchor="ls")
        w, h = (r - l) // 2 + pad * 2, (b - t) // 2 + pad * 2
        big = Image.new("RGBA", (w * 2, h * 2), (0, 0, 0, 0))
        m = Image.new("L", big.size, 0)
        ImageDraw.Draw(m).text((pad * 2 - l, pad * 2 - t), ch, font=f, fill=255, anchor="ls")
        ring = m.filter(ImageFilter.MaxFilter(9))
        fill = gradient(big.size, lighten(top, 0.2), bottom, pad * 2, big.size[1] - pad * 2)
        base = Image.new("RGBA", big.size, outline + (255,))
        big.paste(base, (0, 0), ring)
        big.paste(fill, (0, 0), m)
        img = big.resize((w, h), Image.LANCZOS)
        cells.append((ch, img, (r - l) // 2 + 2, t // 2 - pad))
    # one row page
    x = 0
    line_h = size + pad * 2
    page_w = 2
    for c in cells:
        if c[1] is not None:
            page_w += c[1].width + 2
    pw = 64
    while pw < page_w:
        pw *= 2
    ph = 64
    while ph < line_h + 4:
        ph *= 2
    page = Image.new("RGBA", (pw, ph), (0, 0, 0, 0))
    lines = []
    x = 1
    base = int(size * 0.85) + pad
    for c in cells:
        ch = c[0]
        if c[1] is None:
            lines.append("char id=%d x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=%d page=0 chnl=15"
                         % (ord(ch), c[2]))
            continue
        _, img, adv, top_off = c
        page.alpha_composite(img, (x, 1))
        yoff = base + top_off
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15"
                     % (ord(ch), x, 1, img.width, img.height, -pad + 2, yoff, adv))
        x += img.width + 2
    head = ['info face="Quillhaven %s" size=%d bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
            'padding=0,0,0,0 spacing=2,2 outline=2' % (name, size),
            "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0" % (line_h, base, pw, ph),
            'page id=0 file="%s.png"' % name,
            "chars count=%d" % len(lines)]
    return "\n".join(head + lines) + "\n", save_png(page)
