// TownActions: sale, skill upgrade, evolution price and quest rewards.
// Depends on: PlayerData, MyUnitMgr, UnitClass, UnitPrices, SingletonClass,
// AchivmentSingleton.
#include "progress/TownActions.h"

#include "data/UnitDef.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/AchivmentSingleton.h"
#include "progress/SingletonClass.h"
#include "units/UnitClass.h"
#include "units/UnitPrices.h"

namespace TownActions {

// The stage is taken from the catalog entry's index when the unit has one, and from the unit's own
// kind otherwise. The price then depends on that stage and the unit's current level.
int SellPrice(const UnitClass& unit) {
    const UNIT_ST* entry = unit.GetUnitStruct();
    const int stage = UnitClass::StageOfKind(entry ? entry->index : unit.GetUnitKind());
    return UnitPrices::SellGold(stage, unit.level);
}

bool CanSell() {
    // The comparison is strict: with 3 units the sale is refused, with 4 it is allowed and leaves
    // 3.
    return MyUnitMgr::getInstance().GetMyUnitCount() > kSellRosterMinimum;
}

Sale Sell(UnitClass* unit) {
    if (unit == nullptr) return {};
    // The price must be read before SellMyUnit, because a successful sale deletes the unit.
    const int price = SellPrice(*unit);
    if (!MyUnitMgr::getInstance().SellMyUnit(unit)) return {};

    PlayerData::getInstance().AddGold(price);
    AchivmentSingleton::getInstance().AddUnitSellCount();
    return {Result::DONE, price};
}

Result UpgradeSkill(UnitClass& unit, int slot) {
    const bool first = slot == 0;
    // A reference, so the increment below writes straight into the unit. Any slot other than 0
    // means the second passive.
    int& level = first ? unit.passive1Level : unit.passive2Level;
    const int passive = first ? unit.passive1 : unit.passive2;
    // Level 8 can still rise to 9; at 9 the call ends here, before a price is asked.
    if (passive == UnitClass::kNoPassive || level >= kMaxSkillLevel) return Result::REFUSED;
    const int price = first ? unit.GetSkill1Cost() : unit.GetSkill2Cost();
    PlayerData& player = PlayerData::getInstance();
    if (player.gold < price) return Result::NOT_ENOUGH;
    player.DelGold(price);
    level += 1;
    return Result::DONE;
}

Result PayEvolution(const UnitClass* unit, int askedStage) {
    // The unit is const here: this step only takes the cash and counts the goal, and the unit's
    // form stays as it was.
    if (unit == nullptr || unit->GetEvolutionStage() != askedStage) return Result::REFUSED;
    const int price = UnitPrices::EvolutionCash(askedStage);
    PlayerData& player = PlayerData::getInstance();
    if (player.cash < price) return Result::NOT_ENOUGH;
    player.DelCash(price);
    SingletonClass::getInstance().SetCheckMainMissionEvolution();
    return Result::DONE;
}

int TakeQuestReward(int k) {
    SingletonClass& game = SingletonClass::getInstance();
    if (k < 0 || k >= SingletonClass::kQuestCount) {
        return 0;
    }
    QUEST_ST& quest = game.quests[static_cast<std::size_t>(k)];
    // Only a waiting reward can be taken: a second touch must not pay twice.
    if (quest.questState != 1) {
        return 0;
    }
    // Once the state is 2, a repeated call stops at the check above: a reward of 500 returns 500
    // first, then 0.
    quest.questState = 2;
    if (k == 3) {
        PlayerData::getInstance().AddCash(quest.questReward);
    } else {
        PlayerData::getInstance().AddGold(quest.questReward);
    }
    return quest.questReward;
}

}  // namespace TownActions

int SingletonClass::SetRewardQuest(int k) {
    return TownActions::TakeQuestReward(k);
}
