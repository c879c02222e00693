// UnitClass: one monster unit. The same class is an owned unit of the roster
// and its figure roaming the town; a battle fights with a BattleUnit, a
// separate copy built from the owned unit's values that adds the battle's own.
// This file fixes the fourteen stored values (the owned-unit text record),
// the stats derived from them, level and experience, evolution, the sort
// value and the skill prices. The town behaviour that uses the remaining
// fields lives with that screen.
//
// Depends on: UnitDef (catalog entry of the kind), PassiveSkill (the passive
// count), PlayerData (account level caps unit levels), SingletonClass
// (collection flags), the engine's random source, UnitView (how the screens
// show a unit). The town figure's behaviour is in UnitTownFigure.cpp.
#pragma once

#include <string>

#include "data/PassiveSkill.h"
#include "engine/core/Types.h"

namespace eng {
class Node;
}
struct UNIT_ST;

// The phases of a touch on a town figure, as the screens report them.
enum class FIGURE_TOUCH { BEGAN, MOVED, ENDED, CANCELED };

// Town figure state.
enum UIUNIT_STATE {
    UIUNIT_STATE_IDLE = 0,  // standing; every 0.5 s it may turn or start a hop
    UIUNIT_STATE_MOVE = 1,  // hopping to townTarget
    UIUNIT_STATE_HOLD = 2,  // held by the player's finger
};

// The catalog's AttackType values.
enum AttackType {
    ATTACK_MELEE = 0,
    ATTACK_RANGE = 1,
    ATTACK_JUMP = 2,
    ATTACK_MISSILE = 3,
};

class UnitClass {
public:
    static constexpr int kPassiveCount = PassiveSkill::kPassiveCount;  // passive numbers 0..33
    static constexpr int kNoPassive = -1;
    static constexpr int kNoTeamSlot = -1;
    static constexpr int kStoredValueCount = 14;  // values of the text record

    // The thirteen stored values other than the id, in record order. A kind
    // missing from the catalog leaves catalogEntry null and every derived
    // stat 0; the roster never builds such a unit.
    UnitClass(int unitKind, int level, int passive1, int passive2, int passive1Level, int passive2Level,
              int exp, int tier, float hpRate, float attackRate, float speedRate, float delTurnRate,
              float criticalRate);
    virtual ~UnitClass();
    UnitClass(const UnitClass&) = delete;
    UnitClass& operator=(const UnitClass&) = delete;

    // Recomputes the six derived stats from the stored values and the catalog.
    void ReSetUnitStat();
    // Hit points and attack to their full values; clears selectNum and
    // sortValue. A fighter (BattleUnit) resets its battle values with them.
    void InitUnitStat();

    // Adds experience and levels up while the bar is full, capped by the
    // account level and the catalog maxLevel (a capped bar stays one point
    // short of full). Saturates instead of overflowing. hp, battleMaxHp,
    // attack and battleBaseAttack follow the new stats; selectNum stays.
    // The one-argument form caps by the profile's account level and is
    // defined with the profile (profile/AccountCap.cpp).
    void AddExp(int amount);
    void AddExp(int amount, int accountLevel);

    // Moves the unit to the next evolution stage of its family and draws the
    // passive the new stage brings; a live town figure shows the new form.
    // A final-form unit (or one whose next kind is missing from the catalog)
    // cannot evolve: nothing changes and false is returned.
    bool SetEvolution();

    // "%d,%d,%d,%d,%d,%d,%d,%d,%d,%f,%f,%f,%f,%f" of the fourteen stored values.
    std::string GetUnitTotalValue() const;

    // Computes, stores and returns sortValue (the roster ranks by it).
    int SetTotalSortValue();

    // Gold price of the next upgrade of passive slot 1 or 2.
    int GetSkill1Cost() const { return passive1Level * 100 + 100; }
    int GetSkill2Cost() const { return passive2Level * 300 + 300; }

    // Removes the town figure, if it is still on a live town layer.
    void SellMyUnit();
    // The town was left: its layer (and the figure with it) is gone.
    void RemoveScene();
    void SetUIUnitState(UIUNIT_STATE state) { uiUnitState = state; }

    // ---- the town figure (UnitTownFigure.cpp) ------------------------------
    // Walking area of the figures (first placement and every hop) and the
    // finger travel that turns a tap into a drag.
    static constexpr float kTownMinX = 50.0f;
    static constexpr float kTownMaxX = 600.0f;
    static constexpr float kTownMinY = 270.0f;
    static constexpr float kTownMaxY = 770.0f;
    static constexpr float kDragDistance = 50.0f;
    // A random point of the walking area.
    static eng::Vec2 RandomTownPoint();
    // Lower figures are drawn in front: z order from the figure's y.
    static int TownZOrder(float y);
    // Creates the figure (through UnitView) when the unit has none, adds it
    // to `layer`, stops its actions and places it.
    void SetMyUnitSprite(eng::Node* layer, eng::Vec2 position, eng::Node* town);
    // Per frame: stand, turn, hop or stay held. `i` is the roster position (unused).
    void UIUpdate(float dt, int i);
    // Hop to a new random point of the walking area (2 s, five bounces of
    // 30 points). The hop is stepped by UIUpdate, not by an engine action,
    // so a town full of hopping figures allocates nothing per frame.
    void UITargetMove();
    // Where a hop from `from` to `to` is after `seconds`.
    static eng::Vec2 HopPosition(eng::Vec2 from, eng::Vec2 to, float seconds);
    // The figure's touch handler: pick up, drag, tap. `point` is the
    // finger in scene coordinates (where the touch began, for BEGAN).
    void ButtonUIUnitTouch(eng::Node* sender, FIGURE_TOUCH phase, eng::Vec2 point);

    // Sound family 1..11 of the kind, and the family's sounds:
    // suffix 1 attack, 2 hurt, 3 picked up in the town.
    int GetSoundFamily() const;
    std::string GetSoundPath(int suffix) const;

    // ---- accessors -------------------------------------------------------
    int GetUnitKind() const { return unitKind; }
    // Null when the kind is missing from the catalog.
    const UNIT_ST* GetUnitStruct() const { return catalogEntry; }
    int GetMyUnitIndex() const { return myUnitIndex; }
    void SetMyUnitIndex(int id) { myUnitIndex = id; }
    int GetSelectNum() const { return selectNum; }
    void SetSelectNum(int slot) { selectNum = slot; }
    // Where the town figure stands, or (0, 0) without a figure.
    eng::Vec2 GetUISpritePos() const;
    // Evolution stage 0, 1 or 2 (kind % 3; never negative).
    int GetEvolutionStage() const { return StageOfKind(unitKind); }
    static int StageOfKind(int kind) { return (kind % 3 + 3) % 3; }
    // A random passive number 0..33 other than `except` (kNoPassive: any).
    static int RandomPassive(int except = kNoPassive);

    // ---- stored values (the owned-unit text record, in order) ----------------
    int myUnitIndex = 0;        // id in the roster, unique per save; set by MyUnitMgr
    int unitKind = 0;           // catalog index
    int level = 0;              // 0 for a new unit; shown as level + 1
    int passive1 = kNoPassive;  // 0..33, -1 empty
    int passive2 = kNoPassive;
    int passive1Level = 0;
    int passive2Level = 0;
    int exp = 0;   // toward nextExp
    int tier = 2;  // 1..5
    float hpRate = 1.0f;
    float attackRate = 1.0f;
    float speedRate = 1.0f;  // divisor of the turn time
    float delTurnRate = 1.0f;
    float criticalRate = 1.0f;

    // Null when the kind is missing from the catalog. Owned by UnitDef.
    const UNIT_ST* catalogEntry = nullptr;

    // ---- derived stats (ReSetUnitStat; never saved) ------------------------------
    int maxHp = 0;
    int baseAttack = 0;
    float turnTime = 0.0f;  // seconds
    float delTurn = 0.0f;   // seconds
    int critical = 0;       // percent
    int nextExp = 0;

    // ---- roster values ------------------------------------------------------------
    int selectNum = kNoTeamSlot;  // battle-team slot 0..3, -1 none
    int sortValue = 0;

    // ---- hit points and attack (InitUnitStat); a fighter's start values ----------
    int hp = 0;
    int battleMaxHp = 0;  // cap for heals, 100 % of the HP bar
    int attack = 0;
    int battleBaseAttack = 0;  // reference for percentage buffs

    // ---- town values ----------------------------------------------------------------
    // Not owned: the figure belongs to townLayer. Both are null when the unit
    // has no figure; after the town is left (RemoveScene) they are cleared,
    // because the layer has destroyed the figure.
    eng::Node* townButton = nullptr;
    eng::Node* townLayer = nullptr;
    eng::Node* townScene = nullptr;
    UIUNIT_STATE uiUnitState = UIUNIT_STATE_IDLE;
    float uiTimer = 0.0f;
    bool isDragged = false;
    eng::Vec2 touchStart;
    eng::Vec2 townTarget;
    eng::Vec2 hopStart;  // where the current hop took off

protected:
    // The catalog entry and the derived stats of unitKind, the town figure
    // standing still.
    void LoadKind();
    // Becomes another kind at that level with those passives (LoadKind).
    void ReplaceKind(int kind, int level, int passive1, int passive2, int passive1Level, int passive2Level);
    // What InitUnitStat resets; returns the fighter's auto-touch delay, drawn
    // for every unit so that the random sequence is the same for owned units.
    float ResetStartValues();
};
