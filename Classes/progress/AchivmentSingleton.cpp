// AchivmentSingleton: the hooks that raise the counters behind achievements
// and send what AchievementTable says they earn.
// Depends on: AchievementTable, SingletonClass (the saved counters),
// GameSharing (the host).
#include "progress/AchivmentSingleton.h"

#include <memory>

#include "host/GameSharing.h"
#include "progress/AchievementTable.h"
#include "progress/SingletonClass.h"

namespace {

// Both getInstance and releaseInstance work on this one slot, which starts out null. The counters
// live in SingletonClass, so emptying the slot loses no count.
std::unique_ptr<AchivmentSingleton>& Instance() {
    static std::unique_ptr<AchivmentSingleton> instance;
    return instance;
}

// Equality, not "at least": each request goes out once, when the counter
// lands on the exact value.
void UnlockAt(AchievementCounter counter, int value) {
    // The whole table is scanned for rows of this counter. A UnitSell value of 10 sends
    // achievement 9, while 11 matches no row and sends nothing.
    for (const ACHIEVEMENT_MILESTONE_ST& milestone : kAchievementMilestones) {
        if (milestone.counter == counter && milestone.count == value) {
            GameSharing::UnlockAchivement(milestone.achievement);
        }
    }
}

// Raises a saved counter by one and sends what its new value earns.
int CountUp(int& field, AchievementCounter counter) {
    // The field is a reference into SingletonClass, so the saved counter itself changes. It is
    // raised before the comparison, so a counter at 0 is compared and returned as 1.
    ++field;
    UnlockAt(counter, field);
    return field;
}

}  // namespace

AchivmentSingleton& AchivmentSingleton::getInstance() {
    std::unique_ptr<AchivmentSingleton>& instance = Instance();
    if (!instance) {
        instance.reset(new AchivmentSingleton());
    }
    return *instance;
}

void AchivmentSingleton::releaseInstance() {
    Instance().reset();
}

void AchivmentSingleton::CheckAccountLevel(int accountLevel, bool levelChanged) {
    // Experience gains that stay within level 49 would each send achievement 7 again without this
    // flag. The score below goes out regardless.
    if (levelChanged) UnlockAt(AchievementCounter::AccountLevel, accountLevel);
    GameSharing::SubmitScore(accountLevel, kBoardAccountLevel);
}

void AchivmentSingleton::AddUnitSellCount() {
    CountUp(SingletonClass::getInstance().unitSellCount, AchievementCounter::UnitSell);
}

void AchivmentSingleton::AddContinueWin() {
    SingletonClass& state = SingletonClass::getInstance();
    ++state.continueWin;
    // The streak is raised first, so the win after a reset tests 1, not 0, which would also divide
    // by 3. Wins 3, 6 and 9 in a row pass.
    if (state.continueWin % 3 == 0) {
        state.SetFirstReadyMission(MISSION_HARD);
    }
    UnlockAt(AchievementCounter::ContinueWin, state.continueWin);
}

void AchivmentSingleton::ResetContinueWin() {
    // Milestones count from 0 again, so a later streak reaching 5 sends achievement 11 once more.
    SingletonClass::getInstance().continueWin = 0;
}

void AchivmentSingleton::CheckTowerStage() {
    // The stage is only read here, so a second call at an unchanged stage of 10 would send
    // achievement 0 again.
    const int floor = SingletonClass::getInstance().towerStage;
    UnlockAt(AchievementCounter::TowerStage, floor);
    GameSharing::SubmitScore(floor, kBoardTowerStage);
}

void AchivmentSingleton::CheckTotalWarStage() {
    const int stage = SingletonClass::getInstance().totalWarStage;
    UnlockAt(AchievementCounter::TotalWarStage, stage);
    GameSharing::SubmitScore(stage, kBoardTotalWarStage);
}

int AchivmentSingleton::AddMightyAtkCount() {
    return CountUp(SingletonClass::getInstance().ingameMightyAtkCount, AchievementCounter::MightyAtk);
}

int AchivmentSingleton::AddJustAtkCount() {
    return CountUp(SingletonClass::getInstance().ingameJustAtkCount, AchievementCounter::JustAtk);
}

int AchivmentSingleton::AddGuardCount() {
    return CountUp(SingletonClass::getInstance().ingameGuardCount, AchievementCounter::Guard);
}

int AchivmentSingleton::AddDamageCount() {
    return ++SingletonClass::getInstance().ingameDamageCount;
}

int AchivmentSingleton::AddMissCount() {
    return ++SingletonClass::getInstance().ingameMissCount;
}

void AchivmentSingleton::AddUnitSummonCount() {
    CountUp(SingletonClass::getInstance().unitSummonCount, AchievementCounter::UnitSummon);
}

void AchivmentSingleton::CheckLocationSummonClass(int resultClass) {
    // Both bounds are inclusive and the ranges do not overlap: class 6 sends 24, class 7 sends 25,
    // and classes 0 to 2 send nothing. No count is kept, so every matching summon sends its
    // request again.
    for (const SUMMON_CLASS_ACHIEVEMENT_ST& range : kSummonClassAchievements) {
        if (resultClass >= range.lowestClass && resultClass <= range.highestClass) {
            GameSharing::UnlockAchivement(range.achievement);
        }
    }
}
