// MissionLineUps: the line-up rules of every mission kind.
// Depends on: StageMgr, MyUnitMgr/UnitClass, eng::randomInt.
#include "progress/MissionLineUps.h"

#include <algorithm>
#include <climits>

#include "data/StageMgr.h"
#include "data/UnitDef.h"
#include "engine/services/Random.h"
#include "profile/MyUnitMgr.h"
#include "units/UnitClass.h"

namespace MissionLineUps {
namespace {

constexpr int kKindCount = UnitDef::kKindCount;

// One roster unit as the line-up rules see it.
struct RosterEntry {
    int kind;
    int level;
};

std::vector<RosterEntry> CollectRoster() {
    std::vector<RosterEntry> roster;
    for (const UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList()) {
        if (unit != nullptr) {
            roster.push_back({unit->unitKind, unit->level});
        }
    }
    return roster;
}

// Fraction of the roster in single precision; 0 for an empty roster, whose
// line-up is then built as if nothing of that stage were owned.
float Share(int count, int rosterSize) {
    if (rosterSize <= 0) {
        return 0.0f;
    }
    return static_cast<float>(count) / static_cast<float>(rosterSize);
}

// Truncation of a single-precision value toward zero; kept in int range so
// a corrupt count cannot make the conversion undefined.
int Truncate(float value) {
    if (!(value > -1.0e9f && value < 1.0e9f)) {
        return 0;
    }
    return static_cast<int>(value);
}

// g(a) of the tower floors.
int TowerStageOf(int a) {
    if (a <= 0) {
        return 0;
    }
    return a == 1 ? 1 : 2;
}

// Enemy i of the slot: kind = random family + stage, level in
// [minLevel, maxLevel] (drawn even when the range is one value, unless
// rollLevel is off: then the level is minLevel), passives by stage, boss -1.
void SetEnemy(MISSION_ST& slot, int i, int stage, int minLevel, int maxLevel, bool rollLevel) {
    const std::size_t at = static_cast<std::size_t>(i);
    // The draws come in this order: family, level (only when it is rolled),
    // first passive, second passive. A rolled level is drawn even when its
    // range holds a single value, because every later draw of the line-up
    // depends on how many came before it.
    const int family = eng::randomInt(0, kKindCount - 1) / 3 * 3;
    slot.mon[at] = family + stage;
    slot.monLevel[at] = rollLevel ? eng::randomInt(minLevel, maxLevel) : minLevel;
    slot.monSkill1[at] = stage >= 1 ? UnitClass::RandomPassive() : UnitClass::kNoPassive;
    slot.monSkill2[at] = stage >= 2 ? UnitClass::RandomPassive(slot.monSkill1[at]) : UnitClass::kNoPassive;
    slot.monBossType[at] = -1;
}

void SetRandomEnemy(MISSION_ST& slot, int i, int stage, int minLevel, int maxLevel) {
    SetEnemy(slot, i, stage, minLevel, maxLevel, true);
}

// The level set by rule, not drawn (tower floors, total war).
void SetFixedLevelEnemy(MISSION_ST& slot, int i, int stage, int level) {
    SetEnemy(slot, i, stage, level, level, false);
}

// The mixed scheme of hard, normal and N-vs-N once n, kFinal and kFirst are
// known.
void SetMixedLineUp(MISSION_ST& slot, int n, int kFinal, int kFirst) {
    ClearLineUp(slot);
    std::vector<int> levels;
    for (const RosterEntry& unit : CollectRoster()) {
        levels.push_back(unit.level);
    }
    const int average = GetLevelSample(levels, 5);
    const int maxLevel = std::max(1, average + 3);
    const int minLevel = std::max(1, average - 3);
    for (int i = 0; i < n; ++i) {
        int stage = 0;
        if (kFinal >= 1) {
            --kFinal;
            stage = 2;
        } else if (kFirst >= 1) {
            --kFirst;
            stage = 1;
        }
        SetRandomEnemy(slot, i, stage, minLevel, maxLevel);
    }
    slot.monCount = n;
}

struct StageCounts {
    int total = 0;
    int first = 0;  // stage 1
    int final = 0;  // stage 2
};

StageCounts CountStages() {
    StageCounts counts;
    for (const RosterEntry& unit : CollectRoster()) {
        ++counts.total;
        const int stage = UnitClass::StageOfKind(unit.kind);
        if (stage == 1) {
            ++counts.first;
        } else if (stage == 2) {
            ++counts.final;
        }
    }
    return counts;
}

}  // namespace

int CoolTimeMaxOf(int slot) {
    switch (slot) {
        case MISSION_BRONZE:
            return 10;
        case MISSION_SILVER:
            return 9;
        case MISSION_GOLD:
            return 8;
        case MISSION_3VS3:
            return 4;
        case MISSION_2VS2:
            return 5;
        case MISSION_1VS1:
            return 4;
        case MISSION_NORMAL:
            return 1;
        default:
            return 100;
    }
}

void ClearLineUp(MISSION_ST& slot) {
    slot.monCount = 0;
    slot.mon.fill(0);
    slot.monLevel.fill(0);
    slot.monSkill1.fill(-1);
    slot.monSkill2.fill(-1);
    slot.monBossType.fill(-1);
}

bool BuildMain(MISSION_ST& slot, int stageIndex) {
    ClearLineUp(slot);
    const STAGE_ST* stage = StageMgr::getInstance().GetStageInfo(stageIndex);
    if (stage == nullptr) {
        return false;
    }
    // Empty enemy slots (-1) are dropped and the rest moved forward, so the
    // first monCount entries are always real enemies even when the content
    // leaves a gap between them.
    int count = 0;
    for (std::size_t i = 0; i < stage->Mon.size(); ++i) {
        if (stage->Mon[i] == -1) {
            continue;
        }
        const std::size_t at = static_cast<std::size_t>(count);
        slot.mon[at] = stage->Mon[i];
        slot.monLevel[at] = stage->MonLevel[i];
        slot.monSkill1[at] = stage->MonSkill1[i];
        slot.monSkill2[at] = stage->MonSkill2[i];
        slot.monBossType[at] = stage->MonBosstype[i];
        ++count;
    }
    slot.monCount = count;
    return true;
}

void BuildTower(MISSION_ST& slot, int floor) {
    ClearLineUp(slot);
    // A floor below 0 cannot be browsed to; a corrupt save is read as floor 0.
    const int t = std::max(0, floor);
    const int count = std::min(t + 1, 4);
    const int levelBase = 2 * t + 1;
    for (int i = 0; i < count; ++i) {
        int stage = 0;
        int level = 0;
        switch (i) {
            case 0:
                stage = TowerStageOf((t + 1) / 20);
                level = levelBase / 3;
                break;
            case 1:
                stage = TowerStageOf((t + 1) / 15);
                level = static_cast<int>(levelBase / 3.5 + 1);
                break;
            case 2:
                stage = TowerStageOf((t + 1) / 10);
                level = levelBase / 4 + 3;
                break;
            default: {
                const int phase = (t + 1) % 3;
                stage = phase == 1 ? 0 : (phase == 2 ? 1 : 2);
                level = levelBase / 5;
                break;
            }
        }
        SetFixedLevelEnemy(slot, i, stage, level);
    }
    slot.monCount = count;
}

void BuildTotalWarEnemy(MISSION_ST& slot, int totalWarRemain, int totalWarTotal) {
    // 64-bit: (R - D) x 3 leaves int range from a total-war stage of about
    // 715 million on, which only a damaged save holds.
    const long long remain = totalWarRemain;
    const long long sent = static_cast<long long>(totalWarTotal) - remain;
    int stage = 0;
    int level = 0;
    if (remain > 0) {
        const double share = static_cast<double>(sent) / static_cast<double>(remain);
        if (share < 0.3) {
            stage = 2;
        } else if (share < 0.6) {
            stage = 1;
        }
        // The second half of a run goes below level 0: its enemies would show
        // "Lv." 0 or less, get negative passive levels (level / 5, level / 8)
        // and from level -20 on no hit points at all. The weakest enemy is
        // level 0 instead.
        const long long rule = (remain - sent) * 3;
        level = rule < 0 ? 0 : (rule > INT_MAX ? INT_MAX : static_cast<int>(rule));
    }
    SetFixedLevelEnemy(slot, 0, stage, level);
    slot.monCount = 0;
}

void BuildEasy(MISSION_ST& slot) {
    ClearLineUp(slot);
    const std::vector<RosterEntry> roster = CollectRoster();
    const int rosterSize = static_cast<int>(roster.size());
    const int count = std::clamp(static_cast<int>(rosterSize * 0.7), 1, 4);
    double levelSum = 0.0;
    for (const RosterEntry& unit : roster) {
        levelSum += unit.level;
    }
    const int average = rosterSize > 0 ? static_cast<int>(levelSum / rosterSize) : 0;
    const int maxLevel = std::max(1, average - 2);
    for (int i = 0; i < count; ++i) {
        SetRandomEnemy(slot, i, 0, 1, maxLevel);
    }
    slot.monCount = count;
}

int GetLevelSample(const std::vector<int>& levels, int places) {
    if (places <= 0) {
        return 0;
    }
    std::vector<int> sample(static_cast<std::size_t>(places), 0);
    for (int level : levels) {
        for (int& place : sample) {
            if (place < level) {
                place = level;
                break;
            }
        }
    }
    long long sum = 0;
    for (int place : sample) {
        sum += place;
    }
    return static_cast<int>(sum / places);
}

void BuildStage(MISSION_ST& slot, int stage, int places) {
    ClearLineUp(slot);
    std::vector<int> levels;
    for (const RosterEntry& unit : CollectRoster()) {
        if (UnitClass::StageOfKind(unit.kind) == stage) {
            levels.push_back(unit.level);
        }
    }
    const int average = GetLevelSample(levels, places);
    const int maxLevel = std::max(1, average);
    const int minLevel = std::max(1, average - 5);
    for (int i = 0; i < 4; ++i) {
        SetRandomEnemy(slot, i, stage, minLevel, maxLevel);
    }
    slot.monCount = 4;
}

void BuildHard(MISSION_ST& slot) {
    const StageCounts counts = CountStages();
    const int n = 4;
    const float pFinal = Share(counts.final, counts.total) * 100.0f + 30.0f;
    const float pFirst = (100.0f - pFinal) * 0.8f;
    const int kFinal = Truncate(pFinal * 0.01f * static_cast<float>(n));
    const int kFirst = Truncate(pFirst * 0.01f * static_cast<float>(n));
    SetMixedLineUp(slot, n, kFinal, kFirst);
}

void BuildNormal(MISSION_ST& slot) {
    const StageCounts counts = CountStages();
    const int n = std::clamp(counts.total, 1, 4);
    const float pFinal = Share(counts.final, counts.total) * 100.0f - 10.0f;
    const float pFirst = Share(counts.first, counts.total) * 100.0f;
    const int kFinal = Truncate(pFinal * 0.01f * static_cast<float>(n));
    const int kFirst = Truncate(pFirst * 0.01f * static_cast<float>(n));
    SetMixedLineUp(slot, n, kFinal, kFirst);
}

void BuildNvsN(MISSION_ST& slot, int n) {
    n = std::clamp(n, 1, 4);
    const StageCounts counts = CountStages();
    const float fn = static_cast<float>(n);
    const float total = static_cast<float>(counts.total);
    int kFinal = counts.total > 0 ? Truncate(fn * static_cast<float>(counts.final) / total) : 0;
    int kFirst = counts.total > 0 ? Truncate(fn * static_cast<float>(counts.first) / total) : 0;
    if (n == 1) {
        const float roll = static_cast<float>(eng::randomInt(0, 100));
        if (roll < Share(counts.final, counts.total) * 100.0f) {
            kFinal = 1;
        } else if (roll < Share(counts.final + counts.first, counts.total) * 100.0f) {
            kFirst = 1;
        }
    }
    SetMixedLineUp(slot, n, kFinal, kFirst);
}

}  // namespace MissionLineUps
