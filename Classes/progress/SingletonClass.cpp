// SingletonClass: the mission slots (their line-ups are built by
// MissionLineUps; the main line and the mission clock are in MainLine.cpp),
// daily quests, the location memory and the number format.
// Depends on: MissionLineUps, eng::wallClockSeconds. The quest rewards are
// paid by TownActions.
#include "progress/SingletonClass.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/Saturate.h"
#include "engine/services/Clock.h"
#include "progress/MainMissionGoals.h"

namespace {

// The pointer lives inside a function, so it is set up at the first call, whatever order other
// files' statics start in. It is returned by reference so that getInstance can fill it and
// releaseInstance can empty the same one.
std::unique_ptr<SingletonClass>& Instance() {
    static std::unique_ptr<SingletonClass> instance;
    return instance;
}

}  // namespace

// Builds the state on first use, and again on the first call after releaseInstance. A reference or
// slot pointer taken before a release must not be used after it.
SingletonClass& SingletonClass::getInstance() {
    std::unique_ptr<SingletonClass>& instance = Instance();
    if (!instance) {
        instance.reset(new SingletonClass());
    }
    return *instance;
}

void SingletonClass::releaseInstance() {
    Instance().reset();
    OwnedUnits::Reset();  // as a fresh state would find it
}

// The defaults live in the member initialisers; the constructor adds only
// what they cannot say (each slot's kind and cool-down, the quest table, the
// main-line goals).
SingletonClass::SingletonClass() {
    // A slot's position in the array is its mission kind, and SetReadyMission switches on that
    // same index. coolTimeMax has to be set here because it is not saved, and LoadData uses it as
    // the upper limit for a loaded cool-down.
    for (int k = 0; k < kMissionCount; ++k) {
        MISSION_ST& slot = missions[static_cast<std::size_t>(k)];
        slot.missionType = k;
        slot.coolTimeMax = MissionLineUps::CoolTimeMaxOf(k);
    }
    SetQuestCreate();
    // The bound is the size of the member array, so kMainMissionGoals needs at least that many
    // entries.
    for (std::size_t stage = 0; stage < mainMissionGoal.size(); ++stage) {
        mainMissionGoal[stage] = kMainMissionGoals[stage].goal;
    }
}

// Resets by assigning a freshly constructed object over this one. The singleton keeps its address,
// so references to it stay valid. Whatever must outlive a profile has to be copied out before the
// assignment and put back after it, as the two values here are.
void SingletonClass::DataInit() {
    // Once per process, and per run: neither belongs to the profile.
    const bool firstRun = isFirstRun;
    const int pointingHandsShown = turnCounter;
    *this = SingletonClass();
    OwnedUnits::Reset();
    isFirstRun = firstRun;
    turnCounter = pointingHandsShown;
}

// ---- Mission slots ----------------------------------------------------------

MISSION_ST* SingletonClass::GetMission(int k) {
    if (k < 0 || k >= kMissionCount) {
        return nullptr;
    }
    return &missions[static_cast<std::size_t>(k)];
}

// Opens a slot and builds its line-up from the current progress, so a stage must be changed before
// its slot is re-armed. LoadData calls this for each slot saved as ready, since the save holds the
// flags and not the line-ups. An index out of range is ignored.
void SingletonClass::SetReadyMission(int k) {
    MISSION_ST* slot = GetMission(k);
    if (slot == nullptr) {
        return;
    }
    slot->isReady = true;
    switch (k) {
        case MISSION_MAIN:
            // Past the last stage there is nothing to fight: offering an empty
            // battle would be a free win, so the slot stays closed.
            slot->isReady = CreateMainMission(k);
            break;
        case MISSION_SIMULATOR:
            CreateSimulator(k);
            break;
        case MISSION_TOTALWAR:
            // Only the counters are set here; the enemies are built one at a time by
            // GetTotalWarMon.
            CreateTotalWar();
            break;
        case MISSION_EASY:
            CreateEasyMission(k);
            break;
        case MISSION_HARD:
            CreateHardMission(k);
            break;
        case MISSION_BRONZE:
            CreateBronzeMission(k);
            break;
        case MISSION_SILVER:
            CreateSilverMission(k);
            break;
        case MISSION_GOLD:
            CreateGoldMission(k);
            break;
        case MISSION_3VS3:
            CreateNvsNMission(k, 3);
            break;
        case MISSION_2VS2:
            CreateNvsNMission(k, 2);
            break;
        case MISSION_1VS1:
            CreateNvsNMission(k, 1);
            break;
        case MISSION_NORMAL:
            CreateNormalMission(k);
            break;
        default:
            break;
    }
}

void SingletonClass::SetFirstReadyMission(int k) {
    MISSION_ST* slot = GetMission(k);
    if (slot == nullptr) {
        return;
    }
    slot->isFirstReady = true;
    SetReadyMission(k);
}

// The result becomes the slot's isReady in SetReadyMission, so false keeps the main line closed.
bool SingletonClass::CreateMainMission(int slot) {
    MISSION_ST* mission = GetMission(slot);
    return mission != nullptr && MissionLineUps::BuildMain(*mission, nowStage);
}

void SingletonClass::CreateSimulator(int slot) {
    if (MISSION_ST* mission = GetMission(slot)) MissionLineUps::BuildTower(*mission, towerStage);
}

void SingletonClass::CreateTotalWar() {
    // Saturated so that a stage read from a damaged save cannot overflow.
    totalWarRemain = eng::addSaturated(totalWarStage, 4);
    // Stage 0 gives 4 enemies, stage 10 gives 14. The total stays fixed during the run while
    // totalWarRemain counts down.
    totalWarTotal = totalWarRemain;
    totalWarUnitIndex = 0;
}

// Each call builds into the same slot and returns the same pointer, so a caller cannot hold two
// enemies through it. The count is passed on before it is lowered: at stage 0 the calls hand over
// 4, 3, 2, 1 of 4, and after that 0, where the check stops it from going negative.
MISSION_ST* SingletonClass::GetTotalWarMon() {
    MISSION_ST& slot = missions[MISSION_TOTALWAR];
    MissionLineUps::BuildTotalWarEnemy(slot, totalWarRemain, totalWarTotal);
    if (totalWarRemain > 0) {
        --totalWarRemain;
    }
    return &slot;
}

void SingletonClass::CreateEasyMission(int slot) {
    if (MISSION_ST* mission = GetMission(slot)) MissionLineUps::BuildEasy(*mission);
}

int SingletonClass::GetLevelSample(const std::vector<int>& levels, int places) {
    return MissionLineUps::GetLevelSample(levels, places);
}

void SingletonClass::CreateBronzeMission(int slot) {
    if (MISSION_ST* mission = GetMission(slot)) MissionLineUps::BuildStage(*mission, 0, 5);
}

void SingletonClass::CreateSilverMission(int slot) {
    if (MISSION_ST* mission = GetMission(slot)) MissionLineUps::BuildStage(*mission, 1, 4);
}

void SingletonClass::CreateGoldMission(int slot) {
    if (MISSION_ST* mission = GetMission(slot)) MissionLineUps::BuildStage(*mission, 2, 3);
}

void SingletonClass::CreateHardMission(int slot) {
    if (MISSION_ST* mission = GetMission(slot)) MissionLineUps::BuildHard(*mission);
}

void SingletonClass::CreateNormalMission(int slot) {
    if (MISSION_ST* mission = GetMission(slot)) MissionLineUps::BuildNormal(*mission);
}

void SingletonClass::CreateNvsNMission(int slot, int n) {
    if (MISSION_ST* mission = GetMission(slot)) MissionLineUps::BuildNvsN(*mission, n);
}

// Clearing all slots first keeps at most one marked as played. An index out of range, such as -1,
// therefore leaves none marked, and GetNowPlayMission then returns null.
void SingletonClass::SetNowPlayMission(int k) {
    for (MISSION_ST& slot : missions) {
        slot.isNowPlay = false;
    }
    if (MISSION_ST* slot = GetMission(k)) {
        slot->isNowPlay = true;
    }
}

MISSION_ST* SingletonClass::GetNowPlayMission() {
    for (MISSION_ST& slot : missions) {
        if (slot.isNowPlay) {
            return &slot;
        }
    }
    return nullptr;
}

// ---- Daily quests -------------------------------------------------------------

void SingletonClass::SetQuestCreate() {
    // Quest 3 is the bonus: its goal is 0 because it is opened by GetTotalQuestClear and not by
    // counting. Goals and rewards are not saved, so these tables also apply to a loaded profile.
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

// Clears progress only; goals and rewards stay. A reward still waiting in state 1 is dropped too.
void SingletonClass::SetQuestInit() {
    for (QUEST_ST& quest : quests) {
        quest.questState = 0;
        quest.questCount = 0;
    }
}

// State 0 is counting, 1 is a reward waiting, and 2 is what GetTotalQuestClear takes as finished.
// With goal 5 the fifth call moves the quest to state 1, and later calls change nothing until the
// state is reset.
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
        // Holds the count within 0 to the goal, the range LoadData accepts.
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

// Despite its name this also changes state: once quests 0 to 2 are all in state 2 it moves the
// bonus from 0 to 1. It keeps returning true while the bonus waits and false once that is in state
// 2. GetRewordQuest counts the bonus only after this has run.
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

bool SingletonClass::CheckQuestRefresh() {
    const double now = eng::wallClockSeconds();
    // questTime is the moment the current period ends. A stored 0, which a missing key also loads
    // as, is long past and refreshes at once.
    if (questTime - now >= 0.0) {
        return false;
    }
    // The new period runs from now and not from the old deadline, so several missed periods cause
    // a single refresh.
    questTime = now + kQuestPeriod;
    questRefreshFlag = 0;
    SetQuestInit();
    return true;
}

// ---- Location memory ------------------------------------------------------------

void SingletonClass::GetGPS(double latitude, double longitude, const std::string& address) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", latitude);
    gpsLatitude = text;
    std::snprintf(text, sizeof text, "%f", longitude);
    gpsLongitude = text;
    gpsAddress = address;
}

int SingletonClass::GetLocationKey() const {
    const float latitude = std::strtof(gpsLatitude.c_str(), nullptr);
    const float longitude = std::strtof(gpsLongitude.c_str(), nullptr);
    // The key is in thousandths of a degree: 37.5 and 127.0 add up to 164.5 and give 164500. The
    // cast below drops any fraction toward zero. Changing this formula would stop saved keys from
    // matching.
    const float key = (latitude + longitude) * 1000.0f;
    // A position from the host always fits; anything else (a broken text,
    // an infinite or huge value) must not reach an undefined conversion.
    if (!std::isfinite(key) || key >= 2.0e9f || key <= -2.0e9f) {
        return 0;
    }
    return static_cast<int>(key);
}

// True means the current place is not among the remembered ones, the opposite of what the name
// suggests.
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
    // Once the ring is full this overwrites the oldest entry. Duplicates are not checked here;
    // CheckSameLocation has to be asked before the place is added, because afterwards it finds it.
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
    text.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative) {
        text.push_back('-');
    }
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in when the digits still to come form whole groups of three. For 1234567
        // that is at i = 1 (6 left) and i = 4 (3 left), giving 1,234,567. The test i > 0 keeps
        // 123456 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text.push_back(',');
        }
        text.push_back(digits[i]);
    }
    return text;
}
