// FirstBattleLesson: what the very first battle (nowStage 0) shows a new
// player, in this order, each with its tip: a just attack (the hand on a
// unit that has just become ready), a guard (an enemy is sent at the next
// ready unit the hand points at) and a fumble (the hand on the guarded unit
// while it charges again). A step is done once its tip counter of the save
// is past 0, so a step the player already met (in a lost first battle, say)
// is not shown again.
// Depends on: BattleUnit, BattleField (the hooks, the fighters), SingletonClass.
#pragma once

class BattleUnit;

class FirstBattleLesson {
public:
    enum class Step { Just, Guard, Fumble, Done };

    // The step to show next (Done outside the first battle).
    static Step Current();
    // A player's unit has just become ready in the first battle: the hand
    // points at it while the lesson runs (and at most four times in all
    // after it); for the guard step an enemy is sent at it first; for the
    // fumble step the hand points at a charging unit of the player instead.
    static void OnPlayerReady(BattleUnit& unit);
    // A player's unit has just guarded: for the fumble step the hand points
    // at it while it charges (it comes up once the guard tip has gone).
    static void OnPlayerGuarded(BattleUnit& unit);
};
