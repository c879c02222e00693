// UnitDef: unit kinds in file order, numbered by a running counter; names
// come from the unit-name table. Depends on: LanguageData.
#include "data/UnitDef.h"

#include "data/LanguageData.h"

namespace {
std::unique_ptr<UnitDef>& instanceSlot() {
    static std::unique_ptr<UnitDef> instance;
    return instance;
}
}  // namespace

UnitDef& UnitDef::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot.reset(new UnitDef());
        slot->DataInit();
    }
    return *slot;
}

void UnitDef::releaseInstance() {
    instanceSlot().reset();
}

void UnitDef::DataInit() {
    _units.clear();
    _counter = 0;
}

int UnitDef::MaxLevelForKind(int kind) {
    switch (((kind % 3) + 3) % 3) {
        case 0:
            return 29;
        case 1:
            return 59;
        default:
            return 98;
    }
}

void UnitDef::AddDefaultUnit(int position, const UNIT_ST& unit) {
    auto record = std::make_unique<UNIT_ST>(unit);
    record->index = _counter;
    // A table shorter than the file gives an empty name; start-up reports it.
    record->name = LanguageData::getInstance().GetUnitName(position - 1);
    record->resName = "char" + std::to_string(position);
    record->maxLevel = MaxLevelForKind(record->index);
    _units.push_back(std::move(record));
    ++_counter;
}

const UNIT_ST* UnitDef::GetUnitIndex(int index) const {
    for (const auto& unit : _units) {
        if (unit->index == index) return unit.get();
    }
    return nullptr;
}
