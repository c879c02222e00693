// SaveGame: the whole save of PlayerData, SingletonClass and the roster, as
// PlayerData carries it out. SaveData writes every key as one batch; LoadData
// reads them back in one read transaction, repairs what the game could not run
// with and rebuilds the roster; a failed load stops saving for the run. It
// stands with the progress rules because it writes the progress state too.
// Depends on: SettingsStore (the store), PlayerData, SingletonClass, MyUnitMgr
// (the roster and its records), UnitClass.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/SettingsStore.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/SingletonClass.h"
#include "progress/StoryPhase.h"
#include "units/UnitClass.h"

namespace {

// Counters and progress values only ever grow by one at a time; keeping a
// loaded one at or below this leaves room for every increment without overflow.
constexpr int kLoadedCountMax = 1000000000;

std::string IndexedKey(const char* prefix, int index) {
    return prefix + std::to_string(index);
}

// One scalar of the save: an int or a double field under its key.
// An int field outside low..high is repaired when loaded; a field without a
// range (repaired false) is kept as stored.
struct SavedScalar {
    const char* key;
    int* intValue;        // null for a double field
    double* doubleValue;  // null for an int field
    int low = 0;
    int high = 0;
    bool repaired = false;
};

// The scalar keys after "username" and "version", in their fixed order, with
// the range each int must lie in after a load. SaveData writes, LoadData reads
// and repairs this one list, so the three cannot drift apart.
std::vector<SavedScalar> SavedScalars(PlayerData& player, SingletonClass& game) {
    return {
        {PlayerData::kAccountLevelKey, &player.accountLevel, nullptr, 0, kLoadedCountMax, true},
        {"accountnowexp", &player.accountExp, nullptr, 0, INT_MAX, true},
        {"accountmaxexp", &player.accountMaxExp, nullptr},
        {"usergold", &player.gold, nullptr, 0, INT_MAX, true},
        {"usercash", &player.cash, nullptr, 0, INT_MAX, true},
        {"eventusernumber", &player.eventUserNumber, nullptr, 1, 6, true},
        {"nowstage", &game.nowStage, nullptr, 0, SingletonClass::kLastMainStage + 1, true},
        {"towerstage", &game.towerStage, nullptr, 0, kLoadedCountMax, true},
        {"towermaxstage", &game.towerMaxStage, nullptr, 0, kLoadedCountMax, true},
        {"totalwarstage", &game.totalWarStage, nullptr, 0, kLoadedCountMax, true},
        {"myunitlocation", &game.myUnitLocation, nullptr},
        {"isbgm", &game.isBgm, nullptr},
        {"issoundfx", &game.isSoundFx, nullptr},
        {"questTime", nullptr, &game.questTime},
        {"totalwarTime", nullptr, &game.totalWarTime},
        {"mainmissiontype", &game.mainMissionType, nullptr, StoryPhase::kBefore, StoryPhase::kLineComplete,
         true},
        {"myunittotalindex", &game.myUnitTotalIndex, nullptr, 0, MyUnitMgr::kMaxUnitId, true},
        {"mainmissionvaluecount", &game.mainMissionValueCount, nullptr, 0, kLoadedCountMax, true},
        {"continuewin", &game.continueWin, nullptr, 0, kLoadedCountMax, true},
        {"unitsellcount", &game.unitSellCount, nullptr, 0, kLoadedCountMax, true},
        {"ingamejustatkcount", &game.ingameJustAtkCount, nullptr, 0, kLoadedCountMax, true},
        {"ingameguardcount", &game.ingameGuardCount, nullptr, 0, kLoadedCountMax, true},
        {"ingamedamagecount", &game.ingameDamageCount, nullptr, 0, kLoadedCountMax, true},
        {"ingamemisscount", &game.ingameMissCount, nullptr, 0, kLoadedCountMax, true},
        {"ingamemityatkcount", &game.ingameMightyAtkCount, nullptr, 0, kLoadedCountMax, true},
        {"unitsummoncount", &game.unitSummonCount, nullptr, 0, kLoadedCountMax, true},
        {"locationsavecount", &game.locationSaveCount, nullptr, 0, SingletonClass::kLocationCount - 1, true},
    };
}

// The keys outside that table, each typed once here: SaveData writes them
// and LoadData reads and repairs them under the same name.
constexpr const char* kUserNameKey = "username";          // the player's name
constexpr const char* kVersionKey = "version";            // the save's format
constexpr const char* kUnitCountKey = "unittotalnum";     // how many unit records follow
constexpr const char* kUnitRecordKey = "unittotalvalue";  // + slot: one owned unit as text
constexpr const char* kLocationKey = "locationsave";      // + n: a remembered summon place
constexpr const char* kOwnedKindKey = "ismymon";          // + kind: the collection mark
constexpr const char* kReadyKey = "isready";              // + mission slot
constexpr const char* kFirstReadyKey = "isfirstready";    // + mission slot
constexpr const char* kCoolTimeKey = "cooltime";          // + mission slot
constexpr const char* kQuestStateKey = "queststate";      // + quest
constexpr const char* kQuestCountKey = "questcount";      // + quest

void RepairKey(const std::string& key, int& value, int low, int high) {
    PlayerData::RepairRange("PlayerData: saved \"" + key + "\" =", value, low, high);
}

}  // namespace

bool PlayerData::SaveData() {
    eng::SettingsStore& store = eng::SettingsStore::getInstance();
    SingletonClass& game = SingletonClass::getInstance();
    const std::vector<UnitClass*>& units = MyUnitMgr::getInstance().GetMyUnitList();

    if (_origin == Origin::LOAD_FAILED) {
        eng::logFormat(eng::LogLevel::Error,
                       "PlayerData: not saved: the save in \"%s\" could not be read, and is not written over",
                       store.getRequestedPath().c_str());
        return false;
    }
    if (!store.retryFile()) {
        ReportSaveProblem("the save file \"" + store.getRequestedPath() + "\" cannot be opened or created");
        return false;
    }
    if (_origin == Origin::FRESH_WITHOUT_FILE) {
        // The file is back, and may hold a save this run never loaded: it is
        // kept aside before the new profile goes over it.
        const int keys = store.countKeys();
        const std::string copy = keys > 0 ? store.copyAside("before-new-profile") : std::string();
        if (keys != 0 && copy.empty()) {
            ReportSaveProblem("\"" + store.getRequestedPath() +
                              "\" holds a save that could not be kept aside");
            return false;
        }
        if (!copy.empty()) {
            eng::logFormat(eng::LogLevel::Warn,
                           "PlayerData: \"%s\" holds a save this run did not load; kept as \"%s\"",
                           store.getPath().c_str(), copy.c_str());
        }
        _origin = Origin::STORE;
    }

    store.beginBatch();
    store.setStringForKey(kUserNameKey, userName);
    store.setIntegerForKey(kVersionKey, version);
    for (const SavedScalar& field : SavedScalars(*this, game)) {
        if (field.intValue) {
            store.setIntegerForKey(field.key, *field.intValue);
        } else {
            store.setDoubleForKey(field.key, *field.doubleValue);
        }
    }
    for (int i = 0; i < SingletonClass::kLocationCount; ++i) {
        store.setIntegerForKey(IndexedKey(kLocationKey, i), game.locationSave[static_cast<size_t>(i)]);
    }
    for (int kind = 0; kind < SingletonClass::kKindCount; ++kind) {
        store.setIntegerForKey(IndexedKey(kOwnedKindKey, kind), game.isMyMon[static_cast<size_t>(kind)]);
    }
    for (int k = 0; k < SingletonClass::kMissionCount; ++k) {
        const MISSION_ST& slot = game.missions[static_cast<size_t>(k)];
        store.setBoolForKey(IndexedKey(kReadyKey, k), slot.isReady);
        store.setBoolForKey(IndexedKey(kFirstReadyKey, k), slot.isFirstReady);
        store.setIntegerForKey(IndexedKey(kCoolTimeKey, k), slot.coolTime);
    }
    for (int q = 0; q < SingletonClass::kQuestCount; ++q) {
        const QUEST_ST& quest = game.quests[static_cast<size_t>(q)];
        store.setIntegerForKey(IndexedKey(kQuestStateKey, q), quest.questState);
        store.setIntegerForKey(IndexedKey(kQuestCountKey, q), quest.questCount);
    }
    // The roster's records, then those this build could not read, unchanged.
    std::vector<std::string> records;
    for (const UnitClass* unit : units) records.push_back(unit->GetUnitTotalValue());
    records.insert(records.end(), _unreadRecords.begin(), _unreadRecords.end());
    const int recordCount = std::min(static_cast<int>(records.size()), kUnitRecordSlots);
    store.setIntegerForKey(kUnitCountKey, recordCount);
    if (static_cast<int>(records.size()) > kUnitRecordSlots) {
        eng::logFormat(eng::LogLevel::Warn,
                       "PlayerData: %zu unit records (%zu of them unread) but only %d fit in the save",
                       records.size(), _unreadRecords.size(), kUnitRecordSlots);
    }
    for (int i = 0; i < kUnitRecordSlots; ++i) {
        store.setStringForKey(IndexedKey(kUnitRecordKey, i),
                              i < recordCount ? records[static_cast<size_t>(i)] : std::string());
    }
    if (!store.commitBatch()) {
        eng::logFormat(eng::LogLevel::Error,
                       "PlayerData: the save could not be written; the previous save is kept");
        ReportSaveProblem("the save could not be written to \"" + store.getRequestedPath() + "\"");
        return false;
    }
    ClearSaveProblem();
    return true;
}

void PlayerData::SetSaveProblemHandler(std::function<bool(const SaveProblem&)> handler) {
    _problemHandler = std::move(handler);
    if (_problem && !_problemTold && _problemHandler) _problemTold = _problemHandler(*_problem);
    OfferRecordsNotice();
}

void PlayerData::ReportSaveProblem(const std::string& reason) {
    const std::string file = eng::SettingsStore::getInstance().getRequestedPath();
    _problem = SaveProblem{std::filesystem::path(file).parent_path().string(), reason};
    if (!_problemTold && _problemHandler) _problemTold = _problemHandler(*_problem);
}

void PlayerData::ClearSaveProblem() {
    _problem.reset();
    _problemTold = false;
    OfferRecordsNotice();
}

void PlayerData::OfferRecordsNotice() {
    // One dialog at a time: a save problem is the more urgent news.
    if (!_recordsNotice || _recordsNoticeTold || _problem || !_problemHandler) return;
    _recordsNoticeTold = _problemHandler(*_recordsNotice);
}

void PlayerData::FailLoad(const std::string& reason) {
    const std::string file = eng::SettingsStore::getInstance().getRequestedPath();
    eng::logFormat(
        eng::LogLevel::Error,
        "PlayerData: cannot read the save in \"%s\" (%s); nothing was loaded, and saving is stopped "
        "for this run so that the save is not written over",
        file.c_str(), reason.c_str());
    DataInit();
    SingletonClass::getInstance().DataInit();
    MyUnitMgr::getInstance().DeleteAllUnits();
    _origin = Origin::LOAD_FAILED;
    ReportSaveProblem("the save in \"" + file + "\" could not be read (" + reason + ")");
}

void PlayerData::LoadData() {
    using ReadStatus = eng::SettingsStore::ReadStatus;
    eng::SettingsStore& store = eng::SettingsStore::getInstance();
    SingletonClass& game = SingletonClass::getInstance();
    MyUnitMgr& roster = MyUnitMgr::getInstance();

    _unreadRecords.clear();
    if (roster.GetMyUnitCount() > 0) {
        // Loading on top of a roster would double every unit.
        eng::logFormat(eng::LogLevel::Warn,
                       "PlayerData: loading with %d units still in the roster; they are discarded first",
                       roster.GetMyUnitCount());
        roster.DeleteAllUnits();
    }

    // One read transaction: the reads see a single state of the store, and
    // SQLite takes its file lock once instead of once per key. It only reads,
    // so it ends with a rollback.
    store.beginBatch();
    int storedVersion = 0;
    const ReadStatus versionStatus = store.readInteger(kVersionKey, storedVersion);
    const int keys = versionStatus == ReadStatus::FAILED ? -1 : store.countKeys();
    if (keys < 0) {
        store.rollbackBatch();
        FailLoad("\"version\" could not be read");
        return;
    }
    const bool versionRead = versionStatus == ReadStatus::FOUND;
    const int otherKeys = keys - (versionStatus == ReadStatus::MISSING ? 0 : 1);
    if ((versionRead && storedVersion < kSaveVersion) || (!versionRead && otherKeys == 0)) {
        // No save, or one older than this game reads: a new profile starts.
        // An old one is never destroyed: it is copied aside first (outside
        // the read transaction, which a copy cannot run inside).
        store.rollbackBatch();
        if (keys > 0) {
            const std::string copy =
                store.copyAside(versionRead ? "version-" + std::to_string(storedVersion) : "no-save");
            if (copy.empty() && !store.getPath().empty()) {
                FailLoad("the old save could not be copied aside, so it is not replaced");
                return;
            }
            eng::logFormat(
                eng::LogLevel::Warn,
                "PlayerData: the store \"%s\" holds no save of this version (\"version\" = %s); %s%s%s, "
                "and a new profile starts",
                store.getRequestedPath().c_str(), store.describeValue(kVersionKey).c_str(),
                copy.empty() ? "it is kept in memory only" : "it was copied to \"", copy.c_str(),
                copy.empty() ? "" : "\"");
        }
        DataInit();
        game.DataInit();
        _origin = store.isFileUnavailable() ? Origin::FRESH_WITHOUT_FILE : Origin::STORE;
        SaveData();
        return;
    }
    if (!versionRead) {
        // Damage: a store full of a save whose version cannot be read. It is
        // read as a save of this version, after a copy of it is kept aside.
        store.rollbackBatch();
        const std::string copy = store.copyAside("unreadable-version");
        eng::logFormat(
            eng::LogLevel::Warn,
            "PlayerData: saved \"version\" = %s cannot be read, but the store holds %d other keys; it is "
            "read as a save%s%s%s",
            store.describeValue(kVersionKey).c_str(), otherKeys,
            copy.empty() ? "" : ", and a copy was kept as \"", copy.c_str(), copy.empty() ? "" : "\"");
        store.beginBatch();
    }

    // Each value is read with its status: an absent key takes the default as
    // it always has, a value that is no number is named with its key and
    // also takes the default, and a read that fails stops the load.
    bool readFailed = false;
    auto notANumber = [&store](const std::string& key, const char* using_) {
        eng::logFormat(eng::LogLevel::Warn, "PlayerData: saved \"%s\" = %s is not a number; using %s",
                       key.c_str(), store.describeValue(key).c_str(), using_);
    };
    auto readInt = [&](const std::string& key, int& field) {
        field = 0;
        const ReadStatus status = store.readInteger(key, field);
        if (status == ReadStatus::BAD_VALUE) notANumber(key, "0");
        readFailed = readFailed || status == ReadStatus::FAILED;
    };
    auto readDouble = [&](const std::string& key, double& field) {
        field = 0.0;
        const ReadStatus status = store.readDouble(key, field);
        if (status == ReadStatus::BAD_VALUE) notANumber(key, "0");
        readFailed = readFailed || status == ReadStatus::FAILED;
    };
    auto readBool = [&](const std::string& key, bool& field) {
        field = false;
        const ReadStatus status = store.readBool(key, field);
        if (status == ReadStatus::BAD_VALUE) notANumber(key, "false");
        readFailed = readFailed || status == ReadStatus::FAILED;
    };
    auto readText = [&](const std::string& key, std::string& field) {
        field.clear();
        readFailed = readFailed || store.readString(key, field) == ReadStatus::FAILED;
    };

    readText(kUserNameKey, userName);
    version = kSaveVersion;
    for (const SavedScalar& field : SavedScalars(*this, game)) {
        if (field.intValue) {
            readInt(field.key, *field.intValue);
        } else {
            readDouble(field.key, *field.doubleValue);
        }
    }
    for (int i = 0; i < SingletonClass::kLocationCount; ++i) {
        readInt(IndexedKey(kLocationKey, i), game.locationSave[static_cast<size_t>(i)]);
    }
    for (int kind = 0; kind < SingletonClass::kKindCount; ++kind) {
        readInt(IndexedKey(kOwnedKindKey, kind), game.isMyMon[static_cast<size_t>(kind)]);
    }
    for (int k = 0; k < SingletonClass::kMissionCount; ++k) {
        MISSION_ST& slot = game.missions[static_cast<size_t>(k)];
        readBool(IndexedKey(kReadyKey, k), slot.isReady);
        readBool(IndexedKey(kFirstReadyKey, k), slot.isFirstReady);
        readInt(IndexedKey(kCoolTimeKey, k), slot.coolTime);
    }
    for (int q = 0; q < SingletonClass::kQuestCount; ++q) {
        QUEST_ST& quest = game.quests[static_cast<size_t>(q)];
        readInt(IndexedKey(kQuestStateKey, q), quest.questState);
        readInt(IndexedKey(kQuestCountKey, q), quest.questCount);
    }
    // Every record stored is loaded, whatever the count says: a count that
    // was damaged must not take the units with it at the next save.
    int unitCount = 0;
    const ReadStatus countStatus = store.readInteger(kUnitCountKey, unitCount);
    readFailed = readFailed || countStatus == ReadStatus::FAILED;
    std::vector<std::string> records;
    for (int i = 0; i < kUnitRecordSlots; ++i) {
        std::string record;
        readText(IndexedKey(kUnitRecordKey, i), record);
        if (!record.empty()) records.push_back(std::move(record));
    }
    if (countStatus == ReadStatus::BAD_VALUE ||
        (countStatus == ReadStatus::FOUND && unitCount != static_cast<int>(records.size()))) {
        eng::logFormat(eng::LogLevel::Warn,
                       "PlayerData: saved \"unittotalnum\" = %s, but %zu unit records are stored; all of "
                       "them are loaded",
                       store.describeValue(kUnitCountKey).c_str(), records.size());
    }
    store.rollbackBatch();
    if (readFailed) {
        FailLoad("a value could not be read");
        return;
    }
    _origin = Origin::STORE;

    // Values are kept as stored unless the game could not run with them:
    // indexes that address arrays, counters that would overflow when raised,
    // balances below zero and an experience curve that no longer matches the level.
    for (const SavedScalar& field : SavedScalars(*this, game)) {
        if (field.repaired) RepairKey(field.key, *field.intValue, field.low, field.high);
    }
    if (accountMaxExp != GetAccountMaxExp(accountLevel)) {
        eng::logFormat(eng::LogLevel::Warn,
                       "PlayerData: saved \"accountmaxexp\" = %d does not match level %d, using %d",
                       accountMaxExp, accountLevel, GetAccountMaxExp(accountLevel));
        accountMaxExp = GetAccountMaxExp(accountLevel);
    }
    for (int k = 0; k < SingletonClass::kMissionCount; ++k) {
        MISSION_ST& slot = game.missions[static_cast<size_t>(k)];
        RepairKey(IndexedKey(kCoolTimeKey, k), slot.coolTime, 0, std::max(0, slot.coolTimeMax));
    }
    for (int q = 0; q < SingletonClass::kQuestCount; ++q) {
        QUEST_ST& quest = game.quests[static_cast<size_t>(q)];
        RepairKey(IndexedKey(kQuestStateKey, q), quest.questState, 0, 2);
        RepairKey(IndexedKey(kQuestCountKey, q), quest.questCount, 0, std::max(0, quest.questGoal));
    }

    for (const std::string& record : records) {
        if (roster.LoadStringValueUnit(record) == nullptr) _unreadRecords.push_back(record);
    }
    if (!_unreadRecords.empty()) {
        const std::string file = store.getRequestedPath();
        eng::logFormat(
            eng::LogLevel::Warn,
            "PlayerData: %zu unit records in \"%s\" cannot be read by this build; they are kept in "
            "the save unchanged",
            _unreadRecords.size(), file.c_str());
        _recordsNotice = SaveProblem{std::filesystem::path(file).parent_path().string(),
                                     std::to_string(_unreadRecords.size()) +
                                         " unit records cannot be read by this build and are kept unchanged",
                                     SaveProblem::Kind::RECORDS_KEPT};
    }
    // Ids are handed out from myUnitTotalIndex; it must lie above every loaded
    // id, or the next gained unit would share an id with an owned one.
    std::vector<int> ids;
    for (const UnitClass* unit : roster.GetMyUnitList()) ids.push_back(unit->GetMyUnitIndex());
    for (const std::string& record : _unreadRecords) {
        // A kept record's id stays its own, for the build that reads it again.
        char* end = nullptr;
        const long id = std::strtol(record.c_str(), &end, 10);
        if (end != record.c_str() && (*end == ',' || *end == '\0') && id >= 0 &&
            id <= MyUnitMgr::kMaxUnitId) {
            ids.push_back(static_cast<int>(id));
        }
    }
    for (const int id : ids) {
        if (id >= game.myUnitTotalIndex) {
            eng::logFormat(eng::LogLevel::Warn,
                           "PlayerData: saved \"myunittotalindex\" = %d is not above unit id %d, using %d",
                           game.myUnitTotalIndex, id, id + 1);
            game.myUnitTotalIndex = id + 1;
        }
    }

    for (int k = 0; k < SingletonClass::kMissionCount; ++k) {
        if (game.missions[static_cast<size_t>(k)].isReady) game.SetReadyMission(k);
    }
    OfferRecordsNotice();
}
