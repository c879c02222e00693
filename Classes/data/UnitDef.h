// UnitDef: the catalog of unit kinds read from "Units.xml". Each record takes
// its name from the unit-name table of LanguageData, so that table must be
// loaded before the catalog is filled. Depends on: LanguageData.
#pragma once

#include <memory>
#include <string>
#include <vector>

// One unit kind. `index` is the kind number used everywhere else (0..98 in the
// shipped content); kind = 3 x family + evolution stage.
struct UNIT_ST {
    std::string name;     // line `index` of the unit-name table ("" if the table is short)
    std::string resName;  // "char%d" with the 1-based file position
    int index = 0;
    float MaxTurnTime = 0.0f;
    int Passive1 = 0;
    int Passive2 = 0;
    int AttackType = 0;
    int MaxHp = 0;
    int DefaultAttack = 0;
    float DefaultDelTurn = 0.0f;
    int Rare = 0;
    int BulletType = 0;
    float Critical = 0.0f;
    int maxLevel = 0;  // 29, 59 or 98 by evolution stage (index % 3)
};

class UnitDef {
public:
    // Kinds the rest of the game addresses (33 families of three forms); the
    // content must hold at least this many.
    static constexpr int kKindCount = 99;

    static UnitDef& getInstance();
    // Destroys the instance; the next getInstance() makes an empty one.
    static void releaseInstance();

    // Empties the catalog and resets the running counter.
    void DataInit();

    // `position` is the 1-based position of the element in its file. The
    // record is copied; `index`, `name`, `resName` and `maxLevel` are set here.
    void AddDefaultUnit(int position, const UNIT_ST& unit);

    // The kind whose `index` equals the argument, or null. The pointer stays
    // valid until DataInit() or releaseInstance().
    const UNIT_ST* GetUnitIndex(int index) const;

    int GetUnitCount() const { return static_cast<int>(_units.size()); }
    const std::vector<std::unique_ptr<UNIT_ST>>& GetUnitList() const { return _units; }

    // Level cap by evolution stage of a kind: 29, 59 or 98.
    static int MaxLevelForKind(int kind);

private:
    UnitDef() = default;

    std::vector<std::unique_ptr<UNIT_ST>> _units;
    int _counter = 0;
};
