// The settings store: one SQLite file holding a table of key -> value, where
// the value keeps SQLite's own type (INTEGER for int and bool, REAL for double,
// TEXT for text) so a reader can convert a value written with another type.
//
// Durability: journal_mode=DELETE and synchronous=EXTRA. With a rollback
// journal the database file alone holds every committed write, which matters
// because the host backs the store up and restores it as one file (a WAL
// sidecar would hold recent commits outside it). A commit ends by deleting the
// journal; FULL syncs the journal and the file but not the folder, so a power
// cut soon after can bring the deleted journal back and the next open rolls
// the finished commit back. EXTRA also syncs the folder after the deletion,
// so a commit that returned survives a crash or a power cut. The price is a
// few syncs per commit, which is why the profile save groups its 240 keys in
// one batch.
//
// Damage: a file that SQLite rejects (not a database, corrupt pages, failing
// quick_check, or a table of the wrong shape) is renamed to
// "<file>.corrupt-YYYYMMDD-HHMMSS" (UTC, from the injectable wall clock) with
// its journal files, and a fresh store is created in its place. A file that
// is merely busy, or that meets a full disk or a failed read, is left alone.
// When no file can be used, the store runs in memory, commits report failure
// and every new batch tries the file again.
//
// Depends on: libsqlite3, std::filesystem, engine/services/Clock.h (dating).
#include "engine/services/SettingsStore.h"

#include "engine/services/Clock.h"
#include "engine/services/StoredValue.h"

#include <sqlite3.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <variant>

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMemoryPath = ":memory:";

using stored::doubleToText;
using stored::NullValue;
using stored::parseNumber;
using stored::Stored;  // as SQLite returned it
using stored::textToBool;
using stored::trimmed;
using stored::utcStamp;

using ReadStatus = SettingsStore::ReadStatus;

int clampToInt(long long value) {
    if (value > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (value < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// Truncates toward zero like the game's int conversions; NaN has no int value.
std::optional<int> doubleToInt(double value) {
    if (std::isnan(value)) {
        return std::nullopt;
    }
    if (value >= 2147483647.0) {
        return std::numeric_limits<int>::max();
    }
    if (value <= -2147483648.0) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// The int a stored number stands for, or nothing when it has none: NaN, an
// infinity or a value beyond the int range is damage, not a big number.
std::optional<int> strictInt(long long value) {
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<int> strictInt(double value) {
    if (!std::isfinite(value) || value >= 2147483648.0 || value <= -2147483649.0) return std::nullopt;
    return static_cast<int>(value);  // truncated toward zero, as every int conversion of the game
}

std::string homeDirectory() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return ".";
}

bool isDamage(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Conditions that say nothing against the file itself: another process holds
// it, memory or disk space ran out, a read failed once. Such a file is left
// where it is and the run goes on in memory; moving it would start the player
// over for no fault of the file.
bool isPassing(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM ||
           primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_INTERRUPT;
}

// The two statements a usable "settings" table must accept: a table of another
// shape (no value column, no unique key) fails to prepare them.
constexpr const char* kSelectSql = "SELECT value FROM settings WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
    "excluded.value";

int quickCheckOf(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return code;
    }
    code = sqlite3_step(stmt);
    int result = SQLITE_OK;
    if (code == SQLITE_ROW) {
        const unsigned char* verdict = sqlite3_column_text(stmt, 0);
        if (verdict == nullptr || std::string_view(reinterpret_cast<const char*>(verdict)) != "ok") {
            result = SQLITE_CORRUPT;
        }
    } else if (code != SQLITE_DONE) {
        result = code;
    }
    sqlite3_finalize(stmt);
    return result;
}

bool preparesOn(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    const int code = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    sqlite3_finalize(stmt);
    return code == SQLITE_OK;
}

}  // namespace

struct SettingsStore::Impl {
    sqlite3* db = nullptr;
    std::string path;           // "" while the store lives in memory
    std::string requestedPath;  // what open() was given; reopened after close()
    dev_t openedDevice = 0;     // the file `path` named when it was opened, to tell when it is
    ino_t openedInode = 0;      // deleted, moved or replaced behind the store's back
    bool autoOpenDefault = false;
    int batchDepth = 0;
    bool batchFailed = false;        // the open batch can no longer commit whole
    bool writeFailureShown = false;  // one message per run of failing writes, not one per key
    SettingsStore::SyncMode syncMode = SettingsStore::SyncMode::EXTRA;

    sqlite3_stmt* selectStmt = nullptr;
    sqlite3_stmt* upsertStmt = nullptr;
    sqlite3_stmt* deleteStmt = nullptr;
    sqlite3_stmt* beginStmt = nullptr;
    sqlite3_stmt* commitStmt = nullptr;
    sqlite3_stmt* rollbackStmt = nullptr;

    ~Impl() { closeDb(); }

    void report(const char* what, int code) const {
        std::fprintf(stderr, "SettingsStore: %s failed for \"%s\": %s\n", what,
                     path.empty() ? kMemoryPath : path.c_str(), sqlite3_errstr(code));
    }

    void closeDb() {
        for (sqlite3_stmt** stmt :
             {&selectStmt, &upsertStmt, &deleteStmt, &beginStmt, &commitStmt, &rollbackStmt}) {
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
        }
        if (db != nullptr) {
            sqlite3_close_v2(db);
            db = nullptr;
        }
        batchDepth = 0;
        batchFailed = false;
    }

    int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    const char* syncPragma() const {
        return syncMode == SettingsStore::SyncMode::EXTRA ? "PRAGMA synchronous=EXTRA"
                                                          : "PRAGMA synchronous=FULL";
    }

    // The file asked for could not be used; the store runs in memory meanwhile.
    bool fileUnavailable() const { return !requestedPath.empty() && path.empty(); }
    // ...and a file is there, holding whatever it holds: reading "nothing"
    // from memory would pass for an empty store.
    bool unreadFileInPlace() const {
        std::error_code error;
        return fileUnavailable() && fs::is_regular_file(requestedPath, error);
    }

    int prepare(const char* sql, sqlite3_stmt** stmt) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
    }

    // Opens `file` and proves it usable. Returns SQLITE_OK, or the code that
    // condemned it (damage codes mean the file itself is bad).
    int openChecked(const std::string& file) {
        const int code = openCheckedOnce(file);
        struct stat info {};
        if (code == SQLITE_OK && file != kMemoryPath && ::stat(file.c_str(), &info) == 0) {
            openedDevice = info.st_dev;
            openedInode = info.st_ino;
        }
        return code;
    }

    int openCheckedOnce(const std::string& file) {
        closeDb();
        int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (code != SQLITE_OK) {
            closeDb();
            return code;
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 2000);
        const char* setup[] = {"PRAGMA journal_mode=DELETE", syncPragma()};
        for (const char* sql : setup) {
            if ((code = exec(sql)) != SQLITE_OK) {
                closeDb();
                return code;
            }
        }
        if ((code = quickCheckOf(db)) != SQLITE_OK) {
            closeDb();
            return code;
        }
        code =
            exec("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
        if (code == SQLITE_OK) {
            code = prepareAll();
        }
        if (code != SQLITE_OK) {
            // A "settings" table of some other shape is as unusable as a damaged file.
            const int reported = (code & 0xFF) == SQLITE_ERROR ? SQLITE_CORRUPT : code;
            closeDb();
            return reported;
        }
        return SQLITE_OK;
    }

    int prepareAll() {
        struct Plan {
            const char* sql;
            sqlite3_stmt** stmt;
        };
        const Plan plans[] = {
            {kSelectSql, &selectStmt},
            {kUpsertSql, &upsertStmt},
            {"DELETE FROM settings WHERE key = ?1", &deleteStmt},
            {"BEGIN IMMEDIATE", &beginStmt},
            {"COMMIT", &commitStmt},
            {"ROLLBACK", &rollbackStmt},
        };
        for (const Plan& plan : plans) {
            if (const int code = prepare(plan.sql, plan.stmt); code != SQLITE_OK) {
                return code;
            }
        }
        return SQLITE_OK;
    }

    // Moves `file` and its journals aside; returns the new name or "" on failure.
    static std::string setAside(const std::string& file, const char* tag = "corrupt") {
        const std::string base = file + "." + tag + "-" + utcStamp(wallClockSeconds());
        std::string target = base;
        std::error_code error;
        for (int attempt = 1; fs::exists(target, error) && attempt < 1000; ++attempt) {
            target = base + "-" + std::to_string(attempt);
        }
        fs::rename(file, target, error);
        if (error) {
            return "";
        }
        // A hot journal left next to a fresh file would be played back into it.
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            std::error_code ignored;
            if (fs::exists(file + suffix, ignored)) {
                fs::rename(file + suffix, target + suffix, ignored);
            }
        }
        return target;
    }

    void openMemory() {
        path.clear();
        if (openChecked(kMemoryPath) != SQLITE_OK) {
            std::fprintf(stderr,
                         "SettingsStore: not even an in-memory store could be made; settings are not kept\n");
        }
    }

    // The open file is no longer the one at its path: deleted, its folder
    // removed, or another file put in its place. SQLite would refuse every
    // later write (the file moved), so the store goes back to its path as
    // open() would put it there: a file found in its place holds a save this
    // run never loaded and is moved aside first, untouched; then this run's
    // values are copied into a new file at the path, which is used from then
    // on. Until that works the old file stays open, and writes keep failing.
    void followMovedFile() {
        if (db == nullptr || path.empty() || batchDepth > 0) return;
        struct stat info {};
        const bool present = ::stat(path.c_str(), &info) == 0;
        if (present && info.st_dev == openedDevice && info.st_ino == openedInode) return;
        const std::string file = path;
        if (present) {
            const std::string aside = setAside(file, "replaced");
            if (aside.empty()) {
                std::fprintf(
                    stderr,
                    "SettingsStore: \"%s\" was replaced by another file, which cannot be moved aside; "
                    "it is not written over\n",
                    file.c_str());
                return;
            }
            std::fprintf(stderr,
                         "SettingsStore: \"%s\" was replaced while the game ran; the file found there was "
                         "moved to \"%s\"\n",
                         file.c_str(), aside.c_str());
        } else {
            std::fprintf(stderr,
                         "SettingsStore: \"%s\" disappeared while the game ran; it is written again\n",
                         file.c_str());
        }
        std::error_code error;
        const fs::path parent = fs::path(file).parent_path();
        if (!parent.empty()) fs::create_directories(parent, error);
        const int code = copyInto(file);
        if (code != SQLITE_OK) {
            std::fprintf(stderr, "SettingsStore: could not write \"%s\" again: %s\n", file.c_str(),
                         sqlite3_errstr(code));
            fs::remove(file, error);
            return;
        }
        openFile(file);
    }

    // Copies the open store into a new file at `file`, synced (a consistent
    // copy even while other connections write: the backup restarts if need be).
    int copyInto(const std::string& file) const {
        sqlite3* copy = nullptr;
        int code = sqlite3_open_v2(file.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (code == SQLITE_OK)
            code = sqlite3_exec(copy, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        if (code == SQLITE_OK)
            code = sqlite3_exec(copy, "PRAGMA synchronous=EXTRA", nullptr, nullptr, nullptr);
        if (code == SQLITE_OK) {
            sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db, "main");
            if (backup == nullptr) {
                code = sqlite3_errcode(copy);
            } else {
                code = sqlite3_backup_step(backup, -1);
                const int finished = sqlite3_backup_finish(backup);
                code = code == SQLITE_DONE ? finished : code;
            }
        }
        sqlite3_close_v2(copy);
        return code;
    }

    // A quiet trial of the file asked for, on a connection of its own, so a
    // failed retry leaves the values kept in memory meanwhile as they are.
    bool fileOpensNow() const {
        std::error_code error;
        const fs::path parent = fs::path(requestedPath).parent_path();
        if (!parent.empty()) fs::create_directories(parent, error);
        sqlite3* probe = nullptr;
        int code = sqlite3_open_v2(requestedPath.c_str(), &probe, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr);
        if (code == SQLITE_OK) code = sqlite3_exec(probe, "PRAGMA schema_version", nullptr, nullptr, nullptr);
        sqlite3_close_v2(probe);
        return code == SQLITE_OK;
    }

    // `createFolder` is false for the silent reopen after close(): a folder a
    // test has since removed must not be brought back.
    bool openFile(const std::string& file, bool createFolder = true) {
        requestedPath = file;
        std::error_code error;
        const fs::path parent = fs::path(file).parent_path();
        if (createFolder && !parent.empty()) {
            fs::create_directories(parent, error);
        }
        path = file;
        int code = openChecked(file);
        if (code == SQLITE_OK) {
            return true;
        }
        const bool exists = fs::is_regular_file(file, error);
        if (exists && !isPassing(code)) {
            const std::string aside = setAside(file);
            if (!aside.empty()) {
                std::fprintf(
                    stderr,
                    "SettingsStore: \"%s\" is unusable (%s); moved it to \"%s\" and started a fresh store\n",
                    file.c_str(), sqlite3_errstr(code), aside.c_str());
                code = openChecked(file);
                if (code == SQLITE_OK) {
                    return true;
                }
            }
        }
        std::fprintf(stderr,
                     "SettingsStore: cannot use \"%s\" (%s); settings are kept in memory only for this run\n",
                     file.c_str(), sqlite3_errstr(code));
        openMemory();
        return false;
    }

    // Damage found while running: no write can be trusted to land, so start a
    // fresh file as open() would. An open batch is lost either way.
    void recoverFromDamage(int code) {
        if (!isDamage(code) || path.empty()) {
            return;
        }
        const std::string file = path;
        closeDb();
        if (fs::is_regular_file(file)) {
            const std::string aside = setAside(file);
            if (!aside.empty()) {
                std::fprintf(stderr,
                             "SettingsStore: \"%s\" became unusable (%s); moved it to \"%s\" and started a "
                             "fresh store\n",
                             file.c_str(), sqlite3_errstr(code), aside.c_str());
            }
        }
        openFile(file);
    }

    bool ready() {
        if (db == nullptr) {
            if (!requestedPath.empty()) {
                openFile(requestedPath, false);
            } else if (autoOpenDefault) {
                openFile(SettingsStore::defaultPath());
            } else {
                openMemory();
            }
        }
        return db != nullptr && selectStmt != nullptr;
    }

    static void bindKey(sqlite3_stmt* stmt, const std::string& key) {
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    }

    // `failed` is set when the read itself failed (the value is then absent).
    Stored read(const std::string& key, bool* failed = nullptr) {
        if (!ready()) {
            if (failed != nullptr) *failed = true;
            return {};
        }
        sqlite3_stmt* stmt = selectStmt;
        bindKey(stmt, key);
        Stored value;
        const int code = sqlite3_step(stmt);
        if (code == SQLITE_ROW) {
            switch (sqlite3_column_type(stmt, 0)) {
                case SQLITE_INTEGER:
                    value = static_cast<long long>(sqlite3_column_int64(stmt, 0));
                    break;
                case SQLITE_FLOAT:
                    value = sqlite3_column_double(stmt, 0);
                    break;
                case SQLITE_TEXT:
                case SQLITE_BLOB: {
                    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
                    const int size = sqlite3_column_bytes(stmt, 0);
                    value =
                        bytes != nullptr ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
                    break;
                }
                default:
                    value = NullValue{};
                    break;
            }
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (code != SQLITE_ROW && code != SQLITE_DONE) {
            if (failed != nullptr) *failed = true;
            report(("reading \"" + key + "\"").c_str(), code);
            if (batchDepth == 0) {
                recoverFromDamage(code);
            }
        }
        return value;
    }

    // A read that tells an absent key from one that could not be read.
    ReadStatus readChecked(const std::string& key, Stored& value) {
        if (unreadFileInPlace()) {
            return ReadStatus::FAILED;
        }
        bool failed = false;
        value = read(key, &failed);
        if (failed) {
            return ReadStatus::FAILED;
        }
        return std::holds_alternative<std::monostate>(value) ? ReadStatus::MISSING : ReadStatus::FOUND;
    }

    // Runs a one-shot statement already bound; resets it either way.
    int run(sqlite3_stmt* stmt) {
        const int code = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return code == SQLITE_ROW ? SQLITE_DONE : code;
    }

    // Rolls back the transaction SQLite still holds open, if any (a failed
    // statement may already have ended it). SQLITE_DONE when nothing was left.
    int rollbackOpenTransaction() {
        if (db == nullptr || sqlite3_get_autocommit(db) != 0) {
            return SQLITE_DONE;
        }
        return run(rollbackStmt);
    }

    void afterWrite(int code, const std::string& key) {
        if (code == SQLITE_DONE) {
            writeFailureShown = false;
            return;
        }
        if (!writeFailureShown) {
            report(("writing \"" + key + "\"").c_str(), code);
            writeFailureShown = true;
        }
        if (batchDepth > 0) {
            batchFailed = true;  // the commit must not make half a batch permanent
        } else {
            recoverFromDamage(code);
        }
    }

    // A doomed batch takes no more writes: after a failed BEGIN or a failed
    // write SQLite may be back in autocommit mode, and each later write would
    // then land on its own, leaving exactly the half-save a batch prevents.
    bool acceptsWrites() { return ready() && !(batchDepth > 0 && batchFailed); }

    template <typename Bind>
    void write(const std::string& key, Bind bindValue) {
        if (!acceptsWrites()) {
            return;
        }
        bindKey(upsertStmt, key);
        bindValue(upsertStmt);
        afterWrite(run(upsertStmt), key);
    }
};

SettingsStore::SettingsStore() : _impl(std::make_unique<Impl>()) {}

SettingsStore::SettingsStore(ProcessWide) : SettingsStore() {
    _impl->autoOpenDefault = true;
}

SettingsStore::~SettingsStore() = default;

bool SettingsStore::open(const std::string& path) {
    if (path.empty() || path == kMemoryPath) {
        _impl->requestedPath.clear();
        _impl->openMemory();
        return _impl->db != nullptr;
    }
    if (_impl->batchDepth > 0) {
        std::fprintf(stderr, "SettingsStore: open(\"%s\") abandons the batch still open on \"%s\"\n",
                     path.c_str(), _impl->path.c_str());
    }
    return _impl->openFile(path);
}

void SettingsStore::close() {
    if (_impl->batchDepth > 0) {
        std::fprintf(stderr, "SettingsStore: closing \"%s\" with a batch open; its writes are rolled back\n",
                     _impl->path.c_str());
    }
    _impl->closeDb();  // closing with a transaction open rolls it back
}

const std::string& SettingsStore::getPath() const {
    return _impl->path;
}

std::string SettingsStore::defaultPath() {
    std::string folder;
    if (const char* dataDir = std::getenv("QUILLHAVEN_DATA_DIR"); dataDir != nullptr && *dataDir != '\0') {
        folder = dataDir;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        // A relative XDG_DATA_HOME is invalid and must be ignored.
        folder = std::string(xdg) + "/quillhaven";
    } else {
        folder = homeDirectory() + "/.local/share/quillhaven";
    }
    std::error_code error;
    fs::create_directories(folder, error);
    return folder + "/settings.db";
}

bool SettingsStore::isUsableStoreFile(const std::string& file) {
    std::error_code error;
    if (file.empty() || !fs::is_regular_file(file, error)) {
        return false;
    }
    sqlite3* db = nullptr;
    bool usable = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    usable =
        usable && quickCheckOf(db) == SQLITE_OK && preparesOn(db, kSelectSql) && preparesOn(db, kUpsertSql);
    sqlite3_close_v2(db);
    return usable;
}

void SettingsStore::setSyncMode(SyncMode mode) {
    _impl->syncMode = mode;
    if (_impl->db != nullptr && _impl->exec(_impl->syncPragma()) != SQLITE_OK) {
        _impl->report("setting the sync mode", sqlite3_errcode(_impl->db));
    }
}

SettingsStore::SyncMode SettingsStore::getSyncMode() const {
    return _impl->syncMode;
}

bool SettingsStore::isFileUnavailable() const {
    return _impl->fileUnavailable();
}

bool SettingsStore::retryFile() {
    _impl->followMovedFile();
    if (_impl->batchDepth == 0 && _impl->fileUnavailable() && _impl->fileOpensNow()) {
        _impl->openFile(_impl->requestedPath);
    }
    return !_impl->fileUnavailable();
}

const std::string& SettingsStore::getRequestedPath() const {
    return _impl->requestedPath;
}

SettingsStore::ReadStatus SettingsStore::readInteger(const std::string& key, int& value) {
    Stored stored;
    const ReadStatus status = _impl->readChecked(key, stored);
    if (status != ReadStatus::FOUND) return status;
    std::optional<int> number;
    if (const auto* integer = std::get_if<long long>(&stored)) {
        number = strictInt(*integer);
    } else if (const auto* real = std::get_if<double>(&stored)) {
        number = strictInt(*real);
    } else if (const auto* text = std::get_if<std::string>(&stored)) {
        const std::string clean = trimmed(*text);
        if (const std::optional<long long> whole = parseNumber<long long>(clean)) {
            number = strictInt(*whole);
        } else if (const std::optional<double> decimal = parseNumber<double>(clean)) {
            number = strictInt(*decimal);
        } else if (const std::optional<bool> flag = textToBool(clean)) {
            number = *flag ? 1 : 0;
        }
    }
    if (!number) return ReadStatus::BAD_VALUE;
    value = *number;
    return ReadStatus::FOUND;
}

SettingsStore::ReadStatus SettingsStore::readDouble(const std::string& key, double& value) {
    Stored stored;
    const ReadStatus status = _impl->readChecked(key, stored);
    if (status != ReadStatus::FOUND) return status;
    std::optional<double> number;
    if (const auto* integer = std::get_if<long long>(&stored)) {
        number = static_cast<double>(*integer);
    } else if (const auto* real = std::get_if<double>(&stored)) {
        number = *real;
    } else if (const auto* text = std::get_if<std::string>(&stored)) {
        number = parseNumber<double>(trimmed(*text));
    }
    if (!number || !std::isfinite(*number)) return ReadStatus::BAD_VALUE;
    value = *number;
    return ReadStatus::FOUND;
}

SettingsStore::ReadStatus SettingsStore::readBool(const std::string& key, bool& value) {
    Stored stored;
    const ReadStatus status = _impl->readChecked(key, stored);
    if (status != ReadStatus::FOUND) return status;
    std::optional<bool> flag;
    if (const auto* integer = std::get_if<long long>(&stored)) {
        flag = *integer != 0;
    } else if (const auto* real = std::get_if<double>(&stored)) {
        if (!std::isnan(*real)) flag = *real != 0.0;
    } else if (const auto* text = std::get_if<std::string>(&stored)) {
        flag = textToBool(*text);
    }
    if (!flag) return ReadStatus::BAD_VALUE;
    value = *flag;
    return ReadStatus::FOUND;
}

SettingsStore::ReadStatus SettingsStore::readString(const std::string& key, std::string& value) {
    Stored stored;
    const ReadStatus status = _impl->readChecked(key, stored);
    if (status != ReadStatus::FOUND) return status;
    if (std::holds_alternative<NullValue>(stored)) return ReadStatus::BAD_VALUE;
    value = getStringForKey(key);
    return ReadStatus::FOUND;
}

std::string SettingsStore::describeValue(const std::string& key) {
    const Stored stored = _impl->read(key);
    if (std::holds_alternative<std::monostate>(stored)) return "(absent)";
    if (std::holds_alternative<NullValue>(stored)) return "NULL";
    if (const auto* text = std::get_if<std::string>(&stored)) return stored::quotedForMessage(*text);
    return getStringForKey(key);
}

int SettingsStore::countKeys() {
    if (_impl->unreadFileInPlace() || !_impl->ready()) return -1;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(_impl->db, "SELECT count(*) FROM settings", -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return -1;
    }
    const int code = sqlite3_step(stmt);
    const int count = code == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    if (code != SQLITE_ROW) _impl->report("counting the keys", code);
    return count;
}

std::string SettingsStore::copyAside(const std::string& tag) {
    if (!_impl->ready() || _impl->path.empty()) {
        std::fprintf(stderr, "SettingsStore: no copy made: the store is not kept in a file\n");
        return "";
    }
    const std::string base = _impl->path + "." + tag + "-" + utcStamp(wallClockSeconds());
    std::string target = base;
    std::error_code error;
    for (int attempt = 1; fs::exists(target, error) && attempt < 1000; ++attempt) {
        target = base + "-" + std::to_string(attempt);
    }
    const int code = _impl->copyInto(target);
    if (code != SQLITE_OK) {
        std::fprintf(stderr, "SettingsStore: could not copy \"%s\" to \"%s\": %s\n", _impl->path.c_str(),
                     target.c_str(), sqlite3_errstr(code));
        fs::remove(target, error);
        return "";
    }
    return target;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) {
    const Stored value = _impl->read(key);
    if (const auto* integer = std::get_if<long long>(&value)) {
        return clampToInt(*integer);
    }
    if (const auto* real = std::get_if<double>(&value)) {
        return doubleToInt(*real).value_or(defaultValue);
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        const std::string clean = trimmed(*text);
        if (const std::optional<long long> integer = parseNumber<long long>(clean)) {
            return clampToInt(*integer);
        }
        if (const std::optional<double> real = parseNumber<double>(clean)) {
            return doubleToInt(*real).value_or(defaultValue);
        }
        if (const std::optional<bool> flag = textToBool(clean)) {
            return *flag ? 1 : 0;
        }
    }
    return defaultValue;
}

double SettingsStore::getDoubleForKey(const std::string& key, double defaultValue) {
    const Stored value = _impl->read(key);
    if (const auto* integer = std::get_if<long long>(&value)) {
        return static_cast<double>(*integer);
    }
    if (const auto* real = std::get_if<double>(&value)) {
        return *real;
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        if (const std::optional<double> real = parseNumber<double>(trimmed(*text))) {
            return *real;
        }
    }
    return defaultValue;
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) {
    const Stored value = _impl->read(key);
    if (const auto* integer = std::get_if<long long>(&value)) {
        return *integer != 0;
    }
    if (const auto* real = std::get_if<double>(&value)) {
        return std::isnan(*real) ? defaultValue : *real != 0.0;
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return textToBool(*text).value_or(defaultValue);
    }
    return defaultValue;
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const Stored value = _impl->read(key);
    if (const auto* integer = std::get_if<long long>(&value)) {
        return std::to_string(*integer);
    }
    if (const auto* real = std::get_if<double>(&value)) {
        return doubleToText(*real);
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    return defaultValue;
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    _impl->write(key, [value](sqlite3_stmt* stmt) { sqlite3_bind_int64(stmt, 2, value); });
}

void SettingsStore::setDoubleForKey(const std::string& key, double value) {
    // SQLite stores NaN as NULL, which would read back as the default: say so.
    if (std::isnan(value)) {
        std::fprintf(stderr, "SettingsStore: \"%s\" set to NaN; it will read back as the default\n",
                     key.c_str());
    }
    _impl->write(key, [value](sqlite3_stmt* stmt) { sqlite3_bind_double(stmt, 2, value); });
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    _impl->write(key, [value](sqlite3_stmt* stmt) { sqlite3_bind_int64(stmt, 2, value ? 1 : 0); });
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    _impl->write(key, [&value](sqlite3_stmt* stmt) {
        sqlite3_bind_text(stmt, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

bool SettingsStore::hasKey(const std::string& key) {
    return !std::holds_alternative<std::monostate>(_impl->read(key));
}

void SettingsStore::deleteKey(const std::string& key) {
    if (!_impl->acceptsWrites()) {
        return;
    }
    Impl::bindKey(_impl->deleteStmt, key);
    _impl->afterWrite(_impl->run(_impl->deleteStmt), key);
}

void SettingsStore::beginBatch() {
    // A store that lost its file tries it again at each new batch (a save),
    // so a folder that has become writable is used from then on.
    if (_impl->batchDepth == 0) {
        retryFile();
    }
    if (!_impl->ready()) {
        return;
    }
    // Batches nest: only the outermost commit writes.
    if (_impl->batchDepth++ > 0) {
        return;
    }
    _impl->batchFailed = false;
    if (const int code = _impl->run(_impl->beginStmt); code != SQLITE_DONE) {
        _impl->report("starting a batch", code);
        _impl->batchFailed = true;
    }
}

bool SettingsStore::commitBatch() {
    if (_impl->batchDepth == 0) {
        std::fprintf(
            stderr,
            "SettingsStore: commitBatch() without beginBatch() (or after a rollback); nothing committed\n");
        return false;
    }
    if (--_impl->batchDepth > 0) {
        return !_impl->batchFailed;
    }
    if (_impl->db == nullptr) {
        return false;
    }
    if (_impl->fileUnavailable()) {
        _impl->rollbackOpenTransaction();
        _impl->batchFailed = false;
        std::fprintf(stderr, "SettingsStore: \"%s\" cannot be used; the batch was not kept\n",
                     _impl->requestedPath.c_str());
        return false;
    }
    if (_impl->batchFailed) {
        _impl->rollbackOpenTransaction();
        std::fprintf(stderr, "SettingsStore: a write in the batch failed; the whole batch was rolled back\n");
        _impl->batchFailed = false;
        return false;
    }
    const int code = _impl->run(_impl->commitStmt);
    if (code != SQLITE_DONE) {
        _impl->report("committing a batch", code);
        _impl->rollbackOpenTransaction();
        _impl->recoverFromDamage(code);
        return false;
    }
    return true;
}

void SettingsStore::rollbackBatch() {
    if (_impl->batchDepth == 0) {
        return;
    }
    // A rollback at any depth abandons the whole batch; later commits report false.
    _impl->batchDepth = 0;
    _impl->batchFailed = false;
    if (const int code = _impl->rollbackOpenTransaction(); code != SQLITE_DONE) {
        _impl->report("rolling back a batch", code);
    }
}

bool SettingsStore::inBatch() const {
    return _impl->batchDepth > 0;
}

}  // namespace eng
