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

    // Who calls each hook and what it counts; the numbers each count earns
    // are the rows of AchievementTable for that counter.

    // PlayerData::AddAccountExp, after the levels were added (AccountLevel;
    // a gain that leaves the level where it was sends nothing again); the
    // level board gets the level on every call.
    void CheckAccountLevel(int accountLevel, bool levelChanged = true);

    // A unit sold (TownActions::Sell): unitSellCount + 1 (UnitSell).
    void AddUnitSellCount();

    // A battle won with nowStage > 0: continueWin + 1 (ContinueWin); each
    // multiple of 3 unlocks and readies the hard mission. A lost battle calls
    // ResetContinueWin.
    void AddContinueWin();
    void ResetContinueWin();

    // A tower or total-war win, after its stage was raised (TowerStage,
    // TotalWarStage); its board gets the stage every time.
    void CheckTowerStage();
    void CheckTotalWarStage();

    // Actions of the player's own units in battle (BattleUnit). Each returns
    // the new count; a count of 1 is the caller's cue to open its first-use
    // tip page instead.
    int AddMightyAtkCount();  // MightyAtk
    int AddJustAtkCount();    // JustAtk
    int AddGuardCount();      // Guard
    int AddDamageCount();     // no achievement
    int AddMissCount();       // no achievement

    // A location summon that made its unit (NestTabClass): unitSummonCount + 1
    // (UnitSummon); random summons do not count.
    void AddUnitSummonCount();
    // The result class a location summon rolled, by kSummonClassAchievements.
    void CheckLocationSummonClass(int resultClass);

private:
    AchivmentSingleton() = default;
};
