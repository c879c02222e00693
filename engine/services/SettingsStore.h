// The key-value settings store the profile lives in, backed by one SQLite file.
// Typed get-with-default and set; a missing key reads as the default (0, 0.0,
// false, ""). Every write persists at once unless a batch is open: between
// beginBatch() and commitBatch() writes are all-or-nothing, and
// rollbackBatch() (or closing/crashing before the commit) keeps the values
// from before the batch. Values are always bound as SQL parameters.
//
// A key keeps the type of its last write; reading it as another type converts:
// int <-> double (double to int truncates toward zero, clamped to the int
// range), numeric text reads as a number ("42", " 3.9 ", "1e3"), "true"/"false"
// read as bool, numbers read as text in their shortest exact form. Text that is
// no number reads as the caller's default when asked for a number.
//
// Batches nest: only the outermost commitBatch() writes, and a rollback at any
// depth abandons the whole batch. Once a write in a batch fails, the rest of the
// batch is dropped and commitBatch() returns false.
//
// Tests: open(":memory:") (or open("")) gives an empty store kept in memory only.
// Single-threaded: call from the main thread.
#pragma once

#include <memory>
#include <string>

namespace eng {

class SettingsStore {
public:
    // The process-wide store. Opens the default file on first use when open() was not called.
    static SettingsStore& getInstance();

    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Opens (creating) the store file. A file that cannot be opened or is corrupt is
    // moved aside under a dated name, a message names both paths, and a fresh store is used.
    // Returns false only when not even a fresh store could be made (then writes are kept in memory).
    // A file that is only readable opens read-only: reads work, writes report failure.
    bool open(const std::string& path);
    // Releases the file (an open batch is rolled back). The next call reopens the
    // same file, so the host can replace the file while the store is closed.
    void close();
    // The store file; "" while the store lives in memory.
    const std::string& getPath() const;
    // "$QUILLHAVEN_DATA_DIR" or "$XDG_DATA_HOME/quillhaven" or "~/.local/share/quillhaven", + "/settings.db".
    static std::string defaultPath();
    // True when `file` is a store open() would use as it is: a sound SQLite file
    // holding our "settings" table. Reads only; never moves or changes the file.
    // The host checks a backup with it before letting the backup replace the store.
    static bool isUsableStoreFile(const std::string& file);

    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setIntegerForKey(const std::string& key, int value);
    void setDoubleForKey(const std::string& key, double value);
    void setBoolForKey(const std::string& key, bool value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    void deleteKey(const std::string& key);

    void beginBatch();
    bool commitBatch();    // false (and rolled back) when the commit failed
    void rollbackBatch();
    bool inBatch() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace eng
