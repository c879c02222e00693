// OwnedUnits: the id counter and the owned kinds; see the header.
// Depends on: UnitDef.
#include "units/OwnedUnits.h"

namespace {

struct Record {
    int nextId = 0;
    OwnedUnits::KindMarks kinds{};
};

// Never destroyed: the progress state's names stay bound to it for the whole process.
Record& TheRecord() {
    static Record record;
    return record;
}

}  // namespace

int& OwnedUnits::NextId() {
    return TheRecord().nextId;
}

OwnedUnits::KindMarks& OwnedUnits::Kinds() {
    return TheRecord().kinds;
}

void OwnedUnits::MarkKind(int kind) {
    if (kind >= 0 && kind < UnitDef::kKindCount) Kinds()[static_cast<std::size_t>(kind)] = 1;
}

void OwnedUnits::Reset() {
    TheRecord() = Record{};
}
