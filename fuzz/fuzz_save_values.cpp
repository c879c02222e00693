// Fuzz target: the values of a settings store, read by PlayerData::LoadData.
// The input is text, one value per line, "<type>:<key>=<value>" with type
// i (integer), d (double), s (text), b (blob) or n (NULL, no "=value"); lines
// that fit none are skipped. The values go into a fresh store file, then the
// game loads it. Whatever the store holds, the load must end with a roster
// the game can play (at most the 40 record slots, every unit of the catalog)
// and a profile whose next save succeeds.
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/services/SettingsStore.h"
#include "fuzz/FuzzSupport.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/AchivmentSingleton.h"
#include "progress/SingletonClass.h"
#include "units/UnitClass.h"

namespace {

void WriteStore(const std::string& path, std::string_view text) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    sqlite3_exec(db,
                 "PRAGMA synchronous=OFF; CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) "
                 "WITHOUT ROWID; BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", -1, &insert,
                       nullptr);
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.size() < 3 || line[1] != ':') continue;
        const std::string_view rest = line.substr(2);
        const std::size_t equals = rest.find('=');
        const std::string_view key = rest.substr(0, equals);
        const std::string value(equals == std::string_view::npos ? std::string_view()
                                                                 : rest.substr(equals + 1));
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        switch (line[0]) {
            case 'i':
                sqlite3_bind_int64(insert, 2, std::strtoll(value.c_str(), nullptr, 10));
                break;
            case 'd':
                sqlite3_bind_double(insert, 2, std::strtod(value.c_str(), nullptr));
                break;
            case 's':
                sqlite3_bind_text(insert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
                break;
            case 'b':
                sqlite3_bind_blob(insert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
                break;
            case 'n':
                sqlite3_bind_null(insert, 2);
                break;
            default:
                sqlite3_reset(insert);
                continue;
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::LoadShippedContent();
    const std::string path = fuzz::ScratchFolder() + "/settings.db";
    eng::SettingsStore& store = eng::SettingsStore::getInstance();
    store.close();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::ScratchFolder(), error)) {
        std::filesystem::remove_all(entry.path(), error);  // the store file and any copies set aside
    }
    WriteStore(path, std::string_view(reinterpret_cast<const char*>(data), size));
    store.open(path);

    MyUnitMgr::releaseInstance();
    SingletonClass::releaseInstance();
    AchivmentSingleton::releaseInstance();
    PlayerData::releaseInstance();
    PlayerData& player = PlayerData::getInstance();
    player.LoadData();

    const MyUnitMgr& roster = MyUnitMgr::getInstance();
    if (roster.GetMyUnitCount() > PlayerData::kUnitRecordSlots) fuzz::Finding("more units than record slots");
    for (const UnitClass* unit : roster.GetMyUnitList()) {
        if (unit->GetUnitStruct() == nullptr || unit->maxHp <= 0) fuzz::Finding("a loaded unit cannot play");
    }
    if (player.gold < 0 || player.cash < 0 || player.accountMaxExp <= 0)
        fuzz::Finding("a balance the game cannot use");
    player.AddAccountExp(1000);
    SingletonClass::getInstance().SetCheckAllMission();
    player.SaveData();
    store.close();
    return 0;
}
