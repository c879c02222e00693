// PassiveSkill: the catalog of passive skills read from "Passive.xml". Names
// and descriptions come from the passive-name and passive-description tables
// of LanguageData, which must be loaded first. Depends on: LanguageData.
#pragma once

#include <memory>
#include <string>
#include <vector>

// One passive skill; effect value = FirstValue + LevelUpAddValue x level.
struct PASSIVESKILL_ST {
    std::string name;         // line `index` of the passive-name table ("" if short)
    std::string description;  // line `index` of the passive-description table ("" if short)
    int index = 0;            // passive number, 0..33 in the shipped content
    float FirstValue = 0.0f;
    float LevelUpAddValue = 0.0f;
    int FirstCost = 0;
    float LevelUpAddCost = 0.0f;
};

class PassiveSkill {
public:
    // Passive numbers the rest of the game addresses (0..33); the content
    // must hold at least this many.
    static constexpr int kPassiveCount = 34;

    static PassiveSkill& getInstance();
    static void releaseInstance();

    void DataInit();

    // `position` is the 0-based position of the element in its file.
    void AddDefaultPassiveSkill(int position, const PASSIVESKILL_ST& skill);

    // The skill whose `index` equals the argument, or null (also for -1,
    // the "no passive" value). Valid until DataInit() or releaseInstance().
    const PASSIVESKILL_ST* GetPassiveSkillIndex(int index) const;

    int GetPassiveSkillCount() const { return static_cast<int>(_skills.size()); }
    const std::vector<std::unique_ptr<PASSIVESKILL_ST>>& GetPassiveSkillList() const { return _skills; }

private:
    PassiveSkill() = default;

    std::vector<std::unique_ptr<PASSIVESKILL_ST>> _skills;
    int _counter = 0;
};
