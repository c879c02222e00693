// OwnedUnits: the two facts the roster keeps beyond the units it holds now:
// the next owned-unit id (only ever grows, so a sold unit's id is never given
// again) and the kinds ever owned (the collection book). They live below the
// roster and the units so that both can write them; the progress state keeps
// their old names (SingletonClass::myUnitTotalIndex, isMyMon), bound here,
// and empties them whenever it starts afresh.
// Depends on: UnitDef (the kind count).
#pragma once

#include <array>

#include "data/UnitDef.h"

namespace OwnedUnits {

using KindMarks = std::array<int, UnitDef::kKindCount>;

// Next owned-unit id.
int& NextId();
// Non-zero once a unit of that kind was owned.
KindMarks& Kinds();
// Marks a kind as owned; a kind outside 0..98 is ignored.
void MarkKind(int kind);
// Id 0, no kind owned.
void Reset();

}  // namespace OwnedUnits
