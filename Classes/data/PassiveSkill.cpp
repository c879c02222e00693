// PassiveSkill: passive skills in file order, numbered by a running counter;
// names and descriptions come from the passive tables. Depends on: LanguageData.
#include "data/PassiveSkill.h"

#include "data/LanguageData.h"

namespace {
std::unique_ptr<PassiveSkill>& instanceSlot() {
    static std::unique_ptr<PassiveSkill> instance;
    return instance;
}
}  // namespace

PassiveSkill& PassiveSkill::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot.reset(new PassiveSkill());
        slot->DataInit();
    }
    return *slot;
}

void PassiveSkill::releaseInstance() {
    instanceSlot().reset();
}

void PassiveSkill::DataInit() {
    _skills.clear();
    // Reset together with the list, so that the first skill added is again number 0.
    _counter = 0;
}

// The position picks the text lines while the counter sets the number, so the two agree when the
// catalog is filled once, in file order, after DataInit(). The texts are copied, so a later change
// of the language tables does not reach skills already stored.
void PassiveSkill::AddDefaultPassiveSkill(int position, const PASSIVESKILL_ST& skill) {
    auto record = std::make_unique<PASSIVESKILL_ST>(skill);
    record->index = _counter;
    const LanguageData& texts = LanguageData::getInstance();
    record->name = texts.GetPassiveName(position);
    record->description = texts.GetPassiveContent(position);
    _skills.push_back(std::move(record));
    ++_counter;
}

const PASSIVESKILL_ST* PassiveSkill::GetPassiveSkillIndex(int index) const {
    for (const auto& skill : _skills) {
        if (skill->index == index) return skill.get();
    }
    return nullptr;
}
