// AccountCap: a unit's experience as the game adds it, capped by the
// account's level. The rule itself is UnitClass's; the cap is the profile's,
// so this form is defined here, above the units.
// Depends on: UnitClass, PlayerData.
#include "profile/PlayerData.h"
#include "units/UnitClass.h"

void UnitClass::AddExp(int amount) {
    AddExp(amount, PlayerData::getInstance().accountLevel);
}
