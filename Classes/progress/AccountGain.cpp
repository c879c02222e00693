// AccountGain: what account experience sets off. The levels are the
// profile's rule (PlayerData::GainAccountLevels); the stage-5 goal and the
// account achievements and leaderboard are progress, so AddAccountExp, the
// name the game calls, is defined here, above the profile.
// Depends on: PlayerData, SingletonClass (main-mission goal), AchivmentSingleton.
#include "profile/PlayerData.h"
#include "progress/AchivmentSingleton.h"
#include "progress/SingletonClass.h"

void PlayerData::AddAccountExp(int exp) {
    const int levelBefore = accountLevel;
    GainAccountLevels(exp);
    SingletonClass::getInstance().SetCheckMainMissionAccount(accountLevel);
    AchivmentSingleton::getInstance().CheckAccountLevel(accountLevel, accountLevel != levelBefore);
}
