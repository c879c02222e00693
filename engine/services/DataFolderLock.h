// DataFolderLock: one running game per data folder. Two copies of the game
// on one folder would each load the save, then overwrite each other's
// progress at every save. The first copy holds an advisory lock on
// "<folder>/quillhaven.lock" (flock, so it ends with the process however the
// process ends: no stale lock after a crash); a second copy finds it held,
// says so and must leave the save alone. A lock file this user may only
// read (left by a run as another user) is locked read-only all the same.
// Depends on: POSIX flock. Main thread.
#pragma once

#include <string>

namespace eng {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "quillhaven.lock";

    enum class Result {
        ACQUIRED,        // this process now holds the folder
        HELD_ELSEWHERE,  // another running process holds it: do not touch the save
        UNAVAILABLE,     // no lock file can be opened or made there: the game must not start, as it
                         // could not tell whether another copy is running
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the folder (created if needed). `message` is set for every result
    // but ACQUIRED: a sentence naming the folder (and the holder's process id
    // when it is known).
    Result acquire(const std::string& folder, std::string& message);
    void release();
    bool isHeld() const { return _fd >= 0; }

private:
    int _fd = -1;
};

}  // namespace eng
