// Fuzz target: one owned-unit record, as the save holds it, loaded against
// the shipped catalog. A loaded unit must be playable (a kind of the
// catalog, positive HP) and its record, written back, must load as the same
// record: a save followed by a load never changes a unit.
#include <string>

#include "data/UnitDef.h"
#include "fuzz/FuzzSupport.h"
#include "profile/MyUnitMgr.h"
#include "units/UnitClass.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::LoadShippedContent();
    MyUnitMgr& roster = MyUnitMgr::getInstance();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const UnitClass* unit = roster.LoadStringValueUnit(text)) {
        if (unit->GetUnitStruct() == nullptr || unit->maxHp <= 0) fuzz::Finding("a loaded unit cannot play");
        const std::string record = unit->GetUnitTotalValue();
        roster.DeleteAllUnits();
        const UnitClass* again = roster.LoadStringValueUnit(record);
        if (again == nullptr || again->GetUnitTotalValue() != record) {
            fuzz::Finding("a written record does not load back as itself");
        }
    }
    roster.DeleteAllUnits();
    return 0;
}
