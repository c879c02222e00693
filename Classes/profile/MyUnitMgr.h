// MyUnitMgr: the roster of units the player owns. It creates new units
// (summons, rewards) with their side effects (collection flags, first unlocks
// of mission kinds, main-mission progress), rebuilds units from their saved
// text records, sells, sorts and answers lookups.
// Depends on: UnitClass, UnitDef (a unit's kind must be in the catalog),
// SingletonClass (flags, unlocks, main-mission chain), MainMissionGoals,
// XmlLoader's number conversions, the engine's random source, UnitView.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Node;
}
class UnitClass;

class MyUnitMgr {
public:
    // The summon entry points refuse a summon when the roster holds this many.
    static constexpr int kMaxRosterSize = 20;
    // Ids run from 0 up; a loaded id outside 0..kMaxUnitId is replaced, so
    // the id counter can always grow without overflowing.
    static constexpr int kMaxUnitId = 1000000000;

    static MyUnitMgr& getInstance();
    // Destroys the instance and every owned unit.
    static void releaseInstance();

    virtual ~MyUnitMgr();
    MyUnitMgr(const MyUnitMgr&) = delete;
    MyUnitMgr& operator=(const MyUnitMgr&) = delete;

    // A passive number a unit may hold (kNoPassive included).
    static bool IsValidPassive(int passive);

    // Gains a new unit with every side effect; returns it, or null when the
    // kind is not in the catalog. Without givenSkills the tier and rates are
    // ignored (tier 2, rates 1.0) and the passives are drawn by stage.
    UnitClass* CreateMyUnit(int kind, int level, bool givenSkills, int tier, float hpRate, float attackRate,
                            float speedRate, float delTurnRate, float criticalRate, int skill1, int skill2);
    // Builds the unit, gives it id myUnitTotalIndex and appends it; the id
    // counter grows by one. No other side effect. Null for a kind the catalog lacks.
    UnitClass* AddMyUnit(int kind, int level, int passive1, int passive2, int passive1Level,
                         int passive2Level, int exp, int tier, float hpRate, float attackRate,
                         float speedRate, float delTurnRate, float criticalRate);
    // Builds a saved unit with its stored id, appends it and marks its kind
    // as owned. Null for a kind the catalog lacks.
    UnitClass* LoadMyUnit(int id, int kind, int level, int passive1, int passive2, int passive1Level,
                          int passive2Level, int exp, int tier, float hpRate, float attackRate,
                          float speedRate, float delTurnRate, float criticalRate);
    // Parses one owned-unit record and loads it. An empty text does nothing.
    // Values beyond the fourteenth are ignored; a record whose kind piece is
    // missing or not a number, or names a kind the catalog lacks, is skipped;
    // other non-numeric pieces read as 0; out-of-range values are repaired.
    // Every such case is named on stderr. Returns the unit, or null when none
    // was added.
    UnitClass* LoadStringValueUnit(const std::string& text);

    // Removes the unit's town figure, takes it out of the roster and deletes
    // it; the order of the others is kept. False (and nothing deleted) when
    // the unit is not in the roster.
    bool SellMyUnit(UnitClass* unit);
    void DeleteAllUnits();

    // Recomputes every sortValue, then orders the roster highest first
    // (not stable).
    void SetSoltingMyUnit();
    static bool comp(const UnitClass* a, const UnitClass* b);

    // Units holding no battle-team slot.
    int GetFreeUnitCount() const;
    // The first unit with that id, or null.
    UnitClass* GetUnitToUnitIndex(int id) const;
    int GetMyUnitCount() const { return static_cast<int>(_units.size()); }
    // The roster in its current order. The pointers stay valid until the unit
    // is sold or the roster emptied.
    const std::vector<UnitClass*>& GetMyUnitList() const { return _units; }
    // Units of evolution stage 0, 1 or 2.
    int GetStageUnitCount(int stage) const;
    // Units that count toward the level goal of a main-line stage (9, 13).
    int GetLevelGoalCount(int stage) const;

    // Roster-based main-mission checks (stages 2, 7, 9, 11, 13), each acting
    // only while nowStage has its number; nothing while mainMissionType is 1.
    void SetCheckMainMission();
    void SetCheckMainMission2();
    void SetCheckMainMission7();
    void SetCheckMainMission9();
    void SetCheckMainMission11();
    void SetCheckMainMission13();

    // The town scene currently showing the roster's figures, or null.
    eng::Node* GetMainScene() const { return _mainScene; }
    void SetMainScene(eng::Node* scene) { _mainScene = scene; }
    // The town installs what ends its tutorial pointer; run when a unit is
    // gained at stage 1 while a town scene is set.
    void SetUnTutorialHandler(std::function<void()> handler) { _unTutorial = std::move(handler); }
    // The town was left: forget it and clear every unit's figure link.
    void RemoveScene();

    // ---- the roaming figures of the town --------------------------------------
    // Remembers the town and places every unit, in roster order, at a random
    // point of the walking area (a unit without a figure gets one).
    void SetMyUnitsSprite(eng::Node* layer, eng::Node* town);
    // Moves every figure; the town calls it once per frame.
    void UIUpdate(float dt);

private:
    MyUnitMgr() = default;

    // Builds the unit with id `id` and appends it; null (and nothing added)
    // when its kind is not in the catalog.
    UnitClass* AppendUnit(int id, int kind, int level, int passive1, int passive2, int passive1Level,
                          int passive2Level, int exp, int tier, float hpRate, float attackRate,
                          float speedRate, float delTurnRate, float criticalRate);
    // The first unlocks of mission kinds and the main-mission readies that
    // follow a gained unit.
    void CheckGainUnlocks();
    // While nowStage is `stage`: the progress becomes mainMissionValueCount,
    // and the main mission is readied once it meets the stage's goal.
    void CheckRosterGoal(int stage, int progress);

    std::vector<UnitClass*> _units;   // owned; deleted on sale, on emptying and with the manager
    eng::Node* _mainScene = nullptr;  // not owned
    std::function<void()> _unTutorial;
};
