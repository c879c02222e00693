// UnitPictures: path and label builders for unit screens.
#include "units/UnitPictures.h"

#include <string>

namespace {

constexpr const char* kCommon = "res/GameRes/en/common/";
constexpr const char* kPassive = "res/GameRes/en/4charinfo/skill/passive/";
// Passive numbers run 0..33, so the icons reach from skill1.png to skill34.png.
constexpr int kPassiveCount = 34;

}  // namespace

std::string UnitPictures::Illust(int kind) {
    // Kinds count from 0 but the picture files from 1: kind 0 gives char1_1.png.
    return std::string(kCommon) + "char/char" + std::to_string(kind + 1) + "_1.png";
}

std::string UnitPictures::Slot(int kind) {
    return std::string(kCommon) + "charslot/char" + std::to_string(kind + 1) + "slot.png";
}

std::string UnitPictures::Passive(int passive) {
    // The -1 of an empty slot must stop here, or it would become skill0.png.
    if (passive < 0 || passive >= kPassiveCount) return std::string(kPassive) + "skilllock.png";
    return std::string(kPassive) + "skill" + std::to_string(passive + 1) + ".png";
}

std::string UnitPictures::Tier(int tier) {
    return std::string(kCommon) + "tier" + std::to_string(tier) + ".png";
}

std::string UnitPictures::TierLeaf(int stage) {
    // The file number falls as the stage rises: stage 0 gives tierleaf3.png, stage 2
    // tierleaf1.png.
    return std::string(kCommon) + "tierleaf" + std::to_string(3 - stage) + ".png";
}

std::string UnitPictures::AttackType(int attackType) {
    // These numbers mirror the AttackType enum in UnitClass.h and must change with it.
    switch (attackType) {
        case 1:
            return std::string(kCommon) + "type_range.png";
        case 2:
            return std::string(kCommon) + "type_jump.png";
        case 3:
            return std::string(kCommon) + "type_missile.png";
        default:
            return std::string(kCommon) + "type_milee.png";
    }
}

int UnitPictures::AttackTypeLine(int attackType) {
    return attackType >= 0 && attackType <= 3 ? 6 + attackType : -1;
}

std::string UnitPictures::Level(int level, int maxLevel, bool gap) {
    const std::string prefix = gap ? "Lv. " : "Lv.";
    // The stored level is compared, not the shown one: with maxLevel 30, level 29 reads Lv.30 and
    // level 30 reads Lv.F.
    if (level >= maxLevel) return prefix + "F";
    return prefix + std::to_string(level + 1);
}
