// AchivmentSingleton: achievement and leaderboard numbers and their counters.
// Depends on: SingletonClass (the saved counters), GameSharing (the host).
#include "progress/AchivmentSingleton.h"

#include <memory>

#include "host/GameSharing.h"
#include "progress/SingletonClass.h"

namespace {

// Turns player progress into achievement unlocks and leaderboard scores, all sent through
// GameSharing. The object holds no counters: they live in SingletonClass, and UnlockAt compares a
// value with one of the milestone tables. The sale, summon, streak and battle-action hooks raise
// their counter themselves, while the tower, total-war and account checks only read a value, so
// the caller must raise it first. Nothing here writes the save; a raised counter reaches the disk
// with the next successful PlayerData::SaveData.
std::unique_ptr<AchivmentSingleton>& Instance() {
    static std::unique_ptr<AchivmentSingleton> instance;
    return instance;
}

// One threshold of a counter and the achievement it earns.
struct Milestone {
    int count;
    int achievement;
};

// Achievement numbers run on from table to table, 0 to 23, and the two summon-class constants
// below take 24 and 25, so no number is used twice.
constexpr Milestone kTowerMilestones[] = {{10, 0}, {30, 1}, {50, 2}, {100, 3}};
constexpr Milestone kTotalWarMilestones[] = {{5, 4}, {10, 5}, {30, 6}};
// Account levels count from 0, so 49 and 99 are the levels shown to the player as 50 and 100.
constexpr Milestone kAccountMilestones[] = {{49, 7}, {99, 8}};
constexpr Milestone kSellMilestones[] = {{10, 9}, {100, 10}};
constexpr Milestone kStreakMilestones[] = {{5, 11}, {10, 12}, {20, 13}};
constexpr Milestone kMightyMilestones[] = {{10, 14}, {100, 15}};
constexpr Milestone kJustMilestones[] = {{10, 16}, {100, 17}};
constexpr Milestone kGuardMilestones[] = {{10, 18}, {100, 19}};
constexpr Milestone kSummonMilestones[] = {{5, 20}, {10, 21}, {50, 22}, {100, 23}};

constexpr int kBoardAccount = 0;
constexpr int kBoardTower = 1;
constexpr int kBoardTotalWar = 2;

constexpr int kAchievementRareSummon = 24;
constexpr int kAchievementLegendSummon = 25;

// Equality, not "at least": each request goes out once, when the counter
// lands on the exact value.
template <std::size_t N>
void UnlockAt(const Milestone (&milestones)[N], int value) {
    // The table length is deduced, so a new row needs no change here. With kStreakMilestones, a
    // value of 10 sends achievement 12 and a value of 11 sends nothing.
    for (const Milestone& milestone : milestones) {
        if (milestone.count == value) {
            GameSharing::UnlockAchivement(milestone.achievement);
        }
    }
}

// Raises a saved counter by one and sends what its new value earns.
template <std::size_t N>
int CountUp(int& counter, const Milestone (&milestones)[N]) {
    // The raise must come before the comparison: the tenth sale moves the counter from 9 to 10 and
    // so sends achievement 9.
    ++counter;
    UnlockAt(milestones, counter);
    return counter;
}

}  // namespace

AchivmentSingleton& AchivmentSingleton::getInstance() {
    std::unique_ptr<AchivmentSingleton>& instance = Instance();
    if (!instance) {
        // The constructor is private, so std::make_unique could not call it.
        instance.reset(new AchivmentSingleton());
    }
    return *instance;
}

void AchivmentSingleton::releaseInstance() {
    // References taken from getInstance dangle after this, but the counters stay, since
    // SingletonClass owns them.
    Instance().reset();
}

void AchivmentSingleton::CheckAccountLevel(int accountLevel, bool levelChanged) {
    if (levelChanged) UnlockAt(kAccountMilestones, accountLevel);
    GameSharing::SubmitScore(accountLevel, kBoardAccount);
}

void AchivmentSingleton::AddUnitSellCount() {
    CountUp(SingletonClass::getInstance().unitSellCount, kSellMilestones);
}

void AchivmentSingleton::AddContinueWin() {
    SingletonClass& state = SingletonClass::getInstance();
    ++state.continueWin;
    // After a reset the count restarts at 1, so the next hard mission takes three more wins in a
    // row.
    if (state.continueWin % 3 == 0) {
        state.SetFirstReadyMission(MISSION_HARD);
    }
    UnlockAt(kStreakMilestones, state.continueWin);
}

void AchivmentSingleton::ResetContinueWin() {
    // Milestones can be met again by a new streak: its fifth win lands on 5 and sends achievement
    // 11 once more.
    SingletonClass::getInstance().continueWin = 0;
}

void AchivmentSingleton::CheckTowerStage() {
    const int floor = SingletonClass::getInstance().towerStage;
    UnlockAt(kTowerMilestones, floor);
    GameSharing::SubmitScore(floor, kBoardTower);
}

void AchivmentSingleton::CheckTotalWarStage() {
    // A lost total war lowers this stage by one, so the score sent is the current stage, not the
    // best one reached.
    const int stage = SingletonClass::getInstance().totalWarStage;
    UnlockAt(kTotalWarMilestones, stage);
    GameSharing::SubmitScore(stage, kBoardTotalWar);
}

int AchivmentSingleton::AddMightyAtkCount() {
    return CountUp(SingletonClass::getInstance().ingameMightyAtkCount, kMightyMilestones);
}

int AchivmentSingleton::AddJustAtkCount() {
    return CountUp(SingletonClass::getInstance().ingameJustAtkCount, kJustMilestones);
}

int AchivmentSingleton::AddGuardCount() {
    return CountUp(SingletonClass::getInstance().ingameGuardCount, kGuardMilestones);
}

int AchivmentSingleton::AddDamageCount() {
    return ++SingletonClass::getInstance().ingameDamageCount;
}

int AchivmentSingleton::AddMissCount() {
    return ++SingletonClass::getInstance().ingameMissCount;
}

void AchivmentSingleton::AddUnitSummonCount() {
    CountUp(SingletonClass::getInstance().unitSummonCount, kSummonMilestones);
}

void AchivmentSingleton::CheckLocationSummonClass(int resultClass) {
    // No counter is involved: each roll in these ranges sends its request, and classes below 3 or
    // above 8 send nothing.
    if (resultClass >= 3 && resultClass <= 6) {
        GameSharing::UnlockAchivement(kAchievementRareSummon);
    } else if (resultClass == 7 || resultClass == 8) {
        GameSharing::UnlockAchivement(kAchievementLegendSummon);
    }
}
