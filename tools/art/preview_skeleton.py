#!/usr/bin/env python3
"""Draws frames of a skeleton animation into one picture, following
docs/skeleton-format.md: a check of the keyframes by eye, and the reference
reading of the format (bones, slots, skins, timelines, curves).

Usage: preview_skeleton.py JSON SKIN ANIMATION OUT.png [--frames N] [--scale S]
"""
import argparse
import json
import math
import os

from PIL import Image, ImageChops, ImageDraw


def lerp(a, b, t):
    return a + (b - a) * t


def ease(t):
    return t * t * (3 - 2 * t)


def sample(keys, time, fields):
    """Value of a timeline at time (linear, "ease" or "stepped" to the next key)."""
    if time <= keys[0]["time"]:
        return [keys[0][f] for f in fields]
    for a, b in zip(keys, keys[1:]):
        if a["time"] <= time < b["time"]:
            t = (time - a["time"]) / max(1e-9, b["time"] - a["time"])
            curve = a.get("curve", "linear")
            if curve == "stepped":
                t = 0.0
            elif curve == "ease":
                t = ease(t)
            return [lerp(a[f], b[f], t) for f in fields]
    return [keys[-1][f] for f in fields]


def color_of(hexstr):
    return [int(hexstr[i:i + 2], 16) / 255.0 for i in (0, 2, 4, 6)]


def pose(doc, anim, time):
    bones = {b["name"]: dict(b) for b in doc["bones"]}
    slots = {s["name"]: dict(s) for s in doc["slots"]}
    for b in bones.values():
        b.setdefault("x", 0)
        b.setdefault("y", 0)
        b.setdefault("rotation", 0)
        b.setdefault("scaleX", 1)
        b.setdefault("scaleY", 1)
    for s in slots.values():
        s["rgba"] = color_of(s.get("color", "ffffffff"))
    for tl in anim.get("timelines", []):
        keys = tl["keys"]
        if not keys:
            continue
        kind = tl["type"]
        if kind == "translate":
            dx, dy = sample(keys, time, ("x", "y"))
            bones[tl["bone"]]["x"] += dx
            bones[tl["bone"]]["y"] += dy
        elif kind == "rotate":
            bones[tl["bone"]]["rotation"] += sample(keys, time, ("angle",))[0]
        elif kind == "scale":
            sx, sy = sample(keys, time, ("x", "y"))
            bones[tl["bone"]]["scaleX"] *= sx
            bones[tl["bone"]]["scaleY"] *= sy
        elif kind == "color":
            before = [k for k in keys if k["time"] <= time]
            nxt = [k for k in keys if k["time"] > time]
            if not before:
                slots[tl["slot"]]["rgba"] = color_of(keys[0]["color"])
            elif not nxt or before[-1].get("curve") == "stepped":
                slots[tl["slot"]]["rgba"] = color_of(before[-1]["color"])
            else:
                a, b = before[-1], nxt[0]
                t = (time - a["time"]) / max(1e-9, b["time"] - a["time"])
                if a.get("curve") == "ease":
                    t = ease(t)
                slots[tl["slot"]]["rgba"] = [lerp(x, y, t) for x, y in zip(color_of(a["color"]), color_of(b["color"]))]
        elif kind == "attachment":
            current = slots[tl["slot"]].get("attachment")
            for k in keys:
                if k["time"] <= time:
                    current = k["name"]
            slots[tl["slot"]]["attachment"] = current
    # world transforms: 2x3 matrices, y up
    world = {}

    def matrix(name):
        if name in world:
            return world[name]
        b = bones[name]
        r = math.radians(b["rotation"])
        local = (math.cos(r) * b["scaleX"], -math.sin(r) * b["scaleY"], b["x"],
                 math.sin(r) * b["scaleX"], math.cos(r) * b["scaleY"], b["y"])
        if b.get("parent"):
            p = matrix(b["parent"])
            m = (p[0] * local[0] + p[1] * local[3], p[0] * local[1] + p[1] * local[4], p[0] * local[2] + p[1] * local[5] + p[2],
                 p[3] * local[0] + p[4] * local[3], p[3] * local[1] + p[4] * local[4], p[3] * local[2] + p[4] * local[5] + p[5])
        else:
            m = local
        world[name] = m
        return m

    return bones, slots, matrix


def render(json_path, skin, anim_name, time, size=(640, 1136), scale=1.0, regions=None):
    doc = json.load(open(json_path))
    anim = doc["animations"][anim_name]
    if anim["duration"] > 0:
        time = min(time, anim["duration"])
    _, slots, matrix = pose(doc, anim, time)
    w, h = int(size[0] * scale), int(size[1] * scale)
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    atts = doc["skins"].get(skin, {}).get("attachments", {})
    for s in doc["slots"]:
        slot = slots[s["name"]]
        name = slot.get("attachment")
        if not name or name not in atts.get(s["name"], {}):
            continue
        a = atts[s["name"]][name]
        pic = regions[a["region"]].resize((max(1, int(a["width"] * scale)), max(1, int(a["height"] * scale))))
        m = matrix(s["bone"])
        sx = math.hypot(m[0], m[3])
        sy = math.hypot(m[1], m[4])
        rot = math.degrees(math.atan2(m[3], m[0])) + a.get("rotation", 0)
        if sx < 1e-3 or sy < 1e-3:
            continue
        pic = pic.resize((max(1, int(pic.width * sx)), max(1, int(pic.height * sy))))
        pic = pic.rotate(rot, expand=True, resample=Image.BICUBIC)
        r, g, b, al = slot["rgba"]
        if (r, g, b, al) != (1, 1, 1, 1):
            px = pic.split()
            pic = Image.merge("RGBA", [px[0].point(lambda v: int(v * r)), px[1].point(lambda v: int(v * g)),
                                       px[2].point(lambda v: int(v * b)), px[3].point(lambda v: int(v * al))])
        cx = w / 2 + (m[2] + m[0] * a.get("x", 0) + m[1] * a.get("y", 0)) * scale
        cy = h / 2 - (m[5] + m[3] * a.get("x", 0) + m[4] * a.get("y", 0)) * scale
        layer = Image.new("RGBA", out.size, (0, 0, 0, 0))
        x0, y0 = int(cx - pic.width / 2), int(cy - pic.height / 2)
        # clip to the picture, then composite "over" (or add, for additive slots)
        sx0, sy0 = max(0, -x0), max(0, -y0)
        ex, ey = min(pic.width, w - x0), min(pic.height, h - y0)
        if ex <= sx0 or ey <= sy0:
            continue
        layer.alpha_composite(pic.crop((sx0, sy0, ex, ey)), (x0 + sx0, y0 + sy0))
        if s.get("blend") == "additive":
            rgb = Image.merge("RGB", layer.split()[:3])
            lit = ImageChops.multiply(rgb, Image.merge("RGB", [layer.getchannel("A")] * 3))
            base = Image.merge("RGB", out.split()[:3])
            alpha = ImageChops.lighter(out.getchannel("A"), layer.getchannel("A"))
            out = Image.merge("RGBA", list(ImageChops.add(base, lit).split()) + [alpha])
        else:
            out = Image.alpha_composite(out, layer)
    return out


def load_regions(json_path):
    atlas = json_path[:-5] + ".atlas"
    regions = {}
    page = None
    for line in open(atlas):
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        if words[0] == "page":
            page = Image.open(os.path.join(os.path.dirname(atlas), words[1])).convert("RGBA")
        elif words[0] == "region":
            x, y, w, h = (int(v) for v in words[2].split(","))
            regions[words[1]] = page.crop((x, y, x + w, y + h))
    return regions


def strip(json_path, skin, anim_name, frames=6, scale=0.25, size=(640, 1136), bg=(40, 44, 58)):
    doc = json.load(open(json_path))
    d = doc["animations"][anim_name]["duration"]
    regions = load_regions(json_path)
    cells = []
    for i in range(frames):
        t = d * i / max(1, frames - 1)
        cells.append((t, render(json_path, skin, anim_name, t, size, scale, regions)))
    cw, ch = cells[0][1].size
    sheet = Image.new("RGB", (cw * frames, ch + 18), bg)
    dr = ImageDraw.Draw(sheet)
    for i, (t, img) in enumerate(cells):
        sheet.paste(img, (i * cw, 18), img)
        dr.text((i * cw + 4, 2), "%s/%s t=%.2f" % (skin, anim_name, t), fill=(230, 230, 230))
    return sheet


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("json")
    ap.add_argument("skin")
    ap.add_argument("animation")
    ap.add_argument("out")
    ap.add_argument("--frames", type=int, default=6)
    ap.add_argument("--scale", type=float, default=0.25)
    a = ap.parse_args()
    strip(a.json, a.skin, a.animation, a.frames, a.scale).save(a.out)


if __name__ == "__main__":
    main()
