// ResultSettlement: what a finished battle changes in the profile, worked out
// without any screen. It advances the missions (unlocks, re-arming, the win
// streak, the main-line count, the cool-downs), the daily quests, the tower
// and total-war progress with their achievements and leaderboards, computes
// the unit and account experience, gold and cash rewards, pays them and
// saves the profile in one batch. The result dialog drives it step by step
// so that it can fill its panels between the reckoning and the payment.
//
// Depends on: SingletonClass (missions, quests, counters), PlayerData
// (account, currencies, save), MyUnitMgr/UnitClass (the roster and its
// battle team), StageMgr (the cash of a main-line stage), AchivmentSingleton
// (achievements and leaderboards). No widgets, no sounds.
#pragma once

#include "progress/SingletonClass.h"

// The four rewards of one battle; all start at 0.
struct RESULT_REWARD {
    int unitExpReward = 0;  // for each unit of the battle team (total war: every owned unit)
    int accountExpReward = 0;
    int goldReward = 0;
    int cashReward = 0;  // paid as soon as it is known (main line and total war)
};

class ResultSettlement {
public:
    // The battle that just ended: the mission marked as played, the outcome
    // and, for a total war, how many enemies were still alive (those still
    // waiting to come in included). Without a played mission nothing is
    // settled: the battle did not start from a portal.
    ResultSettlement(bool isWin, int enemiesAlive);

    bool HasMission() const { return _mission != nullptr; }
    // The played mission's kind, -1 without one.
    int GetMissionType() const;
    bool IsWin() const { return _isWin; }
    const RESULT_REWARD& GetReward() const { return _reward; }

    // Mission progress; pays the main line's and the total war's cash at once.
    void CheckResultMission();
    // Computes the rewards (after CheckResultMission: a total war uses the
    // stage it has just raised or lowered); a total war pays its unit
    // experience to the whole roster here.
    void SetCalcuResult();
    // Pays account experience, gold and the battle team's experience, moves
    // the main line's story phase and saves. False when the save could not
    // be written (the previous save is then kept whole).
    bool PayRewards();

    // The three steps in order, for callers that show nothing in between.
    bool Settle();

    // A battle given up from the pause: a loss for the win streak, saved at
    // once. Nothing is paid and no mission moves (the same battle may be
    // tried again). False when the save could not be written.
    static bool SettleSurrender();

    // Reward arithmetic, one enemy of the line-up at a time (level 0-based).
    // Unit experience in single precision, account experience in double.
    static int UnitExpForEnemy(int kind, int level);
    static int AccountExpForEnemy(int level);
    static int GoldForEnemy(int kind);
    // The total war's share of a run that was lost with `alive` of `total`
    // enemies left: cash int(killed / total x 3), and the experience scale
    // killed / total x 0.5 taken as a float.
    static int TotalWarLossCash(int total, int alive);
    static float TotalWarLossScale(int total, int alive);

private:
    void SettleWin();
    void SettleLoss();

    MISSION_ST* _mission = nullptr;  // not owned: a slot of SingletonClass
    // The line-up as it was fought. Re-arming the played kind (the tower's
    // next floor, a new hard or easy offer) rebuilds the slot's line-up before
    // the rewards are counted, and the rewards are for the enemies fought.
    MISSION_ST _fought;
    bool _isWin = false;
    int _enemiesAlive = 0;
    RESULT_REWARD _reward;
};
