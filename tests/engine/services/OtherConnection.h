// Test helper: another program's connection to a store file (the host
// copying it, a second copy of the game) holding the file's lock until
// release() or the end of the scope.
#pragma once

#include <sqlite3.h>

#include <string>

class OtherConnection {
public:
    // Opens `file` and runs `sql`, which takes the lock ("BEGIN EXCLUSIVE",
    // say, with any writes after it). ok() tells whether both worked.
    OtherConnection(const std::string& file, const char* sql) {
        _ok = sqlite3_open(file.c_str(), &_db) == SQLITE_OK &&
              sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;
    ~OtherConnection() { release(); }

    bool ok() const { return _ok; }

    // Rolls back what it holds and closes; true when the rollback worked.
    bool release() {
        if (!_db) return false;
        const bool rolledBack = sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(_db);
        _db = nullptr;
        return rolledBack;
    }

private:
    sqlite3* _db = nullptr;
    bool _ok = false;
};
