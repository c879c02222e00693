// Save and load of a full profile (20 owned units, every saved key) through
// the SQLite-backed settings store, in microseconds per operation; the save
// with each durability setting of the store, side by side, once with values
// that change before every save (gold, counters, cool-downs, quests, every
// unit's experience: the file is written and synced each time) and once with
// nothing changed since the save before (SQLite finds every row as it was
// and writes nothing). Beside each save runs its limit: the same keys and
// values written by a bare SQLite program through one prepared statement in
// one transaction, with the same journal and sync settings; the ratios are
// printed at the end.
// Depends on: PlayerData, MyUnitMgr, SingletonClass, the unit catalog of the
// test fixtures (read through XmlLoader), eng::SettingsStore.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data/StageMgr.h"
#include "data/UnitDef.h"
#include "data/XmlLoader.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/SingletonClass.h"
#include "units/UnitClass.h"

#include "bench/LimitRatio.h"

namespace {

std::string StorePath() {
    return (std::filesystem::temp_directory_path() /
            ("qh_bench_profile_" + std::to_string(::getpid()) + ".db"))
        .string();
}

// Catalogs once; a fresh store file and a full profile for each benchmark.
void PrepareProfile() {
    if (UnitDef::getInstance().GetUnitCount() == 0) {
        XmlLoader::getInstance().SetXmlDirectory(std::string(QH_SOURCE_DIR) + "/tests/units/fixtures/");
        XmlLoader::getInstance().LoadUnitXmlFile();
        XmlLoader::getInstance().LoadStageXmlFile();
    }
    eng::seedRandom(7);
    std::filesystem::remove(StorePath());
    eng::SettingsStore::getInstance().open(StorePath());

    MyUnitMgr::releaseInstance();
    SingletonClass::releaseInstance();
    PlayerData::releaseInstance();
    SingletonClass& game = SingletonClass::getInstance();
    game.nowStage = 6;
    game.towerStage = 12;
    game.questTime = 1766459696.0;
    for (int kind = 0; kind < SingletonClass::kKindCount; kind += 2)
        game.isMyMon[static_cast<size_t>(kind)] = 1;
    MyUnitMgr& roster = MyUnitMgr::getInstance();
    const int kinds = UnitDef::getInstance().GetUnitCount();
    for (int i = 0; i < MyUnitMgr::kMaxRosterSize; ++i) {
        roster.AddMyUnit(i % kinds, i, i % 34, (i + 5) % 34, i % 10, (i * 7) % 10, i * 11, 1 + i % 5, 1.1f,
                         1.05f, 1.0f, 0.95f, 1.2f);
    }
    for (int k : {int{MISSION_MAIN}, int{MISSION_3VS3}, int{MISSION_NORMAL}, int{MISSION_BRONZE}}) {
        game.SetReadyMission(k);
    }
}

// Every value the save writes that a round of play could change, set for round `round`.
void ChangeProfile(int round) {
    PlayerData& player = PlayerData::getInstance();
    SingletonClass& game = SingletonClass::getInstance();
    player.accountExp = round % 1000;
    player.gold = 1000 + round;
    player.cash = 50 + round % 7;
    game.questTime = 1766459696.0 + round;
    game.ingameJustAtkCount = game.ingameGuardCount = game.ingameDamageCount = round;
    game.ingameMissCount = game.ingameMightyAtkCount = game.unitSummonCount = round;
    for (int& owned : game.isMyMon) owned = (owned + 1) % 2;
    for (MISSION_ST& mission : game.missions) mission.coolTime = round % 100;
    for (QUEST_ST& quest : game.quests) quest.questCount = round % 10;
    for (UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList()) unit->exp = round % 500;
}

void FinishProfile() {
    eng::SettingsStore::getInstance().close();
    std::filesystem::remove(StorePath());
}

// One full save per iteration, with the store's durability setting as the
// argument: 1 = EXTRA (the game's: the folder is synced once the journal is
// deleted, so a power cut cannot roll the save back), 0 = FULL (the setting
// before). The store waits on the disk, so wall time is the measure.
// Arguments: extra (the durability), changed (1: values changed before every save).
void BM_SaveData(benchmark::State& state) {
    const bool extra = state.range(0) == 1;
    const bool changed = state.range(1) == 1;
    eng::SettingsStore::getInstance().setSyncMode(extra ? eng::SettingsStore::SyncMode::EXTRA
                                                        : eng::SettingsStore::SyncMode::FULL);
    PrepareProfile();
    PlayerData::getInstance().SaveData();
    int round = 0;
    for (auto _ : state) {
        if (changed) ChangeProfile(++round);
        if (!PlayerData::getInstance().SaveData()) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    state.SetLabel(std::string(extra ? "synchronous=EXTRA" : "synchronous=FULL") +
                   (changed ? ", values changed" : ", nothing changed"));
    FinishProfile();
    eng::SettingsStore::getInstance().setSyncMode(eng::SettingsStore::SyncMode::EXTRA);
}
BENCHMARK(BM_SaveData)
    ->ArgNames({"extra", "changed"})
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// ---- the limit: the same rows written by a bare SQLite program -------------------------

struct Row {
    std::string key;
    int type;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT
    long long integer = 0;
    double real = 0.0;
    std::string text;
    bool changes = false;  // ChangeProfile changes it
};

std::vector<Row> ReadRows(const std::string& path) {
    std::vector<Row> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, value FROM settings ORDER BY key", -1, &stmt, nullptr);
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
            Row row;
            row.key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            row.type = sqlite3_column_type(stmt, 1);
            row.integer = sqlite3_column_int64(stmt, 1);
            row.real = sqlite3_column_double(stmt, 1);
            if (const unsigned char* text = sqlite3_column_text(stmt, 1))
                row.text = reinterpret_cast<const char*>(text);
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

// The game's rows: which keys a save writes, with what types, and which of them ChangeProfile changes.
std::vector<Row> GameRows(bool extra) {
    eng::SettingsStore::getInstance().setSyncMode(extra ? eng::SettingsStore::SyncMode::EXTRA
                                                        : eng::SettingsStore::SyncMode::FULL);
    PrepareProfile();
    PlayerData::getInstance().SaveData();
    std::vector<Row> rows = ReadRows(StorePath());
    ChangeProfile(1);
    PlayerData::getInstance().SaveData();
    const std::vector<Row> after = ReadRows(StorePath());
    for (std::size_t i = 0; i < rows.size() && i < after.size(); ++i) {
        rows[i].changes = rows[i].integer != after[i].integer || rows[i].real != after[i].real ||
                          rows[i].text != after[i].text;
    }
    FinishProfile();
    eng::SettingsStore::getInstance().setSyncMode(eng::SettingsStore::SyncMode::EXTRA);
    return rows;
}

void BM_SaveData_Limit(benchmark::State& state) {
    const bool extra = state.range(0) == 1;
    const bool changed = state.range(1) == 1;
    const std::vector<Row> rows = GameRows(extra);
    const std::string path = StorePath();
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    sqlite3_exec(db, extra ? "PRAGMA synchronous=EXTRA" : "PRAGMA synchronous=FULL", nullptr, nullptr,
                 nullptr);
    sqlite3_exec(db, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
        "excluded.value",
        -1, &upsert, nullptr);
    std::string text;
    auto save = [&](int round) {
        bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (const Row& row : rows) {
            const int shift = row.changes ? round : 0;
            sqlite3_bind_text(upsert, 1, row.key.c_str(), static_cast<int>(row.key.size()), SQLITE_STATIC);
            if (row.type == SQLITE_INTEGER) {
                sqlite3_bind_int64(upsert, 2, row.integer + shift);
            } else if (row.type == SQLITE_FLOAT) {
                sqlite3_bind_double(upsert, 2, row.real + shift);
            } else {
                text = row.text;
                if (shift != 0) text += std::to_string(shift);
                sqlite3_bind_text(upsert, 2, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            }
            ok = sqlite3_step(upsert) == SQLITE_DONE && ok;
            sqlite3_reset(upsert);
        }
        return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    };
    save(0);
    int round = 0;
    for (auto _ : state) {
        if (!save(changed ? ++round : 0)) {
            state.SkipWithError("the bare save failed");
            break;
        }
    }
    state.counters["keys"] = static_cast<double>(rows.size());
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveData_Limit)
    ->ArgNames({"extra", "changed"})
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

void BM_LoadData(benchmark::State& state) {
    PrepareProfile();
    PlayerData::getInstance().SaveData();
    for (auto _ : state) {
        MyUnitMgr::getInstance().DeleteAllUnits();  // as the intro scene does before loading
        PlayerData::getInstance().LoadData();
        benchmark::DoNotOptimize(MyUnitMgr::getInstance().GetMyUnitCount());
    }
    if (MyUnitMgr::getInstance().GetMyUnitCount() != MyUnitMgr::kMaxRosterSize) {
        state.SkipWithError("the loaded roster is not the saved one");
    }
    FinishProfile();
}
BENCHMARK(BM_LoadData)->Unit(benchmark::kMicrosecond);

}  // namespace

QH_BENCHMARK_MAIN_WITH_LIMITS({{"BM_SaveData", "BM_SaveData_Limit", 0, true}})
