// TownActions: what the town's unit and quest dialogs let the player do.
// Each verb checks that the step is allowed, changes the profile and answers
// with the result; the dialog shows the warning that goes with a refusal and
// saves. Nothing here builds or touches a node.
// Depends on: PlayerData (balances), MyUnitMgr/UnitClass (the roster and the
// unit), UnitPrices, SingletonClass (main line, sale counter, quests),
// AchivmentSingleton (the sale achievements).
#pragma once

class UnitClass;

namespace TownActions {

inline constexpr int kSellRosterMinimum = 3;  // selling needs more units than this
inline constexpr int kMaxSkillLevel = 9;      // levels 0..9, shown Lv. 1..10

enum class Result {
    DONE,        // changed as asked
    REFUSED,     // the step does not apply to this unit or quest: nothing changed
    NOT_ENOUGH,  // balance below the price: nothing taken
};

// Gold a sale of this unit pays.
int SellPrice(const UnitClass& unit);
// Whether the roster is large enough for a sale.
bool CanSell();

struct Sale {
    Result result = Result::REFUSED;
    int gold = 0;
};
// Takes the unit out of the roster (deleting it), pays its price and counts
// the sale toward its achievements. REFUSED for a unit not in the roster.
Sale Sell(UnitClass* unit);

// Raises passive `slot` (0 or 1) of the unit by one level for its gold cost.
// REFUSED for an empty slot or one at kMaxSkillLevel.
Result UpgradeSkill(UnitClass& unit, int slot);

// Pays for the evolution of a unit of `askedStage` (0 or 1) and counts the
// main-line step. The unit takes its new form in the town's ceremony.
// REFUSED when there is no unit or it is of another stage.
Result PayEvolution(const UnitClass* unit, int askedStage);

// Claims daily quest k: only a waiting reward (state 1) pays, gold for
// quests 0..2, cash for the bonus quest 3. Returns the amount paid, 0 when
// refused.
int TakeQuestReward(int k);

}  // namespace TownActions
