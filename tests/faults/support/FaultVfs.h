// FaultVfs: a test-only SQLite file layer over the default one. Files are
// real (std::filesystem sees them), but the layer keeps its own account of
// what a disk would hold after a power cut: per file the synced content and
// the writes since its last sync, and for the folder the entries known to be
// durable and the creations and deletions since the folder was last synced.
// The folder counts as synced when SQLite asks for it (a delete with its
// sync flag, which synchronous=EXTRA sets for the journal) and when a new
// journal is first synced (the default layer syncs the folder then). Syncs
// are not passed to the disk: the account stands in for it, which keeps a
// trial fast.
//
// It can fail reads, writes, syncs and deletes (of every file or of files
// whose name ends with a given text), cut the power after a number of
// operations (everything fails from then on), and write "power-cut" images:
// the durable folder plus any prefix of its pending changes, each file's
// synced content plus any subset of its pending writes, optionally torn at
// sector size.
//
// One instance per process; install() makes it SQLite's default layer, so
// eng::SettingsStore uses it unchanged. Not thread-safe (the store is not).
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>

namespace qhtest {

class FaultVfs {
public:
    static FaultVfs& instance();

    // Registers the layer as SQLite's default (once), or restores the previous default.
    void install();
    void uninstall();

    // Forgets every fault and pending change: what is on disk now counts as synced.
    void reset();

    enum class Op { READ, WRITE, SYNC, DELETE };
    // From the `after`-th next operation of that kind on a file whose path
    // ends with `pathSuffix` ("" any file), `times` operations fail (-1: all).
    void failOperations(Op op, int after, int times, const std::string& pathSuffix = "");
    void clearFaults();

    // After `operations` more changes (opens that create, writes, truncates,
    // syncs, deletes) the power is off: every call fails with an I/O error
    // and nothing more reaches the account. reset() turns it back on.
    void cutPowerAfter(long operations);
    bool powerIsCut() const;
    // Changes made since reset().
    long changesSinceReset() const;

    struct ImageOptions {
        double keepWrite = 0.5;   // chance that a pending write (or each sector of it) reached the disk
        bool tearWrites = false;  // pending writes land sector by sector, independently
        int sectorSize = 512;
        bool keepFolderChanges = true;  // a random prefix of the folder's pending changes; else none
    };
    // Writes what the disk could hold into `folder` (created; existing files
    // of the same names are replaced), one file per durable entry, named by
    // its base name. Returns the number of files written.
    int writeImage(const std::string& folder, std::mt19937_64& random, const ImageOptions& options) const;

    struct State;

private:
    FaultVfs();
    std::unique_ptr<State> _state;
};

}  // namespace qhtest
