#!/usr/bin/env python3
"""Writes the world map's layout and the shop panels the town shares with it.

  res/WorldScene.csb           the whole world-map layout (map, bottom bar,
                               start effect, pointer, curtain and every
                               world-map dialog panel of this script)
  res/MainScene.csb            only the block between the markers
                               <!-- world: shop panels begin --> and
                               <!-- world: shop panels end --> (shop, summon
                               overlay, first-event portrait choice); the
                               rest of that file belongs to the town

Run from anywhere: python3 tools/world_layouts.py. The outputs are
committed; the build does not run this script, but CTest runs it with
--check, which writes nothing and fails when a committed file differs. Format: docs/layout-format.md.
Every dialog panel starts hidden and takes touches (touchEnabled), so a
touch on an open dialog never reaches the map below it. Nodes that are hit
or placed carry explicit sizes: pictures may be missing headless.
Blocks that other screens own (top bar, confirmation, warning and name
dialogs) are kept in EXTRA_WORLD_BLOCKS, copied from their owners' layouts.
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
FONT = "res/GameRes/font/font_en_kr.ttf"
W, H = 640, 1136
CX, CY = W // 2, H // 2


def attrs(**kv):
    out = []
    for key, value in kv.items():
        if value is None:
            continue
        key = key.rstrip("_")
        if isinstance(value, bool):
            value = "true" if value else "false"
        elif isinstance(value, tuple):
            value = ",".join(str(v) for v in value)
        out.append('%s="%s"' % (key, value))
    return " ".join(out)


class Block:
    def __init__(self, indent):
        self.lines = []
        self.indent = indent

    def open(self, kind, **kv):
        self.lines.append("  " * self.indent + "<%s %s>" % (kind, attrs(**kv)))
        self.indent += 1

    def close(self, kind):
        self.indent -= 1
        self.lines.append("  " * self.indent + "</%s>" % kind)

    def leaf(self, kind, wrap_before=None, **kv):
        line = "  " * self.indent + "<%s %s/>" % (kind, attrs(**kv))
        if wrap_before:
            # a long element goes on two lines, the second under the first attribute
            at = line.index(" %s=" % wrap_before)
            self.lines.extend([line[:at], " " * (line.index("<") + len(kind) + 2) + line[at + 1:]])
            return
        self.lines.append(line)

    def comment(self, text):
        self.lines.append("  " * self.indent + "<!-- %s -->" % text)

    def text(self, name, pos, size=26, text="", box=None, color=None, **kv):
        self.leaf("Text", name=name, position=pos, size=box, text=text, font=FONT, fontSize=size,
                  textColor=color, **kv)

    def button(self, name, pos, box, picture, tag=None, title=None, children=None, **kv):
        if children is None:
            self.leaf("Button", name=name, tag=tag, position=pos, size=box, normal=picture, title=title, **kv)
            return
        self.open("Button", name=name, tag=tag, position=pos, size=box, normal=picture, title=title, **kv)
        children()
        self.close("Button")

    def sprite(self, name, pos, box, picture, **kv):
        self.leaf("Sprite", name=name, position=pos, size=box, picture=picture, **kv)

    def dialog(self, name, box=(W, H), dim=True):
        """A dialog panel: centred, hidden, swallowing touches."""
        extra = dict(backgroundColor=(0, 0, 0), backgroundOpacity=150) if dim else {}
        self.open("Layout", name=name, position=(CX, CY), anchor=(0.5, 0.5), size=box, visible=False,
                  touchEnabled=True, **extra)


COMMON = "res/GameRes/en/common/"
WORLD = "res/GameRes/en/2world/"
SHOP = "res/GameRes/en/5shop/"
EVENT = "res/GameRes/en/1event/"
PASSIVE = "res/GameRes/en/4charinfo/skill/passive/"


# ---- shop and summon (town and world map) --------------------------------------

def shop_panels(b):
    b.comment("Shop with its three tabs")
    b.dialog("Panel_shop")
    b.sprite("shop_bg", (CX, 560), (600, 900), SHOP + "panel_shop.png")
    # each tab names itself in the player's language, greyed until chosen
    tab_outline = dict(outlineColor=(40, 30, 30, 255), outlineSize=2)
    for i, (tab, key) in enumerate([("nest", "@ui:64"), ("gold", "@ui:35"), ("cash", "@ui:36")]):
        x = 130 + i * 190
        b.button("Button_" + tab, (x, 960), (180, 80), SHOP + "tab_%s.png" % tab,
                 children=lambda key=key: b.text("Text_label", (90, 42), 30, key, box=(160, 56),
                                                 color=(225, 225, 230), **tab_outline))
        b.open("Sprite", name="tap_%s_on" % tab, position=(x, 960), size=(180, 80),
               picture=SHOP + "tab_%s_on.png" % tab, visible=False)
        b.text("Text_label", (90, 42), 30, key, box=(160, 56), color=(255, 255, 255), **tab_outline)
        b.close("Sprite")
    b.button("Button_close", (CX, 150), (220, 80), COMMON + "btn_close.png",
             children=lambda: b.text("Text_close", (110, 40), 30, "Close"))
    b.open("Sprite", name="notice", position=(CX, 560), size=(560, 150), picture=SHOP + "panel_notice.png",
           visible=False, z=10)
    b.text("Text_notice", (280, 75), 26, "", box=(520, 120))
    b.close("Sprite")

    b.open("Layout", name="Panel_nest", position=(20, 200), size=(600, 720))
    # each offer: its egg and name (the three nest summons) or its title (the
    # two location summons), and the price beside the picture of its currency
    offers = [("Button_buy1", "1000", None, "normal", "gold"), ("Button_buy2", "5000", None, "rare", "gold"),
              ("Button_buy3", "30000", None, "premium", "gold"),
              ("Button_buy4", "3", "Location (cash)", None, "cash"), ("Button_buy5", "3000", "Location (gold)", None, "gold")]
    positions = [(110, 560), (300, 560), (490, 560), (150, 130), (450, 130)]
    outline = dict(outlineColor=(0, 0, 0, 255), outlineSize=2)
    for (name, cost, title, egg, currency), pos in zip(offers, positions):
        def children(cost=cost, title=title, egg=egg, currency=currency):
            if egg:
                b.sprite("egg", (90, 96), (64, 80), SHOP + "egg_%s.png" % egg)
                b.text("Text_name", (90, 156), 20, "", box=(170, 28), **outline)
            b.sprite("currency", (40, 30), (30, 30), COMMON + "icon_%s.png" % currency)
            b.text("Text_cost", (102, 30), 26, cost, **outline)
            if title:
                b.text("Text_title", (90, 150), 24, title, box=(176, 60), **outline)
        b.button(name, pos, (180, 180), SHOP + "btn_%s.png" % name[7:].lower(),
                 disabled=SHOP + "btn_%s_disabled.png" % name[7:].lower() if title else None, children=children)
    b.leaf("Node", name="Node_suummon", position=(300, 400))
    b.open("Layout", name="Panel_location", position=(20, 240), size=(560, 220),
           backgroundImage=SHOP + "panel_location.png")
    b.text("Text_title", (280, 190), 28, "", box=(520, 36))
    b.text("Text_content", (280, 120), 22, "", box=(520, 80))
    b.text("Text_location", (280, 40), 22, "", box=(520, 60))
    # the desktop place chooser (shown only where the host lists places)
    b.button("Button_place", (494, 24), (120, 44), COMMON + "btn_long.png", visible=False,
             children=lambda: b.text("Text_place", (60, 22), 20, ""))
    b.close("Layout")
    b.close("Layout")

    for kind in ["gold", "cash"]:
        b.open("ScrollView", name="ScrollView_" + kind, position=(20, 200), size=(600, 720),
               innerSize=(600, 1400), direction="vertical", scrollBar=False, visible=False)
        for i in range(1, 11):
            y = 1400 - 70 - (i - 1) * 135
            b.open("Layout", name="list_%s%d" % (kind, i), position=(10, y - 60), size=(580, 120),
                   backgroundImage=SHOP + "list_%s.png" % kind)
            b.button("Button_buy%d" % i, (480, 60), (180, 90), SHOP + "btn_pack.png",
                     children=lambda i=i, kind=kind: b.text("Text_price", (90, 45), 26,
                                                            "Pack %d" % i))
            b.text("Text_amount", (200, 60), 28, "%s pack %d" % (kind.capitalize(), i))
            b.close("Layout")
        b.close("ScrollView")
    b.close("Layout")

    b.comment("Summon ceremony overlay")
    b.dialog("Panel_summon")
    b.leaf("Node", name="Node_1", position=(CX, 700))
    b.open("Layout", name="Panel_white", position=(0, 0), size=(W, H), backgroundColor=(255, 255, 255),
           backgroundOpacity=255, visible=False)
    b.close("Layout")
    b.sprite("charillust", (CX, 760), (400, 400), COMMON + "char/char1_1.png", visible=False)
    b.sprite("tierleaf", (CX, 990), (200, 60), COMMON + "tierleaf3.png", visible=False)
    b.open("Layout", name="hatch_info", position=(70, 200), size=(500, 330), visible=False,
           backgroundImage=SHOP + "panel_hatch_info.png")
    b.text("Text_name", (250, 300), 32, "")
    b.sprite("skilllock_1", (60, 300), (60, 60), PASSIVE + "skilllock.png")
    b.sprite("skilllock_2", (440, 300), (60, 60), PASSIVE + "skilllock.png")
    # each caption beside its picture or value, in the player's language
    b.sprite("tier_pic", (150, 230), (70, 40), COMMON + "tier2.png")
    b.sprite("type_pic", (372, 230), (44, 44), COMMON + "type_milee.png")
    b.text("Text_static_type", (70, 230), 22, "Tier")
    b.text("Text_static_atktype", (280, 230), 22, "Attack type")
    b.text("Text_atktype", (440, 230), 22, "")
    for i, (name, caption) in enumerate([("Text_hp", "hp"), ("Text_atk", "atk"), ("Text_spd", "spd"),
                                         ("Text_dex", "dex"), ("Text_cri", "cri")]):
        b.text("Text_static_" + caption, (60 + i * 95, 130), 22, "@ui:%d" % (59 + i), box=(90, 28),
               color=(200, 190, 160))
        b.text(name, (60 + i * 95, 80), 26, "0")
    b.close("Layout")
    b.button("Button_summon_close", (180, 120), (220, 80), COMMON + "btn_close.png", visible=False,
             children=lambda: b.text("Text_close", (110, 40), 30, "Close"))
    def share():
        b.text("Text_label", (110, 42), 30, "@ui:55", box=(196, 56), color=(255, 255, 255),
               outlineColor=(50, 30, 20, 255), outlineSize=3, wrap_before="fontSize")
        b.sprite("share_reward", (190, 80), (70, 50), SHOP + "icon_share_reward.png", visible=False)
    b.button("Button_share", (460, 120), (220, 80), SHOP + "btn_share.png", visible=False, children=share)
    b.close("Layout")


def first_event_panel(b):
    b.comment("First start: the portrait choice")
    b.dialog("Panel_event")
    b.sprite("event_bg", (CX, 580), (600, 760), EVENT + "panel_portrait.png")
    b.text("Text_title", (CX, 900), 34, "Choose your portrait")
    for i in range(6):
        x = 140 + (i % 3) * 180
        y = 740 - (i // 3) * 220
        b.button("Button_%d" % (i + 1), (x, y), (160, 200), EVENT + "user%d.png" % (i + 1),
                 children=lambda: b.sprite("btn_selecton", (80, 100), (170, 210), EVENT + "btn_selecton.png",
                                           visible=False))
    b.button("Button_close", (CX, 290), (220, 80), COMMON + "btn_close.png",
             children=lambda: b.text("Text_close", (110, 40), 30, "Close"))
    b.close("Layout")


# ---- world-map only ---------------------------------------------------------------

def skill_icons(b, names, y, xs):
    for name, x in zip(names, xs):
        b.sprite(name, (x, y), (44, 44), PASSIVE + "skilllock.png")


def stage_panels(b):
    b.comment("Stage briefing")
    b.dialog("Panel_stage")
    b.sprite("mission_bg", (CX, 620), (600, 900), WORLD + "panel_mission.png")
    b.sprite("tower_bg", (CX, 620), (600, 900), WORLD + "panel_tower.png", visible=False)
    b.text("Text_title", (CX, 1020), 36, "", box=(540, 44))
    b.text("Text_mission_info", (CX, 950), 24, "", box=(540, 80))
    b.text("Text_stage", (CX, 880), 30, "", visible=False)
    b.button("Button_left", (130, 880), (80, 80), WORLD + "btn_left.png", visible=False)
    b.button("Button_right", (510, 880), (80, 80), WORLD + "btn_right.png", visible=False)
    for i in range(1, 5):
        def enemy(i=i):
            b.button("Button_1", (20, 110), (44, 44), COMMON + "128alpha.png", tag=i)
            b.button("Button_2", (90, 110), (44, 44), COMMON + "128alpha.png", tag=i + 4)
            skill_icons(b, ["skill1_1", "skill1_2"], 110, [20, 90])
            b.text("Text_lv", (55, 10), 22, "Lv.1")
        # All four stand at the centre: the briefing spreads them 116 apart around it.
        b.open("Sprite", name="charslot_%d" % i, position=(CX, 740), size=(110, 130),
               picture=COMMON + "charslot/char1slot.png", visible=False)
        enemy()
        b.close("Sprite")
    for i in range(1, 5):
        def slot(i=i):
            b.open("Layout", name="Panel_bg", position=(0, 0), size=(130, 250), visible=False,
                   backgroundImage=WORLD + "panel_slot_on.png")
            b.sprite("charillust", (65, 150), (120, 120), COMMON + "char/char1_1.png")
            b.sprite("tierleaf", (65, 225), (80, 24), COMMON + "tierleaf3.png")
            b.sprite("tier_pic", (25, 80), (44, 26), COMMON + "tier2.png")
            b.sprite("type_pic", (105, 80), (36, 36), COMMON + "type_milee.png")
            skill_icons(b, ["skill1", "skill2"], 35, [30, 100])
            b.comment("a card is 130 wide: an eight-letter katakana name fits it at 16")
            b.leaf("Text", name="Text_name", position=(65, 105), size=(128, 48), minFontSize=16, text="", font=FONT,
                   fontSize=20)
            b.text("Text_lv", (65, 60), 20, "")
            b.close("Layout")
            b.button("Button_skill1", (30, 35), (50, 50), COMMON + "128alpha.png", tag=i)
            b.button("Button_skill2", (100, 35), (50, 50), COMMON + "128alpha.png", tag=i + 4)
        b.button("Button_unit%d" % i, (110 + (i - 1) * 140, 450), (130, 250), WORLD + "btn_slot_empty.png",
                 children=slot)
    b.button("Button_close", (190, 230), (220, 80), COMMON + "btn_close.png",
             children=lambda: b.text("Text_cancle", (110, 40), 30, "Cancel"))
    b.button("Button_start", (450, 230), (220, 80), WORLD + "btn_start.png",
             children=lambda: b.text("Text_start", (110, 40), 30, "Start"))
    for name in ["infobg", "infobg2"]:
        b.open("Sprite", name=name, position=(CX, 620), size=(520, 160), picture=WORLD + "panel_skill_tip.png",
               opacity=0)
        b.text("Text_title", (260, 125), 28, "")
        b.text("Text_content", (260, 60), 22, "", box=(480, 80))
        b.close("Sprite")
    b.close("Layout")

    b.comment("Team-slot unit picker (slides up over the briefing)")
    b.dialog("Panel_myslot", dim=False)
    b.sprite("myslot_bg", (CX, 560), (600, 1000), WORLD + "panel_myslot.png")
    b.leaf("ScrollView", name="ScrollView_unit", position=(45, 170), size=(550, 880), innerSize=(550, 985),
           direction="vertical", scrollBar=False)
    b.button("Button_close", (CX, 110), (220, 80), COMMON + "btn_close.png",
             children=lambda: b.text("Text_close", (110, 40), 30, "Close"))
    b.close("Layout")

    b.comment("Total war entry")
    b.dialog("Panel_stage2")
    b.sprite("totalwar_bg", (CX, 600), (600, 700), WORLD + "panel_totalwar.png")
    b.text("Text_title", (CX, 880), 36, "", box=(540, 44))
    b.text("Text_content", (CX, 760), 24, "", box=(540, 120))
    b.text("Text_lv", (CX, 640), 40, "Lv.1")
    b.text("Text_reword", (CX, 540), 24, "Win: 3 cash")
    b.button("Button_close", (190, 350), (220, 80), COMMON + "btn_close.png",
             children=lambda: b.text("Text_cancle", (110, 40), 30, "Cancel"))
    b.button("Button_start", (450, 350), (220, 80), WORLD + "btn_start.png",
             children=lambda: b.text("Text_start", (110, 40), 30, "Start"))
    b.close("Layout")

    b.comment("Story event: the dim beneath it covers the whole screen and does not grow with the story; "
              "the speakers stand along the bottom (placed by the story), the bubble above them")
    b.open("Layout", name="Panel_event_dim", position=(0, 0), size=(W, H), visible=False,
           backgroundColor=(0, 0, 0), backgroundOpacity=150)
    b.close("Layout")
    b.dialog("Panel_event", dim=False)
    b.button("Button_event", (CX, CY), (W, H), COMMON + "128alpha.png")
    portraits = [(150, 150), (490, 150), (490, 150)]
    for i, pos in enumerate(portraits, 1):
        b.sprite("char%d" % i, pos, (240, 336), EVENT + "char%d.png" % i, anchor=(0.5, 0), flipX=(i == 1))
    bubbles = [(CX, 700), (CX, 700), (CX, 700)]
    for i, pos in enumerate(bubbles, 1):
        b.open("Sprite", name="txtbg%d" % i, position=pos, size=(600, 200), picture=EVENT + "txtbg.png",
               visible=False)
        b.text("Text_content", (300, 100), 26, "", box=(560, 170))
        b.close("Sprite")
    b.text("Text_next", (CX, 80), 24, "", color=(255, 255, 255), outlineColor=(0, 0, 0, 255), outlineSize=2)
    b.close("Layout")


def black_cover(b):
    """The opaque black sheet over the whole screen that a start effect or the curtain lifts."""
    b.open("Layout", name="Panel_black", position=(0, 0), size=(W, H), backgroundColor=(0, 0, 0),
           backgroundOpacity=255)
    b.close("Layout")


def world_scene(top_blocks, dialog_blocks):
    b = Block(2)
    b.comment("The map: a waving fantasy map below the city map, cut open at every portal")
    b.open("Layout", name="Panel_1", position=(CX, 0), anchor=(0.5, 0), size=(W, H))
    b.leaf("Node", name="Node_1", position=(0, 0))
    b.sprite("map_fantasy", (CX, CY), (W, H), WORLD + "map_fantasy.jpg")
    b.sprite("map_city", (CX, CY), (W, H), WORLD + "map_city.jpg")
    b.close("Layout")

    b.comment("Bottom bar: back to town, main-mission tip")
    b.open("Layout", name="Panel_down", position=(CX, 0), anchor=(0.5, 0), size=(W, 140))
    b.button("Button_back", (100, 70), (170, 100), WORLD + "btn_back.png",
             children=lambda: b.text("Text_name", (85, 20), 26, "Town"))
    b.button("Button_tip", (560, 70), (110, 100), WORLD + "btn_tip.png")
    b.open("Sprite", name="terms_pic", position=(CX, 260), size=(600, 160), picture=WORLD + "panel_terms.png",
           opacity=0)
    b.text("Text_title", (300, 125), 28, "")
    b.text("Text_content", (300, 60), 24, "", box=(560, 80))
    b.close("Sprite")
    b.close("Layout")
    for block in top_blocks:
        b.lines.extend(block)

    stage_panels(b)
    shop_panels(b)
    for block in dialog_blocks:
        b.lines.extend(block)

    b.comment("First-battle pointer")
    b.open("Layout", name="Panel_tutorial", position=(CX, 0), anchor=(0.5, 0), size=(W, H), visible=False)
    b.sprite("tutorial", (CX, CY), (120, 120), COMMON + "tutorial_hand.png")
    b.close("Layout")

    b.comment("Start effect: the city map zooms away")
    b.open("Layout", name="Panel_5", position=(CX, 0), anchor=(0.5, 0), size=(W, H))
    black_cover(b)
    b.sprite("map_city", (CX, CY), (W, H), WORLD + "map_city.jpg")
    b.close("Layout")

    b.comment("Curtain: its doors open onto the city map (the black cover lifts after 0.5 s)")
    b.open("Layout", name="Panel_4", position=(CX, 0), anchor=(0.5, 0), size=(W, H))
    black_cover(b)
    b.close("Layout")

    head = ['<?xml version="1.0" encoding="UTF-8"?>',
            "<!-- The world map. Written by tools/world_layouts.py; edit that script, not this file. -->",
            '<LayoutFile version="1">',
            '  <Node name="WorldScene" size="%d,%d">' % (W, H)]
    return "\n".join(head + b.lines + ["  </Node>", "</LayoutFile>", ""])


BEGIN = "<!-- world: shop panels begin -->"
END = "<!-- world: shop panels end -->"


def town_block(indent):
    b = Block(indent)
    shop_panels(b)
    first_event_panel(b)
    pad = "  " * indent
    return "\n".join([pad + BEGIN] + b.lines + [pad + END])


def borrowed_blocks(path, names):
    """Copies the named top-level panels from another screen's layout, so the
    world map shows the same top bar and shared dialogs as the town."""
    if not os.path.exists(path):
        return []
    text = open(path, encoding="utf-8").read()
    blocks = []
    for name in names:
        match = re.search(r'^( *)<(\w+) name="%s"[^>]*?(/>|>.*?^\1</\2>)' % re.escape(name), text, re.S | re.M)
        if not match:
            print("world_layouts: %s has no panel %s" % (path, name), file=sys.stderr)
            continue
        lines = match.group(0).split("\n")
        base = len(match.group(1))
        blocks.append(["    " + line[base:] for line in lines])
    return blocks


def layouts():
    """The two files as this script writes them: {path: text}."""
    main_scene = os.path.join(ROOT, "res", "MainScene.csb")
    top = borrowed_blocks(main_scene, ["Panel_top"])
    dialogs = borrowed_blocks(main_scene, ["Panel_yesno", "Panel_warning"])
    out = {os.path.join(ROOT, "res", "WorldScene.csb"): world_scene(top, dialogs)}
    if not os.path.exists(main_scene):
        print("world_layouts: res/MainScene.csb not there yet; town block not written", file=sys.stderr)
        return out
    text = open(main_scene, encoding="utf-8").read()
    if BEGIN in text:
        start = text.index(BEGIN)
        line_start = text.rfind("\n", 0, start) + 1
        stop = text.index(END) + len(END)
        indent = (start - line_start) // 2
        text = text[:line_start] + town_block(indent) + text[stop:]
    else:
        # First run: below the guided-start hand (it points into the shop),
        # the shared dialogs and the curtain.
        anchor = '    <Layout name="Panel_tutorial"'
        at = text.index(anchor) if anchor in text else text.rindex("  </Node>")
        text = text[:at] + town_block(2) + "\n" + text[at:]
    out[main_scene] = text
    return out


def main():
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] and not check:
        sys.exit("usage: world_layouts.py [--check]")
    stale = []
    for path, text in layouts().items():
        if check:
            with open(path, encoding="utf-8") as f:
                if f.read() != text:
                    stale.append(os.path.relpath(path, ROOT))
            continue
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
    for path in stale:
        print("world_layouts: %s is not what this script writes: run python3 tools/world_layouts.py "
              "after editing the script, or put a hand edit of the file into the script" % path, file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
