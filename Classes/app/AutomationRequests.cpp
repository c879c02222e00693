// AutomationRequests: "profile", "roster", "missions".
// Depends on: engine/automation, PlayerData, MyUnitMgr, UnitClass, SingletonClass.
#include "app/AutomationRequests.h"

#include "engine/automation/AutomationServer.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/SingletonClass.h"
#include "units/UnitClass.h"

namespace {

using Json = eng::AutomationServer::Json;

Json ProfileJson() {
    const PlayerData& player = PlayerData::getInstance();
    const SingletonClass& game = SingletonClass::getInstance();
    Json out;
    out["name"] = player.userName;
    out["accountLevel"] = player.accountLevel;
    out["accountExp"] = player.accountExp;
    out["accountMaxExp"] = player.accountMaxExp;
    out["gold"] = player.gold;
    out["cash"] = player.cash;
    out["portrait"] = player.eventUserNumber;
    out["nowStage"] = game.nowStage;
    out["mainMissionType"] = game.mainMissionType;
    out["towerStage"] = game.towerStage;
    out["towerMaxStage"] = game.towerMaxStage;
    out["totalWarStage"] = game.totalWarStage;
    out["continueWin"] = game.continueWin;
    out["unitSellCount"] = game.unitSellCount;
    out["unitSummonCount"] = game.unitSummonCount;
    out["isWin"] = game.isWin;
    out["nextScene"] = game.nextScene;
    Json owned = Json::array();
    for (int kind = 0; kind < SingletonClass::kKindCount; ++kind) {
        if (game.isMyMon[static_cast<std::size_t>(kind)] != 0) owned.push_back(kind);
    }
    out["kindsOwned"] = std::move(owned);
    Json quests = Json::array();
    for (const QUEST_ST& quest : game.quests) {
        quests.push_back({{"index", quest.questIndex}, {"goal", quest.questGoal}, {"count", quest.questCount},
                          {"state", quest.questState}, {"reward", quest.questReward}});
    }
    out["quests"] = std::move(quests);
    return out;
}

Json UnitJson(const UnitClass& unit) {
    Json out;
    out["id"] = unit.myUnitIndex;
    out["kind"] = unit.unitKind;
    out["level"] = unit.level;
    out["exp"] = unit.exp;
    out["nextExp"] = unit.nextExp;
    out["tier"] = unit.tier;
    out["teamSlot"] = unit.GetSelectNum();
    out["passives"] = {{{"skill", unit.passive1}, {"level", unit.passive1Level}},
                       {{"skill", unit.passive2}, {"level", unit.passive2Level}}};
    out["maxHp"] = unit.maxHp;
    out["attack"] = unit.baseAttack;
    out["turnTime"] = unit.turnTime;
    out["critical"] = unit.critical;
    out["record"] = unit.GetUnitTotalValue();
    return out;
}

Json MissionsJson() {
    Json slots = Json::array();
    for (const MISSION_ST& slot : SingletonClass::getInstance().missions) {
        Json enemies = Json::array();
        for (int i = 0; i < slot.monCount && i < 4; ++i) {
            const auto at = static_cast<std::size_t>(i);
            enemies.push_back({{"kind", slot.mon[at]},
                               {"level", slot.monLevel[at]},
                               {"passives", {slot.monSkill1[at], slot.monSkill2[at]}},
                               {"boss", slot.monBossType[at]}});
        }
        slots.push_back({{"type", slot.missionType},
                         {"ready", slot.isReady},
                         {"firstReady", slot.isFirstReady},
                         {"playing", slot.isNowPlay},
                         {"coolTime", slot.coolTime},
                         {"coolTimeMax", slot.coolTimeMax},
                         {"enemies", std::move(enemies)}});
    }
    return slots;
}

}  // namespace

void RegisterAutomationRequests(eng::AutomationServer& server) {
    server.setHandler("profile", [](const Json&, Json& result, eng::AutomationError&) {
        result = ProfileJson();
        return true;
    });
    server.setHandler("roster", [](const Json&, Json& result, eng::AutomationError&) {
        Json units = Json::array();
        for (const UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList()) {
            if (unit != nullptr) units.push_back(UnitJson(*unit));
        }
        result["limit"] = MyUnitMgr::kMaxRosterSize;
        result["units"] = std::move(units);
        return true;
    });
    server.setHandler("missions", [](const Json&, Json& result, eng::AutomationError&) {
        result["slots"] = MissionsJson();
        return true;
    });
}
