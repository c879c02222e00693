"""Which asset files the game names.

Three sources: the list of names the game is known to use
(tools/art/known_names.txt), every "res/GameRes/..." string in the layouts
(res/*.csb) and in the game's sources (Classes/, platform/), and the sizes
the layouts give the pictures they show. Names with %d are expanded by
tools/art/name_patterns.txt (the content checker reads the same file).
A folder ("ends with /") and a text, XML or layout file are not assets.
"""
import glob
import math
import os
import re
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
NAME_RE = re.compile(r'"(res/GameRes/[^"\s]*)"')
ASSET_EXT = (".png", ".jpg", ".jpeg", ".wav", ".mp3", ".ogg", ".ttf", ".ttc", ".otf", ".fnt", ".json", ".atlas")
PICTURE_ATTRS = {"picture", "normal", "pressed", "disabled", "backgroundImage"}


def load_patterns(root):
    """pattern -> list of (lo, hi) ranges, one per %d."""
    patterns = {}
    with open(os.path.join(root, "tools", "art", "name_patterns.txt"), encoding="utf-8") as src:
        for line in src:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            parts = line.split()
            ranges = []
            for r in parts[1:]:
                lo, hi = r.split("-")
                ranges.append((int(lo), int(hi)))
            patterns[parts[0]] = ranges
    return patterns


def expand(name, patterns, unknown):
    """All concrete names for name; a %d pattern missing from the table is
    reported in unknown and gives nothing."""
    count = name.count("%d")
    if count == 0:
        return [name]
    if name not in patterns or len(patterns[name]) != count:
        unknown.add(name)
        return []
    out = [""]
    pieces = name.split("%d")
    for i, (lo, hi) in enumerate(patterns[name]):
        out = [o + pieces[i] + str(v) for o in out for v in range(lo, hi + 1)]
    return [o + pieces[-1] for o in out]


def source_files(root):
    files = sorted(glob.glob(os.path.join(root, "res", "*.csb")))
    for folder in ("Classes", "platform"):
        for ext in ("h", "cpp"):
            files += sorted(glob.glob(os.path.join(root, folder, "**", "*." + ext), recursive=True))
    return files


FILE_NAME_RE = re.compile(r"^[A-Za-z0-9_./%-]+$")


def is_asset(name):
    if name.endswith("/") or not FILE_NAME_RE.match(name):
        return False  # a folder, or prose such as ".../<resName>_1.png" in a comment
    if name.startswith(("res/GameRes/xml/", "res/GameRes/txt/")):
        return False
    return True


def bullet_frames(name):
    """A projectile picture base ("…/bullet_fire") stands for its two frames."""
    base = os.path.basename(name)
    if base.startswith("bullet_") and "." not in base:
        return [name + "1.png", name + "2.png"]
    return None


def layout_elements(root):
    """Every element of every layout under res/, layouts in name order; a
    layout that does not parse is passed over."""
    for path in sorted(glob.glob(os.path.join(root, "res", "*.csb"))):
        try:
            tree = ET.parse(path)
        except (ET.ParseError, OSError):
            continue
        yield from tree.iter()


def element_size(el):
    """An element's size="w,h" as two finite floats; None without one or when it does not read."""
    size = el.get("size")
    if not size:
        return None
    try:
        w, h = (float(v) for v in size.split(","))
    except ValueError:
        return None
    return (w, h) if math.isfinite(w) and math.isfinite(h) else None


def layout_sizes(root):
    """picture name -> list of (w, h) the layouts give the nodes showing it."""
    sizes = {}
    for el in layout_elements(root):
        size = element_size(el)
        if not size or size[0] < 1 or size[1] < 1:
            continue
        shown = (int(round(size[0])), int(round(size[1])))
        for attr in PICTURE_ATTRS:
            pic = el.get(attr)
            if pic and pic.startswith("res/GameRes/"):
                sizes.setdefault(pic, [])
                if shown not in sizes[pic]:
                    sizes[pic].append(shown)
    return sizes


def node_sizes(root):
    """layout node name -> its size, first occurrence in file order."""
    sizes = {}
    for el in layout_elements(root):
        name, size = el.get("name"), element_size(el)
        if name and size and name not in sizes:
            w, h = int(round(size[0])), int(round(size[1]))
            if w > 0 and h > 0:
                sizes[name] = (w, h)
    return sizes


def unlabelled_buttons(root):
    """Button and tab pictures that the layouts show only with no title and
    no text label inside: their picture has to carry the word itself. A
    picture some layout labels keeps no word (it would read twice there)."""
    found = set()
    labelled = set()
    for path in sorted(glob.glob(os.path.join(root, "res", "*.csb"))):
        try:
            tree = ET.parse(path)
        except (ET.ParseError, OSError):
            continue
        for el in tree.iter("Button"):
            has_label = bool(el.get("title")) or any(child.tag in ("Text", "TextBMFont") for child in el)
            for attr in ("normal", "pressed", "disabled"):
                pic = el.get(attr)
                if pic and pic.startswith("res/GameRes/"):
                    (labelled if has_label else found).add(pic)
    return found - labelled


def collect(root):
    """Returns (sorted names, {name: [sizes]}, unknown patterns, {name: [where]})."""
    patterns = load_patterns(root)
    unknown = set()
    found = {}
    raw = []
    with open(os.path.join(root, "tools", "art", "known_names.txt"), encoding="utf-8") as src:
        for line in src:
            line = line.split("#", 1)[0].strip()
            if line:
                raw.append((line, "tools/art/known_names.txt"))
    for path in source_files(root):
        try:
            text = open(path, encoding="utf-8", errors="replace").read()
        except OSError:
            continue
        rel = os.path.relpath(path, root)
        for m in NAME_RE.finditer(text):
            raw.append((m.group(1), rel))
    for name, where in raw:
        if not is_asset(name):
            continue
        frames = bullet_frames(name)
        concrete = frames if frames else expand(name, patterns, unknown)
        for n in concrete:
            if "%" in n or not n.lower().endswith(ASSET_EXT):
                continue
            found.setdefault(n, []).append(where)
            if n.endswith(".json") and n.startswith("res/GameRes/spine/"):
                found.setdefault(n[:-5] + ".atlas", []).append(where)
    return sorted(found), layout_sizes(root), sorted(unknown), found


_floating = None


def is_floating(name, region=None):
    """True for a picture (or an atlas region) listed in
    tools/art/floating_pictures.txt: one drawn over others, whose borders
    must be fully transparent."""
    global _floating
    if _floating is None:
        _floating = []
        with open(os.path.join(HERE, "floating_pictures.txt"), encoding="utf-8") as src:
            for line in src:
                line = line.split("#", 1)[0].strip()
                if line:
                    _floating.append(re.compile(line))
    key = name if region is None else "%s:%s" % (name, region)
    return any(p.fullmatch(key) for p in _floating)
