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

    // Opens (creating) the store file. A file that is corrupt is moved aside
    // under a dated name, a message names both paths, and a fresh store is used.
    // Returns false when no file could be used (a folder or a dangling link in
    // its place, a folder that cannot be written, a lock held past the busy
    // timeout): the store then runs in memory, isFileUnavailable() is true and
    // every batch tries the file again.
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

    // How a commit is made durable. EXTRA, the default, also syncs the folder
    // once the rollback journal is deleted: without that a power cut soon
    // after a commit can bring the deleted journal back, and the next open
    // rolls the finished commit back. FULL (the journal deletion left to the
    // file system) is kept only so the benchmark and the fault tests can
    // compare the two.
    enum class SyncMode { FULL, EXTRA };
    void setSyncMode(SyncMode mode);
    SyncMode getSyncMode() const;

    // What a checked read found. The get...ForKey functions below fold all
    // of these into the caller's default; a reader that must not mistake a
    // damaged or unreadable value for an absent one uses read...() instead.
    enum class ReadStatus {
        FOUND,      // read and converted; `value` holds it
        MISSING,    // no such key; `value` is left as it was
        BAD_VALUE,  // a value is stored but is not one of the asked type: text that is no
                    // number, NULL, NaN or infinity, a number beyond int; `value` left as it was
        FAILED,     // the store could not be read: an I/O error, another process holding the
                    // file past the busy timeout, or a file in place that could not be opened
    };
    ReadStatus readInteger(const std::string& key, int& value);
    ReadStatus readDouble(const std::string& key, double& value);
    ReadStatus readBool(const std::string& key, bool& value);
    ReadStatus readString(const std::string& key, std::string& value);
    // The stored value as a message shows it: "abc" in quotes for text,
    // NULL, 42, 1.5, or (absent).
    std::string describeValue(const std::string& key);
    // How many keys the store holds; -1 when it cannot be read.
    int countKeys();

    // True while the file open() was given cannot be used and the store runs
    // in memory: nothing written is kept. The next beginBatch() tries the file again.
    bool isFileUnavailable() const;
    // Tries the file again when it could not be used (a failed try leaves the
    // values kept in memory as they are). beginBatch() does this itself.
    // It also puts the store back at its path when the open file was deleted,
    // its folder removed, or another file put in its place while the game
    // ran: a file found there is moved aside ("<file>.replaced-YYYYMMDD-HHMMSS")
    // untouched, the folder is made again if need be, and the values the
    // store holds are copied into a new file there, used from then on.
    // Returns !isFileUnavailable().
    bool retryFile();
    // The file open() was given ("" for a store kept in memory by request).
    const std::string& getRequestedPath() const;
    // Writes a consistent, synced copy of the store file beside it, named
    // "<file>.<tag>-YYYYMMDD-HHMMSS" (UTC; "-1", "-2" ... when taken), and
    // returns its path; "" with a message when no copy could be made (as for
    // a store in memory, which has no file to copy).
    std::string copyAside(const std::string& tag);

    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setIntegerForKey(const std::string& key, int value);
    void setDoubleForKey(const std::string& key, double value);
    void setBoolForKey(const std::string& key, bool value);
    void setStringForKey(const std::string& key, const std::string& value);

    // True for any stored value, NULL included.
    bool hasKey(const std::string& key);
    void deleteKey(const std::string& key);

    void beginBatch();
    // False (and rolled back) when the commit failed, or when the store runs
    // in memory because its file cannot be used: such a batch is not kept.
    bool commitBatch();
    void rollbackBatch();
    bool inBatch() const;

private:
    // The store getInstance() makes: it opens the default file on first use.
    struct ProcessWide {};
    explicit SettingsStore(ProcessWide);

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace eng
