#!/usr/bin/env python3
"""Writes the game's skeleton files under res/GameRes/spine/ in our format
(docs/skeleton-format.md): for each skeleton a .json with the skins and the
named animations the game plays, and a placeholder .atlas naming its page.

The durations are the lengths the screens are timed around: the curtain halves
fit inside the 1.2 s the scenes wait, the ready-go call inside its 3 s, the
one-shot battle effects inside the 1 s after which they hide.

Usage: tools/make_skeletons.py [repository root]   (default: this file's parent's parent)
"""
import json
import os
import sys

FORMAT = {"format": "quillhaven-skeleton", "version": 1}

# path (under res/GameRes/spine) -> (skins, {animation: duration in seconds})
EFFECTS = [
    # skin, animation, one-shot duration (looping ones: one cycle)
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


def effect_skeleton():
    skins = ["eff_none"]
    animations = {"eff_none": 0.0}
    for skin, animation, duration in EFFECTS:
        if skin not in skins:
            skins.append(skin)
        animations.setdefault(animation, duration)
    return skins, animations


SKELETONS = {
    "ui/scene": (["scene", "scenejp", "sceneen", "result"],
                 {"none": 0.0, "close": 1.0, "open": 1.0, "open_result": 1.0}),
    "ui/readygo": (["none", "readygo"], {"none": 0.0, "readygo": 2.5}),
    "ui/winlose": (["win", "lose"], {"win": 1.5, "lose": 1.5}),
    "ui/charinfo": (["none", "revolution"], {"none": 0.0, "open": 1.5, "loop": 2.0}),
    "ui/summon": (["none", "normal", "rare", "premium", "summon"],
                  {"none": 0.0, "open_hatch": 1.5, "loop_hatch": 2.0, "open_summon": 1.5, "loop_summon": 2.0}),
    "ui/summonbtn": (["default"], {"summonbtn": 1.5}),
    "ui/portal": (["big", "small"], {"portal": 2.0}),
    "eff/eff_ingame": effect_skeleton(),
}


def skeleton_json(name, skins, animations):
    return {
        "skeleton": dict(FORMAT, name=name),
        "skins": {skin: {"attachments": {}} for skin in skins},
        "animations": {anim: {"duration": duration, "timelines": []} for anim, duration in animations.items()},
    }


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    for path, (skins, animations) in SKELETONS.items():
        base = os.path.join(root, "res", "GameRes", "spine", path)
        os.makedirs(os.path.dirname(base), exist_ok=True)
        name = os.path.basename(path)
        with open(base + ".json", "w", encoding="utf-8") as out:
            json.dump(skeleton_json(name, skins, animations), out, indent=2)
            out.write("\n")
        with open(base + ".atlas", "w", encoding="utf-8") as out:
            out.write("# quillhaven atlas, version 1: pages and regions of %s\n" % name)
            out.write("page %s.png\n" % name)
        print("wrote", base + ".json")


if __name__ == "__main__":
    main()
