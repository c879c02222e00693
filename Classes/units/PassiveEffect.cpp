// PassiveEffect: FirstValue + level x LevelUpAddValue of one passive.
// Depends on: PassiveSkill.
#include "units/PassiveEffect.h"

#include "data/PassiveSkill.h"

float PassiveEffect::GetValue(int passive, int level) {
    const PASSIVESKILL_ST* skill = PassiveSkill::getInstance().GetPassiveSkillIndex(passive);
    if (!skill) return 0.0f;
    return skill->FirstValue + static_cast<float>(level) * skill->LevelUpAddValue;
}
