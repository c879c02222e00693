// AchivmentSingleton: the hooks that raise the counters behind achievements.
// Each hook adds 1 to its counter in SingletonClass (all saved) and compares
// the new value with the thresholds of AchievementTable for equality, so each
// request reaches the host exactly once, at the moment the counter passes that
// value. Every caller that counts toward an achievement goes through a hook
// here; the host is reached only through GameSharing.
// Depends on: AchievementTable, SingletonClass, GameSharing.
#pragma once

class AchivmentSingleton {
public:
    static AchivmentSingleton& getInstance();
    static void releaseInstance();

    // PlayerData::AddAccountExp, after the levels were added: achievement 7
    // when the level has just become exactly 49, 8 exactly 99 (a gain that
    // leaves the level where it was sends nothing again); leaderboard 0 gets
    // the level on every call.
    void CheckAccountLevel(int accountLevel, bool levelChanged = true);

    // A unit sold (TownActions::Sell): unitSellCount + 1; achievements 9 (10)
    // and 10 (100).
    void AddUnitSellCount();

    // A battle won with nowStage > 0: continueWin + 1; achievements 11 (5),
    // 12 (10), 13 (20); each multiple of 3 unlocks and readies the hard
    // mission. A lost battle calls ResetContinueWin.
    void AddContinueWin();
    void ResetContinueWin();

    // A tower win, after towerStage was raised: achievements 0 (10), 1 (30),
    // 2 (50), 3 (100); leaderboard 1 gets towerStage every time.
    void CheckTowerStage();
    // A total-war win, after totalWarStage was raised: achievements 4 (5),
    // 5 (10), 6 (30); leaderboard 2 gets totalWarStage every time.
    void CheckTotalWarStage();

    // Actions of the player's own units in battle (BattleUnit). Each returns
    // the new count; a count of 1 is the caller's cue to open its first-use
    // tip page instead.
    int AddMightyAtkCount();   // achievements 14 (10), 15 (100)
    int AddJustAtkCount();     // achievements 16 (10), 17 (100)
    int AddGuardCount();       // achievements 18 (10), 19 (100)
    int AddDamageCount();      // no achievement
    int AddMissCount();        // no achievement

    // A location summon that made its unit (NestTabClass): unitSummonCount + 1;
    // achievements 20 (5), 21 (10), 22 (50), 23 (100).
    void AddUnitSummonCount();
    // The result class a location summon rolled: 3..6 gives achievement 24,
    // 7 or 8 gives 25.
    void CheckLocationSummonClass(int resultClass);

private:
    AchivmentSingleton() = default;
};
