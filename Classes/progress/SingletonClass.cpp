// SingletonClass: mission slots and their line-ups, daily quests, the
// main-line chain, the location memory and the number format.
// Depends on: StageMgr, MyUnitMgr/UnitClass, PlayerData, eng::randomInt,
// eng::wallClockSeconds.
#include "progress/SingletonClass.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "data/StageMgr.h"
#include "engine/core/Saturate.h"
#include "engine/services/Clock.h"
#include "engine/services/Random.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/MainMissionGoals.h"
#include "units/UnitClass.h"

namespace {

// The instance is built when this function is first called, not at program start. It hands out the
// owning pointer by reference, so getInstance can fill and releaseInstance can empty the same
// holder.
std::unique_ptr<SingletonClass>& Instance() {
    static std::unique_ptr<SingletonClass> instance;
    return instance;
}

// One roster unit as the line-up rules see it.
struct RosterEntry {
    int kind;
    int level;
};

// Copies just the kind and level of each owned unit and drops null entries, so the size of the
// result counts real units and can be used as the divisor for shares and averages.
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
    // The test is written as a negated range check so that NaN, for which both comparisons are
    // false, also ends up at 0.
    if (!(value > -1.0e9f && value < 1.0e9f)) {
        return 0;
    }
    return static_cast<int>(value);
}

// g(a) of the tower floors.
int TowerStageOf(int a) {
    // Callers pass a floor number already divided down. With (t + 1) / 20, floors 0 to 18 give
    // stage 0, floors 19 to 38 give stage 1, and floor 39 and above give stage 2.
    if (a <= 0) {
        return 0;
    }
    return a == 1 ? 1 : 2;
}

// Wipes the enemies and nothing else: the ready, unlock, now-playing and cool-down fields survive,
// which matters because SetReadyMission sets isReady before the line-up is rebuilt. Cleared
// entries hold kind 0, a value a real enemy can also have, so monCount is what separates real
// entries from empty ones.
void ClearLineUp(MISSION_ST& slot) {
    slot.monCount = 0;
    slot.mon.fill(0);
    slot.monLevel.fill(0);
    slot.monSkill1.fill(-1);
    slot.monSkill2.fill(-1);
    slot.monBossType.fill(-1);
}

// Cool-down length by slot; slots that never cool down keep 100.
int CoolTimeMaxOf(int slot) {
    switch (slot) {
    case MISSION_BRONZE: return 10;
    case MISSION_SILVER: return 9;
    case MISSION_GOLD: return 8;
    case MISSION_3VS3: return 4;
    case MISSION_2VS2: return 5;
    case MISSION_1VS1: return 4;
    case MISSION_NORMAL: return 1;
    default: return 100;
    }
}

}  // namespace

// After releaseInstance, the next call here builds a new object with every value back at its
// DataInit default. References and MISSION_ST pointers taken from the old object must not be used
// past that point.
SingletonClass& SingletonClass::getInstance() {
    std::unique_ptr<SingletonClass>& instance = Instance();
    if (!instance) {
        instance.reset(new SingletonClass());
    }
    return *instance;
}

void SingletonClass::releaseInstance() {
    Instance().reset();
}

SingletonClass::SingletonClass() {
    DataInit();
}

void SingletonClass::DataInit() {
    nowStage = 0;
    towerStage = 0;
    towerMaxStage = 0;
    totalWarStage = 0;
    myUnitLocation = 0;
    isBgm = 0;
    isSoundFx = 0;
    // A deadline of 0 lies before any present-day clock time, so the first CheckQuestRefresh fires
    // at once, and CheckTotalWarTime fires as soon as the total war has been unlocked.
    questTime = 0.0;
    totalWarTime = 0.0;
    mainMissionType = 0;
    myUnitTotalIndex = 0;
    mainMissionValueCount = 0;
    continueWin = 0;
    unitSellCount = 0;
    ingameJustAtkCount = 0;
    ingameGuardCount = 0;
    ingameDamageCount = 0;
    ingameMissCount = 0;
    ingameMightyAtkCount = 0;
    unitSummonCount = 0;
    locationSaveCount = 0;
    locationSave.fill(0);
    isMyMon.fill(0);

    for (int k = 0; k < kMissionCount; ++k) {
        MISSION_ST& slot = missions[static_cast<std::size_t>(k)];
        // The whole slot is replaced first, which drops old flags and line-up; the type and
        // cool-down length must therefore be written after it. The type equals the slot's index.
        slot = MISSION_ST{};
        slot.missionType = k;
        slot.coolTimeMax = CoolTimeMaxOf(k);
    }
    SetQuestCreate();

    nextScene = 0;
    isWin = false;
    isCameraShake = false;
    openTownPopUp = 0;
    questRefreshFlag = 0;
    selectSlot = 0;
    battleMapNumber = 1;
    totalWarRemain = 0;
    totalWarTotal = 0;
    totalWarUnitIndex = 0;
    for (std::size_t stage = 0; stage < mainMissionGoal.size(); ++stage) {
        // The loop runs over the member array, so the goal table needs at least as many entries as
        // mainMissionGoal.
        mainMissionGoal[stage] = kMainMissionGoals[stage].goal;
    }
    gpsLatitude.clear();
    gpsLongitude.clear();
    gpsAddress.clear();
    shareMessage.clear();
}

void SingletonClass::MarkOwnedKind(int kind) {
    if (kind >= 0 && kind < kKindCount) {
        isMyMon[static_cast<std::size_t>(kind)] = 1;
    }
}

// ---- Mission slots ----------------------------------------------------------

MISSION_ST* SingletonClass::GetMission(int k) {
    // The null result for an unknown slot number is what the Create functions test for before they
    // touch a slot.
    if (k < 0 || k >= kMissionCount) {
        return nullptr;
    }
    return &missions[static_cast<std::size_t>(k)];
}

void SingletonClass::SetReadyMission(int k) {
    MISSION_ST* slot = GetMission(k);
    if (slot == nullptr) {
        return;
    }
    // Opening a slot that is already open is allowed and rolls a new line-up over the old one. The
    // cool-down counter is left alone here; SetCheckAllMission resets it before it calls this.
    slot->isReady = true;
    switch (k) {
    case MISSION_MAIN:
        // Past the last stage there is nothing to fight: offering an empty
        // battle would be a free win, so the slot stays closed.
        slot->isReady = CreateMainMission(k);
        break;
    case MISSION_SIMULATOR: CreateSimulator(k); break;
    case MISSION_TOTALWAR: CreateTotalWar(); break;
    case MISSION_EASY: CreateEasyMission(k); break;
    case MISSION_HARD: CreateHardMission(k); break;
    case MISSION_BRONZE: CreateBronzeMission(k); break;
    case MISSION_SILVER: CreateSilverMission(k); break;
    case MISSION_GOLD: CreateGoldMission(k); break;
    case MISSION_3VS3: CreateNvsNMission(k, 3); break;
    case MISSION_2VS2: CreateNvsNMission(k, 2); break;
    case MISSION_1VS1: CreateNvsNMission(k, 1); break;
    case MISSION_NORMAL: CreateNormalMission(k); break;
    default: break;
    }
}

void SingletonClass::SetFirstReadyMission(int k) {
    MISSION_ST* slot = GetMission(k);
    if (slot == nullptr) {
        return;
    }
    // This flag is the unlock: SetCheckAllMission and CheckTotalWarTime skip a slot until it is
    // set. SetReadyMission alone opens a slot once without making it come back by itself.
    slot->isFirstReady = true;
    SetReadyMission(k);
}

void SingletonClass::SetRandomEnemy(MISSION_ST& slot, int i, int stage, int minLevel, int maxLevel) {
    SetEnemy(slot, i, stage, minLevel, maxLevel, true);
}

// Passes the level as both ends of the range and skips the level draw, so an enemy made here uses
// one random number fewer than one made by SetRandomEnemy with equal bounds.
void SingletonClass::SetFixedLevelEnemy(MISSION_ST& slot, int i, int stage, int level) {
    SetEnemy(slot, i, stage, level, level, false);
}

// Writes one entry of the line-up without checking i or stage: i must be a valid index of the
// slot's arrays and stage must be 0, 1 or 2. The caller sets monCount once all entries are filled.
void SingletonClass::SetEnemy(MISSION_ST& slot, int i, int stage, int minLevel, int maxLevel, bool rollLevel) {
    const std::size_t at = static_cast<std::size_t>(i);
    // The draws come in this order: family, level (only when it is rolled),
    // first passive, second passive. A rolled level is drawn even when its
    // range holds a single value, because every later draw of the line-up
    // depends on how many came before it.
    const int family = eng::randomInt(0, kKindCount - 1) / 3 * 3;
    // Kinds are laid out in groups of three, one per evolution stage. A draw of 7 is rounded down
    // to 6, the first kind of its group, and adding stage 2 gives kind 8.
    slot.mon[at] = family + stage;
    slot.monLevel[at] = rollLevel ? eng::randomInt(minLevel, maxLevel) : minLevel;
    slot.monSkill1[at] = stage >= 1 ? UnitClass::RandomPassive() : UnitClass::kNoPassive;
    // The first passive is an input to the second draw, so these two lines cannot change places.
    slot.monSkill2[at] = stage >= 2 ? UnitClass::RandomPassive(slot.monSkill1[at]) : UnitClass::kNoPassive;
    slot.monBossType[at] = -1;
}

// Copies the content of stage nowStage, with no random draws. When there is no such stage it
// returns false with the line-up already emptied, and SetReadyMission then closes the slot.
bool SingletonClass::CreateMainMission(int slotIndex) {
    MISSION_ST* slot = GetMission(slotIndex);
    if (slot == nullptr) {
        return false;
    }
    ClearLineUp(*slot);
    const STAGE_ST* stage = StageMgr::getInstance().GetStageInfo(nowStage);
    if (stage == nullptr) {
        return false;
    }
    // Empty enemy slots (-1) are dropped and the rest moved forward, so the
    // first monCount entries are always real enemies even when the content
    // leaves a gap between them.
    int count = 0;
    // A stage listing 5, -1, 8 becomes kinds 5, 8 with monCount 2. Level, passives and boss type
    // are read at i and written at the compacted index, so they stay with their enemy.
    for (std::size_t i = 0; i < stage->Mon.size(); ++i) {
        if (stage->Mon[i] == -1) {
            continue;
        }
        const std::size_t at = static_cast<std::size_t>(count);
        slot->mon[at] = stage->Mon[i];
        slot->monLevel[at] = stage->MonLevel[i];
        slot->monSkill1[at] = stage->MonSkill1[i];
        slot->monSkill2[at] = stage->MonSkill2[i];
        slot->monBossType[at] = stage->MonBosstype[i];
        ++count;
    }
    slot->monCount = count;
    return true;
}

// Stage and level of each enemy follow from the floor number alone; the family and the passives
// are still random. Two builds of the same floor thus differ in looks and skills but not in
// levels.
void SingletonClass::CreateSimulator(int slotIndex) {
    MISSION_ST* slot = GetMission(slotIndex);
    if (slot == nullptr) {
        return;
    }
    ClearLineUp(*slot);
    // A floor below 0 cannot be browsed to; a corrupt save is read as floor 0.
    const int t = std::max(0, towerStage);
    // Floor 0 has one enemy, floor 1 two, and from floor 3 on there are four.
    const int count = std::min(t + 1, 4);
    const int levelBase = 2 * t + 1;
    // On floor 9, t + 1 is 10 and levelBase is 19. The four enemies become stage 0 level 6, stage
    // 0 level 6, stage 1 level 7 and stage 0 level 3.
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
            // The fourth enemy cycles through the stages floor by floor instead of growing: floor
            // 3 gives stage 0, floor 4 stage 1, floor 5 stage 2, then it starts again.
            stage = phase == 1 ? 0 : (phase == 2 ? 1 : 2);
            level = levelBase / 5;
            break;
        }
        }
        SetFixedLevelEnemy(*slot, i, stage, level);
    }
    slot->monCount = count;
}

// Sets up counters rather than a line-up: a run at stage 0 has 4 enemies, and GetTotalWarMon makes
// them one at a time. Calling this during a run restarts it from the current totalWarStage.
void SingletonClass::CreateTotalWar() {
    // Saturated so that a stage read from a damaged save cannot overflow.
    totalWarRemain = eng::addSaturated(totalWarStage, 4);
    totalWarTotal = totalWarRemain;
    totalWarUnitIndex = 0;
}

// Makes the next enemy from the counters as they stand before this call. With a total of 6 the
// enemies come as stage 2 level 18, stage 2 level 12, stage 1 level 6, then three of stage 0 at
// level 0.
MISSION_ST* SingletonClass::GetTotalWarMon() {
    MISSION_ST& slot = missions[MISSION_TOTALWAR];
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
    // Every enemy of the run is written to entry 0, so the next call overwrites it. A caller must
    // take what it needs from the returned slot before asking for another.
    SetFixedLevelEnemy(slot, 0, stage, level);
    slot.monCount = 0;
    // At 0 the counter stays put. A call made then still fills entry 0, with a stage 0 enemy of
    // level 0, so callers have to look at totalWarRemain to know when the run is over.
    if (totalWarRemain > 0) {
        --totalWarRemain;
    }
    return &slot;
}

void SingletonClass::CreateEasyMission(int slotIndex) {
    MISSION_ST* slot = GetMission(slotIndex);
    if (slot == nullptr) {
        return;
    }
    ClearLineUp(*slot);
    const std::vector<RosterEntry> roster = CollectRoster();
    const int rosterSize = static_cast<int>(roster.size());
    // Seven tenths of the roster, rounded down: 3 units face 2 enemies, 6 or more face 4. An empty
    // roster still gets one enemy.
    const int count = std::clamp(static_cast<int>(rosterSize * 0.7), 1, 4);
    double levelSum = 0.0;
    for (const RosterEntry& unit : roster) {
        levelSum += unit.level;
    }
    const int average = rosterSize > 0 ? static_cast<int>(levelSum / rosterSize) : 0;
    // The average covers the whole roster. Levels 8, 10 and 12 average 10, so enemies are rolled
    // from 1 to 8; the floor of 1 keeps the range valid for young rosters.
    const int maxLevel = std::max(1, average - 2);
    for (int i = 0; i < count; ++i) {
        SetRandomEnemy(*slot, i, 0, 1, maxLevel);
    }
    slot->monCount = count;
}

// Averages a fixed number of places that start at 0. Each level overwrites the first place holding
// a smaller value, and the overwritten value is not moved on, so the order of the levels matters:
// 3, 9, 5, 7 over three places end as 9, 7, 0 and return 5.
int SingletonClass::GetLevelSample(const std::vector<int>& levels, int places) {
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
    // The divisor is the number of places, not of levels given, so a small roster pulls the result
    // down: a single level 10 over five places returns 2.
    return static_cast<int>(sum / places);
}

// Measures the player by owned units of the same stage and fields four enemies of that stage.
// Stage 0 units of levels 20, 15 and 10, in that order, over five places give 45 / 5 = 9, so
// enemies are rolled from 4 to 9. Without such units every enemy is level 1.
void SingletonClass::CreateStageMission(int slotIndex, int stage, int places) {
    MISSION_ST* slot = GetMission(slotIndex);
    if (slot == nullptr) {
        return;
    }
    ClearLineUp(*slot);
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
        SetRandomEnemy(*slot, i, stage, minLevel, maxLevel);
    }
    slot->monCount = 4;
}

void SingletonClass::CreateBronzeMission(int slot) { CreateStageMission(slot, 0, 5); }
void SingletonClass::CreateSilverMission(int slot) { CreateStageMission(slot, 1, 4); }
void SingletonClass::CreateGoldMission(int slot) { CreateStageMission(slot, 2, 3); }

// Fills the line-up with stage 2 first, then stage 1, then stage 0 for whatever is left. The two
// counts may add up to more than n, where the surplus is ignored, or be negative, where they count
// as none; n itself must fit the slot's arrays.
void SingletonClass::SetMixedLineUp(MISSION_ST& slot, int n, int kFinal, int kFirst) {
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

namespace {

struct StageCounts {
    int total = 0;
    int first = 0;   // stage 1
    int final = 0;   // stage 2
};

// Stage 0 units are counted in the total alone, so the shares of stages 1 and 2 need not add up to
// one.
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

void SingletonClass::CreateHardMission(int slotIndex) {
    MISSION_ST* slot = GetMission(slotIndex);
    if (slot == nullptr) {
        return;
    }
    const StageCounts counts = CountStages();
    const int n = 4;
    // Adds 30 points to the player's own share of final forms. With 5 of 10 units final, pFinal is
    // 80 and pFirst 16, which gives 3 final enemies, none of stage 1 and one of stage 0. An empty
    // roster gives 1, 2 and 1.
    const float pFinal = Share(counts.final, counts.total) * 100.0f + 30.0f;
    // When more than 70% of the roster is final, pFinal passes 100 and this turns negative.
    // Truncation and SetMixedLineUp both cope with that: the line-up is then all final forms.
    const float pFirst = (100.0f - pFinal) * 0.8f;
    const int kFinal = Truncate(pFinal * 0.01f * static_cast<float>(n));
    const int kFirst = Truncate(pFirst * 0.01f * static_cast<float>(n));
    SetMixedLineUp(*slot, n, kFinal, kFirst);
}

void SingletonClass::CreateNormalMission(int slotIndex) {
    MISSION_ST* slot = GetMission(slotIndex);
    if (slot == nullptr) {
        return;
    }
    const StageCounts counts = CountStages();
    const int n = std::clamp(counts.total, 1, 4);
    // Ten points fewer than the player's own share of final forms. With 4 final and 3 first-stage
    // units out of 10, both percentages are 30, so the four enemies are one final, one of stage 1
    // and two of stage 0. With no final forms the -10 truncates to 0.
    const float pFinal = Share(counts.final, counts.total) * 100.0f - 10.0f;
    const float pFirst = Share(counts.first, counts.total) * 100.0f;
    const int kFinal = Truncate(pFinal * 0.01f * static_cast<float>(n));
    const int kFirst = Truncate(pFirst * 0.01f * static_cast<float>(n));
    SetMixedLineUp(*slot, n, kFinal, kFirst);
}

void SingletonClass::CreateNvsNMission(int slotIndex, int n) {
    MISSION_ST* slot = GetMission(slotIndex);
    if (slot == nullptr) {
        return;
    }
    n = std::clamp(n, 1, 4);
    const StageCounts counts = CountStages();
    const float fn = static_cast<float>(n);
    const float total = static_cast<float>(counts.total);
    // Shares are rounded down, so 2 final units out of 5 give one final enemy in a 3 against 3.
    // The check on the total avoids a division by zero.
    int kFinal = counts.total > 0 ? Truncate(fn * static_cast<float>(counts.final) / total) : 0;
    int kFirst = counts.total > 0 ? Truncate(fn * static_cast<float>(counts.first) / total) : 0;
    // For a single enemy the rounded share is 1 just when the whole roster is of that stage, so a
    // roll decides the mixed cases. With 2 final and 2 first-stage units out of 8, rolls below 25
    // give a final form, 25 to 49 a stage 1 enemy, and higher ones stage 0.
    if (n == 1) {
        const float roll = static_cast<float>(eng::randomInt(0, 100));
        if (roll < Share(counts.final, counts.total) * 100.0f) {
            kFinal = 1;
        } else if (roll < Share(counts.final + counts.first, counts.total) * 100.0f) {
            kFirst = 1;
        }
    }
    SetMixedLineUp(*slot, n, kFinal, kFirst);
}

bool SingletonClass::CheckTotalWarTime() {
    const double now = eng::wallClockSeconds();
    if (!missions[MISSION_TOTALWAR].isFirstReady || !(totalWarTime < now)) {
        return false;
    }
    // The next deadline counts from now and not from the old one, so periods missed while the game
    // was closed do not pile up. While the slot is locked, the function returns before this line
    // and the deadline stays unchanged.
    totalWarTime = now + kTotalWarPeriod;
    SetReadyMission(MISSION_TOTALWAR);
    return true;
}

void SingletonClass::SetNowPlayMission(int k) {
    // Clearing every slot first keeps at most one marked. An out-of-range k therefore leaves none
    // marked, and GetNowPlayMission then returns null.
    for (MISSION_ST& slot : missions) {
        slot.isNowPlay = false;
    }
    if (MISSION_ST* slot = GetMission(k)) {
        slot->isNowPlay = true;
    }
}

// The pointer refers to the live slot, not a copy: opening the same kind again rebuilds the
// line-up behind it.
MISSION_ST* SingletonClass::GetNowPlayMission() {
    for (MISSION_ST& slot : missions) {
        if (slot.isNowPlay) {
            return &slot;
        }
    }
    return nullptr;
}

void SingletonClass::SetCheckAllMission() {
    // Slots numbered below MISSION_BRONZE are not run by this counter; they are opened by other
    // calls.
    for (int k = MISSION_BRONZE; k < kMissionCount; ++k) {
        MISSION_ST& slot = missions[static_cast<std::size_t>(k)];
        if (!slot.isFirstReady || slot.isReady) {
            continue;
        }
        ++slot.coolTime;
        // The comparison is strict, so counting from 0 a slot opens one pass later than its
        // maximum: MISSION_NORMAL with 1 on the second pass, MISSION_BRONZE with 10 on the
        // eleventh.
        if (slot.coolTime > slot.coolTimeMax) {
            slot.coolTime = 0;
            SetReadyMission(k);
        }
    }
}

// ---- Daily quests -------------------------------------------------------------

void SingletonClass::SetQuestCreate() {
    // Quest 3 has goal 0 because it is not counted up: GetTotalQuestClear opens it once the other
    // three have been collected. Its reward of 3 is paid in cash, the others in gold.
    static constexpr int kGoals[kQuestCount] = {5, 1, 3, 0};
    static constexpr int kRewards[kQuestCount] = {500, 500, 1000, 3};
    for (int k = 0; k < kQuestCount; ++k) {
        QUEST_ST& quest = quests[static_cast<std::size_t>(k)];
        quest = QUEST_ST{};
        quest.questIndex = k;
        quest.questGoal = kGoals[k];
        quest.questReward = kRewards[k];
    }
}

// Starts a new round with goals and rewards kept. A reward still waiting at this moment is dropped
// with the rest.
void SingletonClass::SetQuestInit() {
    for (QUEST_ST& quest : quests) {
        quest.questState = 0;
        quest.questCount = 0;
    }
}

// questState runs from 0 (counting) to 1 (reward waiting) to 2 (reward taken). Events arriving in
// states 1 and 2 are ignored, so the count stays at its goal.
void SingletonClass::SetCheckQuest(int k) {
    if (k < 0 || k >= kQuestCount) {
        return;
    }
    QUEST_ST& quest = quests[static_cast<std::size_t>(k)];
    if (quest.questState != 0) {
        return;
    }
    ++quest.questCount;
    if (quest.questCount >= quest.questGoal) {
        quest.questCount = quest.questGoal;
        quest.questState = 1;
    }
}

int SingletonClass::GetRewordQuest() const {
    int waiting = 0;
    for (const QUEST_ST& quest : quests) {
        if (quest.questState == 1) {
            ++waiting;
        }
    }
    return waiting;
}

// Not a pure query: the first call after quests 0 to 2 reach state 2 moves the bonus quest to
// waiting. Finishing them is not enough, their rewards must have been taken. It keeps returning
// true until the bonus itself is collected, then false.
bool SingletonClass::GetTotalQuestClear() {
    for (int k = 0; k < 3; ++k) {
        if (quests[static_cast<std::size_t>(k)].questState != 2) {
            return false;
        }
    }
    QUEST_ST& bonus = quests[3];
    if (bonus.questState == 0) {
        bonus.questState = 1;
        return true;
    }
    return bonus.questState == 1;
}

// Returns the amount paid so the caller can show it, or 0 when nothing was due.
int SingletonClass::SetRewardQuest(int k) {
    if (k < 0 || k >= kQuestCount) {
        return 0;
    }
    QUEST_ST& quest = quests[static_cast<std::size_t>(k)];
    // Only a waiting reward can be taken: a second touch must not pay twice.
    if (quest.questState != 1) {
        return 0;
    }
    quest.questState = 2;
    if (k == 3) {
        PlayerData::getInstance().AddCash(quest.questReward);
    } else {
        PlayerData::getInstance().AddGold(quest.questReward);
    }
    return quest.questReward;
}

bool SingletonClass::CheckQuestRefresh() {
    const double now = eng::wallClockSeconds();
    if (questTime - now >= 0.0) {
        return false;
    }
    // The new period starts at the moment of this call, so a player who returns after several days
    // gets one refresh, not one for each day missed.
    questTime = now + kQuestPeriod;
    questRefreshFlag = 0;
    SetQuestInit();
    return true;
}

// ---- Main-mission chain ---------------------------------------------------------

int SingletonClass::GetMainMissionGoal() const {
    // nowStage can lie past the table, since the end of the chain sets it beyond the last stage;
    // such a stage reads as a goal of 1.
    if (nowStage < 0 || nowStage >= static_cast<int>(mainMissionGoal.size())) {
        return 1;
    }
    return mainMissionGoal[static_cast<std::size_t>(nowStage)];
}

int SingletonClass::GetMainMissionProgress() const {
    switch (MainGoalOf(nowStage).kind) {
    case MainGoalKind::AccountLevel:
        return PlayerData::getInstance().accountLevel + 1;
    case MainGoalKind::Given:
    case MainGoalKind::Evolution:
    case MainGoalKind::Sale:
        return 0;
    default:
        // A goal of 1 shows no count (stage 13 keeps its count at 0).
        return MainGoalOf(nowStage).goal == 1 ? 0 : mainMissionValueCount;
    }
}

// Counts wins toward the current stage's goal; stages with another kind of goal ignore the call.
// On reaching it the counter is zeroed before the slot opens, so the displayed progress falls back
// to 0.
void SingletonClass::SetCheckMainMissionWin() {
    if (MainGoalOf(nowStage).kind != MainGoalKind::OtherWins) {
        return;
    }
    ++mainMissionValueCount;
    if (MainGoalReached(nowStage, mainMissionValueCount)) {
        mainMissionValueCount = 0;
        SetReadyMission(MISSION_MAIN);
    }
}

void SingletonClass::SetCheckMainMissionSummon(int summonType) {
    // Types 4 and 5 are the location summons of ShopPrices::IsLocationSummon; the two places have
    // to change together.
    if (MainGoalOf(nowStage).kind != MainGoalKind::LocationSummons || (summonType != 4 && summonType != 5)) {
        return;
    }
    ++mainMissionValueCount;
    if (MainGoalReached(nowStage, mainMissionValueCount)) {
        mainMissionValueCount = 0;
        SetReadyMission(MISSION_MAIN);
    }
}

// Compares a level instead of counting events, so it can be called at any time with the current
// 0-based level. A level of 9 is tested as 10.
void SingletonClass::SetCheckMainMissionAccount(int accountLevel) {
    // Once stage 5 is won (phase 1, its story pending) the goal is spent:
    // offering the slot again would show stage 5's line-up and open stage 6
    // before its own goal is met. The goal is the level a player sees, which
    // counts from 1.
    if (mainMissionType != 1 && MainGoalOf(nowStage).kind == MainGoalKind::AccountLevel &&
        MainGoalReached(nowStage, accountLevel + 1)) {
        SetReadyMission(MISSION_MAIN);
    }
}

// One evolution meets the goal, so there is no counter; further evolutions in the same stage open
// the slot again with a freshly copied line-up.
void SingletonClass::SetCheckMainMissionEvolution() {
    if (MainGoalOf(nowStage).kind == MainGoalKind::Evolution) {
        SetReadyMission(MISSION_MAIN);
    }
}

void SingletonClass::SetCheckMainMissionSell() {
    if (MainGoalOf(nowStage).kind == MainGoalKind::Sale) {
        SetReadyMission(MISSION_MAIN);
    }
}

// Acts on the phase left by the last main-line battle: phase 1 moves to the next stage, phase 2
// becomes 3, and other phases change nothing. It returns true just when the move leads to stage 1.
bool SingletonClass::SetMainMissionStoryEnd() {
    if (mainMissionType == 2) {
        mainMissionType = 3;
        return false;
    }
    if (mainMissionType != 1) {
        return false;
    }
    // After the last stage the chain is closed: nowStage is put one past the end, phase 4 marks it
    // finished and the slot is shut.
    if (nowStage > kLastMainStage - 1) {
        mainMissionType = 4;
        nowStage = kLastMainStage + 1;
        missions[MISSION_MAIN].isReady = false;
        return false;
    }
    // The counter has to start at 0 for the new stage, or progress made under the old goal would
    // count toward the next one.
    mainMissionValueCount = 0;
    ++nowStage;
    mainMissionType = 0;
    // Stage 1 and the last stage open right away; the others wait for one of the
    // SetCheckMainMission calls. nowStage must already be raised here, because the line-up is
    // copied from it.
    if (nowStage == 1 || nowStage == kLastMainStage) {
        SetReadyMission(MISSION_MAIN);
    }
    return nowStage == 1;
}

// ---- Location memory ------------------------------------------------------------

void SingletonClass::GetGPS(double latitude, double longitude, const std::string& address) {
    char text[64];
    // Keeps six decimals. snprintf cuts off and terminates a text too long for the buffer, so an
    // absurd value cannot write past it.
    std::snprintf(text, sizeof text, "%f", latitude);
    gpsLatitude = text;
    std::snprintf(text, sizeof text, "%f", longitude);
    gpsLongitude = text;
    gpsAddress = address;
}

int SingletonClass::GetLocationKey() const {
    const float latitude = std::strtof(gpsLatitude.c_str(), nullptr);
    const float longitude = std::strtof(gpsLongitude.c_str(), nullptr);
    // Turns the sum of both coordinates into one number in steps of a thousandth of a degree:
    // 10.25 and 20.5 give 30750. Positions whose sums fall in the same step share a key and count
    // as the same place.
    const float key = (latitude + longitude) * 1000.0f;
    // A position from the host always fits; anything else (a broken text,
    // an infinite or huge value) must not reach an undefined conversion.
    if (!std::isfinite(key) || key >= 2.0e9f || key <= -2.0e9f) {
        return 0;
    }
    return static_cast<int>(key);
}

// True means the place is new, false that its key is already stored. The ring starts filled with
// 0, so a key of 0, which is also the fallback for an unusable position, counts as stored while
// any entry is still unused.
bool SingletonClass::CheckSameLocation() const {
    const int key = GetLocationKey();
    for (int saved : locationSave) {
        if (saved == key) {
            return false;
        }
    }
    return true;
}

void SingletonClass::AddLocation() {
    // A corrupt saved slot number is pulled back into the ring.
    if (locationSaveCount < 0 || locationSaveCount >= kLocationCount) {
        locationSaveCount = 0;
    }
    // Once all kLocationCount entries have been used, this overwrites the oldest one, and that
    // place counts as new again.
    locationSave[static_cast<std::size_t>(locationSaveCount)] = GetLocationKey();
    locationSaveCount = (locationSaveCount + 1) % kLocationCount;
}

// ---- Number format ------------------------------------------------------------------

std::string SingletonClass::thousand_seperator(int value) {
    // The magnitude is taken in a wider type so that INT_MIN has one.
    long long magnitude = value;
    const bool negative = magnitude < 0;
    if (negative) {
        magnitude = -magnitude;
    }
    const std::string digits = std::to_string(magnitude);
    std::string text;
    // Room for the digits, the commas and a sign: ten digits need at most three commas and one
    // minus.
    text.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative) {
        text.push_back('-');
    }
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come form whole groups of three: 1234567 gets
        // one before the 2 and one before the 5. The test on i keeps 123456 from starting with a
        // comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text.push_back(',');
        }
        text.push_back(digits[i]);
    }
    return text;
}
