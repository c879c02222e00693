// UnitPictures: the picture paths and small texts every unit screen (town,
// shop, world map, battle result) shows for a unit: its illustration, slot picture,
// passive icons, tier and evolution marks, attack type, and the level label.
// Depends on: nothing but the standard library (paths are built, not loaded).
#pragma once

#include <string>

class UnitPictures {
public:
    // "res/GameRes/en/common/char/char%d_1.png" with kind + 1.
    static std::string Illust(int kind);
    // "res/GameRes/en/common/charslot/char%dslot.png" with kind + 1.
    static std::string Slot(int kind);
    // The passive's icon, or the lock picture for -1 (or any number outside 0..33).
    static std::string Passive(int passive);
    // "res/GameRes/en/common/tier%d.png".
    static std::string Tier(int tier);
    // "res/GameRes/en/common/tierleaf%d.png" with 3 - stage.
    static std::string TierLeaf(int stage);
    // The attack type's picture; any value but 0..3 shows the melee one.
    static std::string AttackType(int attackType);
    // The attack type's UI line (6..9), or -1 for a value outside 0..3.
    static int AttackTypeLine(int attackType);
    // "Lv.%d" (level + 1) below the cap, "Lv.F" at it; `gap` puts a space after the point.
    static std::string Level(int level, int maxLevel, bool gap);
};
