// PlayerData: the account, the currencies and the whole save in the settings
// store. The keys, their types and their order are fixed: the host activity
// backs the same store up to the cloud and restores it.
// Depends on: eng::SettingsStore, SingletonClass, AchivmentSingleton,
// MyUnitMgr, UnitClass.
#include "profile/PlayerData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/Saturate.h"
#include "engine/services/SettingsStore.h"
#include "profile/MyUnitMgr.h"
#include "progress/AchivmentSingleton.h"
#include "progress/SingletonClass.h"
#include "units/UnitClass.h"

namespace {

std::unique_ptr<PlayerData>& Instance() {
    static std::unique_ptr<PlayerData> instance;
    return instance;
}

std::string IndexedKey(const char* prefix, int index) {
    return prefix + std::to_string(index);
}

// A balance less n, never below 0. -INT_MIN is no int; INT_MAX empties any balance just the same.
int Withdraw(int balance, int n) {
    return std::max(0, eng::addSaturated(balance, n == INT_MIN ? INT_MAX : -n));
}

// One scalar of the save: an int or a double field under its key.
struct SavedScalar {
    const char* key;
    int* intValue;        // null for a double field
    double* doubleValue;  // null for an int field
};

// The scalar keys after "username" and "version", in their fixed order.
// SaveData writes and LoadData reads this one list, so the two cannot drift apart.
std::vector<SavedScalar> SavedScalars(PlayerData& player, SingletonClass& game) {
    return {
        {"accountlevel", &player.accountLevel, nullptr},
        {"accountnowexp", &player.accountExp, nullptr},
        {"accountmaxexp", &player.accountMaxExp, nullptr},
        {"usergold", &player.gold, nullptr},
        {"usercash", &player.cash, nullptr},
        {"eventusernumber", &player.eventUserNumber, nullptr},
        {"nowstage", &game.nowStage, nullptr},
        {"towerstage", &game.towerStage, nullptr},
        {"towermaxstage", &game.towerMaxStage, nullptr},
        {"totalwarstage", &game.totalWarStage, nullptr},
        {"myunitlocation", &game.myUnitLocation, nullptr},
        {"isbgm", &game.isBgm, nullptr},
        {"issoundfx", &game.isSoundFx, nullptr},
        {"questTime", nullptr, &game.questTime},
        {"totalwarTime", nullptr, &game.totalWarTime},
        {"mainmissiontype", &game.mainMissionType, nullptr},
        {"myunittotalindex", &game.myUnitTotalIndex, nullptr},
        {"mainmissionvaluecount", &game.mainMissionValueCount, nullptr},
        {"continuewin", &game.continueWin, nullptr},
        {"unitsellcount", &game.unitSellCount, nullptr},
        {"ingamejustatkcount", &game.ingameJustAtkCount, nullptr},
        {"ingameguardcount", &game.ingameGuardCount, nullptr},
        {"ingamedamagecount", &game.ingameDamageCount, nullptr},
        {"ingamemisscount", &game.ingameMissCount, nullptr},
        {"ingamemityatkcount", &game.ingameMightyAtkCount, nullptr},
        {"unitsummoncount", &game.unitSummonCount, nullptr},
        {"locationsavecount", &game.locationSaveCount, nullptr},
    };
}

// Counters and progress values only ever grow by one at a time; keeping a
// loaded one at or below this leaves room for every increment without overflow.
constexpr int kLoadedCountMax = 1000000000;

void RepairKey(const std::string& key, int& value, int low, int high) {
    PlayerData::RepairRange("PlayerData: saved \"" + key + "\" =", value, low, high);
}

void RepairTime(const char* key, double& value) {
    if (std::isfinite(value)) return;
    std::fprintf(stderr, "PlayerData: saved \"%s\" is not a finite time, using 0\n", key);
    value = 0.0;
}

}  // namespace

PlayerData& PlayerData::getInstance() {
    std::unique_ptr<PlayerData>& instance = Instance();
    if (!instance) instance.reset(new PlayerData());
    return *instance;
}

void PlayerData::releaseInstance() {
    Instance().reset();
}

void PlayerData::RepairRange(const std::string& what, int& value, int low, int high) {
    if (value >= low && value <= high) return;
    const int repaired = std::clamp(value, low, high);
    std::fprintf(stderr, "%s %d is out of range %d..%d, using %d\n", what.c_str(), value, low, high, repaired);
    value = repaired;
}

PlayerData::PlayerData() {
    DataInit();
}

void PlayerData::DataInit() {
    version = kSaveVersion;
    userName.clear();
    accountLevel = 0;
    accountExp = 0;
    accountMaxExp = GetAccountMaxExp(0);
    gold = kInitialGold;
    cash = 0;
    eventUserNumber = 1;
}

int PlayerData::GetAccountMaxExp(int level) {
    // The product is formed in double, exact for every level whose result
    // fits an int, so that no level overflows it; then it is taken to single
    // precision as the curve is defined.
    const double product = (static_cast<double>(level) + 1.0) * 2.0 * (static_cast<double>(level) + 15.0);
    const float value = static_cast<float>(product) * 0.8f;
    if (value >= static_cast<float>(INT_MAX)) return INT_MAX;
    return static_cast<int>(value);
}

void PlayerData::AddAccountExp(int exp) {
    const int levelBefore = accountLevel;
    if (accountExp <= 0) accountExp = 0;
    accountExp = eng::addSaturated(accountExp, exp);
    // accountMaxExp is at least 24 for every level >= 0, so the loop ends.
    while (accountMaxExp > 0 && accountExp >= accountMaxExp && accountLevel < INT_MAX) {
        accountExp -= accountMaxExp;
        accountLevel += 1;
        accountMaxExp = GetAccountMaxExp(accountLevel);
    }
    SingletonClass::getInstance().SetCheckMainMissionAccount(accountLevel);
    AchivmentSingleton::getInstance().CheckAccountLevel(accountLevel, accountLevel != levelBefore);
}

void PlayerData::AddGold(int n) {
    gold = eng::addSaturated(gold, n);
}
void PlayerData::AddCash(int n) {
    cash = eng::addSaturated(cash, n);
}
void PlayerData::DelGold(int n) {
    gold = Withdraw(gold, n);
}
void PlayerData::DelCash(int n) {
    cash = Withdraw(cash, n);
}

bool PlayerData::SaveData() {
    eng::SettingsStore& store = eng::SettingsStore::getInstance();
    SingletonClass& game = SingletonClass::getInstance();
    const std::vector<UnitClass*>& units = MyUnitMgr::getInstance().GetMyUnitList();

    store.beginBatch();
    store.setStringForKey("username", userName);
    store.setIntegerForKey("version", version);
    for (const SavedScalar& field : SavedScalars(*this, game)) {
        if (field.intValue) {
            store.setIntegerForKey(field.key, *field.intValue);
        } else {
            store.setDoubleForKey(field.key, *field.doubleValue);
        }
    }
    for (int i = 0; i < SingletonClass::kLocationCount; ++i) {
        store.setIntegerForKey(IndexedKey("locationsave", i), game.locationSave[static_cast<size_t>(i)]);
    }
    for (int kind = 0; kind < SingletonClass::kKindCount; ++kind) {
        store.setIntegerForKey(IndexedKey("ismymon", kind), game.isMyMon[static_cast<size_t>(kind)]);
    }
    for (int k = 0; k < SingletonClass::kMissionCount; ++k) {
        const MISSION_ST& slot = game.missions[static_cast<size_t>(k)];
        store.setBoolForKey(IndexedKey("isready", k), slot.isReady);
        store.setBoolForKey(IndexedKey("isfirstready", k), slot.isFirstReady);
        store.setIntegerForKey(IndexedKey("cooltime", k), slot.coolTime);
    }
    for (int q = 0; q < SingletonClass::kQuestCount; ++q) {
        const QUEST_ST& quest = game.quests[static_cast<size_t>(q)];
        store.setIntegerForKey(IndexedKey("queststate", q), quest.questState);
        store.setIntegerForKey(IndexedKey("questcount", q), quest.questCount);
    }
    const int unitCount = static_cast<int>(units.size());
    store.setIntegerForKey("unittotalnum", unitCount);
    if (unitCount > kUnitRecordSlots) {
        std::fprintf(stderr, "PlayerData: the roster holds %d units; only the first %d fit in the save\n",
                     unitCount, kUnitRecordSlots);
    }
    for (int i = 0; i < kUnitRecordSlots; ++i) {
        store.setStringForKey(
            IndexedKey("unittotalvalue", i),
            i < unitCount ? units[static_cast<size_t>(i)]->GetUnitTotalValue() : std::string());
    }
    const bool committed = store.commitBatch();
    if (!committed)
        std::fprintf(stderr, "PlayerData: the save could not be written; the previous save is kept\n");
    return committed;
}

void PlayerData::LoadData() {
    eng::SettingsStore& store = eng::SettingsStore::getInstance();
    SingletonClass& game = SingletonClass::getInstance();
    MyUnitMgr& roster = MyUnitMgr::getInstance();

    if (roster.GetMyUnitCount() > 0) {
        // Loading on top of a roster would double every unit.
        std::fprintf(stderr,
                     "PlayerData: loading with %d units still in the roster; they are discarded first\n",
                     roster.GetMyUnitCount());
        roster.DeleteAllUnits();
    }

    if (store.getIntegerForKey("version") <= kSaveVersion - 1) {
        // No save: this store is a fresh install (or too old to read); write the initial profile.
        DataInit();
        game.DataInit();
        SaveData();
        return;
    }

    // One read transaction: the reads see a single state of the store, and
    // SQLite takes its file lock once instead of once per key.
    store.beginBatch();
    userName = store.getStringForKey("username");
    version = kSaveVersion;
    for (const SavedScalar& field : SavedScalars(*this, game)) {
        if (field.intValue) {
            *field.intValue = store.getIntegerForKey(field.key);
        } else {
            *field.doubleValue = store.getDoubleForKey(field.key);
        }
    }
    for (int i = 0; i < SingletonClass::kLocationCount; ++i) {
        game.locationSave[static_cast<size_t>(i)] = store.getIntegerForKey(IndexedKey("locationsave", i));
    }
    for (int kind = 0; kind < SingletonClass::kKindCount; ++kind) {
        game.isMyMon[static_cast<size_t>(kind)] = store.getIntegerForKey(IndexedKey("ismymon", kind));
    }
    for (int k = 0; k < SingletonClass::kMissionCount; ++k) {
        MISSION_ST& slot = game.missions[static_cast<size_t>(k)];
        slot.isReady = store.getBoolForKey(IndexedKey("isready", k));
        slot.isFirstReady = store.getBoolForKey(IndexedKey("isfirstready", k));
        slot.coolTime = store.getIntegerForKey(IndexedKey("cooltime", k));
    }
    for (int q = 0; q < SingletonClass::kQuestCount; ++q) {
        QUEST_ST& quest = game.quests[static_cast<size_t>(q)];
        quest.questState = store.getIntegerForKey(IndexedKey("queststate", q));
        quest.questCount = store.getIntegerForKey(IndexedKey("questcount", q));
    }
    int unitCount = store.getIntegerForKey("unittotalnum");
    RepairKey("unittotalnum", unitCount, 0, kUnitRecordSlots);
    std::vector<std::string> records;
    for (int i = 0; i < unitCount; ++i)
        records.push_back(store.getStringForKey(IndexedKey("unittotalvalue", i)));
    store.commitBatch();

    // Values are kept as stored unless the game could not run with them:
    // indexes that address arrays, counters that would overflow when raised,
    // balances below zero and an experience curve that no longer matches the level.
    RepairKey("accountlevel", accountLevel, 0, kLoadedCountMax);
    RepairKey("accountnowexp", accountExp, 0, INT_MAX);
    if (accountMaxExp != GetAccountMaxExp(accountLevel)) {
        std::fprintf(stderr, "PlayerData: saved \"accountmaxexp\" = %d does not match level %d, using %d\n",
                     accountMaxExp, accountLevel, GetAccountMaxExp(accountLevel));
        accountMaxExp = GetAccountMaxExp(accountLevel);
    }
    RepairKey("usergold", gold, 0, INT_MAX);
    RepairKey("usercash", cash, 0, INT_MAX);
    RepairKey("eventusernumber", eventUserNumber, 1, 6);
    RepairKey("nowstage", game.nowStage, 0, SingletonClass::kLastMainStage + 1);
    RepairKey("mainmissiontype", game.mainMissionType, 0, 4);
    RepairKey("towerstage", game.towerStage, 0, kLoadedCountMax);
    RepairKey("towermaxstage", game.towerMaxStage, 0, kLoadedCountMax);
    RepairKey("totalwarstage", game.totalWarStage, 0, kLoadedCountMax);
    RepairTime("questTime", game.questTime);
    RepairTime("totalwarTime", game.totalWarTime);
    RepairKey("myunittotalindex", game.myUnitTotalIndex, 0, MyUnitMgr::kMaxUnitId);
    RepairKey("mainmissionvaluecount", game.mainMissionValueCount, 0, kLoadedCountMax);
    RepairKey("continuewin", game.continueWin, 0, kLoadedCountMax);
    RepairKey("unitsellcount", game.unitSellCount, 0, kLoadedCountMax);
    RepairKey("ingamejustatkcount", game.ingameJustAtkCount, 0, kLoadedCountMax);
    RepairKey("ingameguardcount", game.ingameGuardCount, 0, kLoadedCountMax);
    RepairKey("ingamedamagecount", game.ingameDamageCount, 0, kLoadedCountMax);
    RepairKey("ingamemisscount", game.ingameMissCount, 0, kLoadedCountMax);
    RepairKey("ingamemityatkcount", game.ingameMightyAtkCount, 0, kLoadedCountMax);
    RepairKey("unitsummoncount", game.unitSummonCount, 0, kLoadedCountMax);
    RepairKey("locationsavecount", game.locationSaveCount, 0, SingletonClass::kLocationCount - 1);
    for (int k = 0; k < SingletonClass::kMissionCount; ++k) {
        MISSION_ST& slot = game.missions[static_cast<size_t>(k)];
        RepairKey(IndexedKey("cooltime", k), slot.coolTime, 0, std::max(0, slot.coolTimeMax));
    }
    for (int q = 0; q < SingletonClass::kQuestCount; ++q) {
        QUEST_ST& quest = game.quests[static_cast<size_t>(q)];
        RepairKey(IndexedKey("queststate", q), quest.questState, 0, 2);
        RepairKey(IndexedKey("questcount", q), quest.questCount, 0, std::max(0, quest.questGoal));
    }

    for (const std::string& record : records) roster.LoadStringValueUnit(record);
    // Ids are handed out from myUnitTotalIndex; it must lie above every loaded
    // id, or the next gained unit would share an id with an owned one.
    for (const UnitClass* unit : roster.GetMyUnitList()) {
        if (unit->GetMyUnitIndex() >= game.myUnitTotalIndex) {
            std::fprintf(stderr,
                         "PlayerData: saved \"myunittotalindex\" = %d is not above unit id %d, using %d\n",
                         game.myUnitTotalIndex, unit->GetMyUnitIndex(), unit->GetMyUnitIndex() + 1);
            game.myUnitTotalIndex = unit->GetMyUnitIndex() + 1;
        }
    }

    for (int k = 0; k < SingletonClass::kMissionCount; ++k) {
        if (game.missions[static_cast<size_t>(k)].isReady) game.SetReadyMission(k);
    }
}
