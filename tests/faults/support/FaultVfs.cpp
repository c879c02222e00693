// FaultVfs: see the header. The account per file is an "inode" shared by
// every open handle of that path; the folder is a map from path to inode,
// once as it is now and once as it is durable, plus the ordered list of
// changes between the two.
#include "tests/faults/support/FaultVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace qhtest {
namespace {

namespace fs = std::filesystem;

// One change to a file that no sync has covered yet. Sync and writeImage replay these in the order
// they were made, as a later write may overlap an earlier one.
struct PendingWrite {
    std::int64_t offset = 0;
    std::vector<std::uint8_t> bytes;
    bool truncate = false;  // then `offset` is the new size
};

// The folder maps and every open handle hold the same Inode through shared_ptr, so unsynced writes
// outlive the handle that made them: closing a file does not count as a sync.
struct Inode {
    std::vector<std::uint8_t> synced;
    std::vector<PendingWrite> pending;
    bool syncFolderOnFirstSync = false;  // a new journal: the default layer syncs the folder then
};

struct FolderChange {
    std::string path;
    std::shared_ptr<Inode> inode;  // null: the entry was deleted
};

// `seen` counts matching operations since the fault was added. With after = 2 and times = 1 the
// first passes, the second fails and the third passes again; a negative `times` leaves the window
// open for good.
struct Fault {
    FaultVfs::Op op;
    int after;
    int times;
    std::string suffix;
    int seen = 0;
};

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Apply(std::vector<std::uint8_t>& content, const PendingWrite& write) {
    if (write.truncate) {
        content.resize(static_cast<std::size_t>(write.offset));
        return;
    }
    const auto end = static_cast<std::size_t>(write.offset) + write.bytes.size();
    // A write past the end fills the gap with zeros: 10 bytes and a 4-byte write at offset 20 give
    // 24 bytes, of which 10 to 19 are zero. An image gets such a gap when an earlier write is
    // dropped and a later one kept.
    if (content.size() < end) content.resize(end);
    std::copy(write.bytes.begin(), write.bytes.end(), content.begin() + write.offset);
}

}  // namespace

struct FaultVfs::State {
    sqlite3_vfs vfs{};
    sqlite3_vfs* real = nullptr;
    bool registered = false;

    std::map<std::string, std::shared_ptr<Inode>> folderNow;
    std::map<std::string, std::shared_ptr<Inode>> folderDurable;
    std::vector<FolderChange> folderPending;
    std::vector<Fault> faults;
    long changes = 0;
    // An absolute value of `changes`, not a distance from now; -1 means no cut is planned.
    long cutAfter = -1;
    // Once change() has set it, it stays set until reset().
    bool cut = false;

    // Makes names durable, not contents: the copied map points to the same inodes, so a file that
    // was created but never synced becomes a durable entry with empty content.
    void syncFolder() {
        folderDurable = folderNow;
        folderPending.clear();
    }

    // Counts one change; false when the power is (now) off.
    bool change() {
        if (cut) return false;
        // The cut strikes on the change that would go over the limit: with cutAfter = 8 the eighth
        // change still goes through, and the ninth turns the power off and fails.
        if (cutAfter >= 0 && changes >= cutAfter) {
            cut = true;
            return false;
        }
        ++changes;
        return true;
    }

    // Asking advances the counters, so call it once per operation. The search stops at the first
    // fault that fires; faults after it in the list do not count that operation.
    bool injected(FaultVfs::Op op, const std::string& path) {
        for (Fault& fault : faults) {
            if (fault.op != op) continue;
            if (!fault.suffix.empty() &&
                (path.size() < fault.suffix.size() ||
                 path.compare(path.size() - fault.suffix.size(), fault.suffix.size(), fault.suffix) != 0)) {
                continue;
            }
            ++fault.seen;
            if (fault.seen >= fault.after && (fault.times < 0 || fault.seen < fault.after + fault.times))
                return true;
        }
        return false;
    }
};

namespace {

// SQLite hands the file methods only the file, not the VFS with its pAppData, so they reach the
// account through this pointer. install() sets it.
FaultVfs::State* g_state = nullptr;

struct File {
    // Must stay the first member: SQLite knows the handle as a sqlite3_file pointer, and AsFile
    // casts that same address back to File.
    sqlite3_file base;
    sqlite3_file* real;            // follows this struct in the same allocation
    std::shared_ptr<Inode> inode;  // null for nameless temporary files: passed through
    std::string path;
};

File* AsFile(sqlite3_file* file) {
    return reinterpret_cast<File*>(file);
}

// SQLite owns the raw memory of the handle and runs no destructors, so the members built in Open
// are destroyed by hand here. The inode itself lives on while a folder map or another handle
// refers to it.
int Close(sqlite3_file* file) {
    File* self = AsFile(file);
    const int code = self->real->pMethods != nullptr ? self->real->pMethods->xClose(self->real) : SQLITE_OK;
    self->inode.reset();
    self->path.~basic_string();
    self->inode.~shared_ptr();
    return code;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    File* self = AsFile(file);
    // After a cut even nameless files cannot be read, while an injected read fault applies to
    // named files only. Reads are not changes, so they never trip the cut themselves.
    if (g_state->cut || (self->inode && g_state->injected(FaultVfs::Op::READ, self->path))) {
        return SQLITE_IOERR_READ;
    }
    return self->real->pMethods->xRead(self->real, buffer, amount, offset);
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    File* self = AsFile(file);
    if (!self->inode) return self->real->pMethods->xWrite(self->real, buffer, amount, offset);
    // The order matters: with the power off, change() ends the test and the fault counters stand
    // still. An injected failure has already used up one change, yet reaches neither the real file
    // nor the account.
    if (!g_state->change() || g_state->injected(FaultVfs::Op::WRITE, self->path)) return SQLITE_IOERR_WRITE;
    const int code = self->real->pMethods->xWrite(self->real, buffer, amount, offset);
    if (code == SQLITE_OK) {
        const auto* bytes = static_cast<const std::uint8_t*>(buffer);
        // The bytes are copied, as the buffer belongs to SQLite and may be reused after the call.
        self->inode->pending.push_back({offset, std::vector<std::uint8_t>(bytes, bytes + amount), false});
    }
    return code;
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    File* self = AsFile(file);
    if (!self->inode) return self->real->pMethods->xTruncate(self->real, size);
    // Truncations have no kind of their own: they count towards WRITE faults and can be failed by
    // them.
    if (!g_state->change() || g_state->injected(FaultVfs::Op::WRITE, self->path))
        return SQLITE_IOERR_TRUNCATE;
    const int code = self->real->pMethods->xTruncate(self->real, size);
    if (code == SQLITE_OK) self->inode->pending.push_back({size, {}, true});
    return code;
}

// Moves the pending writes into the synced content without calling the default layer's xSync. If
// the sync fails, the writes stay pending and an image may still keep or lose each of them.
int Sync(sqlite3_file* file, int flags) {
    File* self = AsFile(file);
    if (!self->inode) return SQLITE_OK;
    if (!g_state->change() || g_state->injected(FaultVfs::Op::SYNC, self->path)) return SQLITE_IOERR_FSYNC;
    (void)flags;
    for (const PendingWrite& write : self->inode->pending) Apply(self->inode->synced, write);
    self->inode->pending.clear();
    if (self->inode->syncFolderOnFirstSync) {
        // Cleared first use, so later syncs of the same journal no longer make the folder durable.
        self->inode->syncFolderOnFirstSync = false;
        g_state->syncFolder();
    }
    return SQLITE_OK;
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    File* self = AsFile(file);
    if (g_state->cut && self->inode) return SQLITE_IOERR_FSTAT;
    return self->real->pMethods->xFileSize(self->real, size);
}

int Lock(sqlite3_file* file, int level) {
    File* self = AsFile(file);
    if (g_state->cut && self->inode) return SQLITE_IOERR_LOCK;
    return self->real->pMethods->xLock(self->real, level);
}

// Not stopped by a cut, so the real lock can still be given back once the power is off.
int Unlock(sqlite3_file* file, int level) {
    File* self = AsFile(file);
    return self->real->pMethods->xUnlock(self->real, level);
}

int CheckReservedLock(sqlite3_file* file, int* reserved) {
    File* self = AsFile(file);
    return self->real->pMethods->xCheckReservedLock(self->real, reserved);
}

int FileControl(sqlite3_file* file, int op, void* arg) {
    File* self = AsFile(file);
    return self->real->pMethods->xFileControl(self->real, op, arg);
}

int SectorSize(sqlite3_file* file) {
    File* self = AsFile(file);
    return self->real->pMethods->xSectorSize(self->real);
}

int DeviceCharacteristics(sqlite3_file* file) {
    File* self = AsFile(file);
    return self->real->pMethods->xDeviceCharacteristics(self->real);
}

// Version 1: no shared memory and no memory mapping, which a rollback
// journal does not need, so every byte goes through Read and Write.
const sqlite3_io_methods kMethods = {
    1,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

// Builds a File in the raw memory SQLite provides, opens the real file behind it and ties the
// handle to the inode of its path. A nameless file gets no inode and stays out of the account.
int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    FaultVfs::State& state = *static_cast<FaultVfs::State*>(vfs->pAppData);
    File* self = AsFile(file);
    // SQLite calls xClose after a failed open only when pMethods is set. It stays null until the
    // real open has succeeded, so the failure paths below must destroy the two members themselves.
    self->base.pMethods = nullptr;
    self->real = reinterpret_cast<sqlite3_file*>(self + 1);
    std::memset(self->real, 0, static_cast<std::size_t>(state.real->szOsFile));
    new (&self->inode) std::shared_ptr<Inode>();
    new (&self->path) std::string(name != nullptr ? name : "");

    std::error_code error;
    // Has to be asked before the real open, which may create the file and so hide the difference
    // between a new and an old one.
    const bool existed = name != nullptr && fs::exists(name, error);
    const bool creates = name != nullptr && !existed && (flags & SQLITE_OPEN_CREATE) != 0;
    // Only an open that creates a file counts as a change; opening an existing one fails after a
    // cut but never brings the cut about.
    if (name != nullptr && (state.cut || (creates && !state.change()))) {
        self->path.~basic_string();
        self->inode.~shared_ptr();
        return SQLITE_CANTOPEN;
    }
    const int code = state.real->xOpen(state.real, name, self->real, flags, outFlags);
    if (code != SQLITE_OK) {
        self->path.~basic_string();
        self->inode.~shared_ptr();
        return code;
    }
    self->base.pMethods = &kMethods;
    if (name == nullptr) return SQLITE_OK;

    auto found = state.folderNow.find(self->path);
    if (found != state.folderNow.end()) {
        // A second handle, or a file opened again after closing, picks up the same synced content
        // and pending writes.
        self->inode = found->second;
    } else {
        self->inode = std::make_shared<Inode>();
        state.folderNow[self->path] = self->inode;
        if (existed) {
            // A file from before: it counts as durable, as it is.
            self->inode->synced = ReadWholeFile(self->path);
            state.folderDurable[self->path] = self->inode;
        } else {
            // The new name is not durable yet: until the folder is synced, a cut may leave no
            // trace of the file, even if its content was synced.
            state.folderPending.push_back({self->path, self->inode});
            self->inode->syncFolderOnFirstSync =
                (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_WAL)) != 0;
        }
    }
    return SQLITE_OK;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncFolder) {
    FaultVfs::State& state = *static_cast<FaultVfs::State*>(vfs->pAppData);
    const std::string path = name;
    if (!state.change() || state.injected(FaultVfs::Op::DELETE, path)) return SQLITE_IOERR_DELETE;
    // The real delete is told not to sync the folder; the request is honoured in the account below
    // instead.
    const int code = state.real->xDelete(state.real, name, 0);
    if (code != SQLITE_OK) return code;
    if (state.folderNow.erase(path) > 0) state.folderPending.push_back({path, nullptr});
    // Comes after the deletion has been recorded, so that this sync covers it too.
    if (syncFolder) state.syncFolder();
    return SQLITE_OK;
}

int Access(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
    FaultVfs::State& state = *static_cast<FaultVfs::State*>(vfs->pAppData);
    if (state.cut) return SQLITE_IOERR_ACCESS;
    return state.real->xAccess(state.real, name, flags, result);
}

// Fetches the default layer. It is also passed as the first argument of each call, since its
// methods expect their own sqlite3_vfs and not this one.
#define QH_FORWARD(vfs) static_cast<FaultVfs::State*>((vfs)->pAppData)->real

// SQLite passes the full name made here on to Open, which uses it as the key in the folder maps.
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return QH_FORWARD(vfs)->xFullPathname(QH_FORWARD(vfs), name, size, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) {
    return QH_FORWARD(vfs)->xDlOpen(QH_FORWARD(vfs), name);
}
void DlError(sqlite3_vfs* vfs, int size, char* out) {
    QH_FORWARD(vfs)->xDlError(QH_FORWARD(vfs), size, out);
}
void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return QH_FORWARD(vfs)->xDlSym(QH_FORWARD(vfs), handle, symbol);
}
void DlClose(sqlite3_vfs* vfs, void* handle) {
    QH_FORWARD(vfs)->xDlClose(QH_FORWARD(vfs), handle);
}
int Randomness(sqlite3_vfs* vfs, int size, char* out) {
    return QH_FORWARD(vfs)->xRandomness(QH_FORWARD(vfs), size, out);
}
int Sleep(sqlite3_vfs* vfs, int micro) {
    return QH_FORWARD(vfs)->xSleep(QH_FORWARD(vfs), micro);
}
int CurrentTime(sqlite3_vfs* vfs, double* now) {
    return QH_FORWARD(vfs)->xCurrentTime(QH_FORWARD(vfs), now);
}
int GetLastError(sqlite3_vfs* vfs, int size, char* out) {
    return QH_FORWARD(vfs)->xGetLastError(QH_FORWARD(vfs), size, out);
}
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) {
    return QH_FORWARD(vfs)->xCurrentTimeInt64(QH_FORWARD(vfs), now);
}

#undef QH_FORWARD

}  // namespace

FaultVfs::FaultVfs() : _state(std::make_unique<State>()) {}

FaultVfs& FaultVfs::instance() {
    static FaultVfs* layer = new FaultVfs();  // outlives every connection, also those closed at exit
    return *layer;
}

// Can be called again after uninstall(): the second part then only makes the layer the default
// once more. Connections opened earlier keep the layer they were opened with.
void FaultVfs::install() {
    State& state = *_state;
    g_state = &state;
    if (!state.registered) {
        // Looked up on the first call only. Later the default may be this layer itself, and
        // forwarding to it would never end.
        state.real = sqlite3_vfs_find(nullptr);
        sqlite3_vfs& vfs = state.vfs;
        // Version 2 tells SQLite that xCurrentTimeInt64 is present.
        vfs.iVersion = 2;
        // Room for File and, right behind it, the default layer's own handle, where Open places
        // `real`.
        vfs.szOsFile = static_cast<int>(sizeof(File)) + state.real->szOsFile;
        vfs.mxPathname = state.real->mxPathname;
        vfs.zName = "qh-fault";
        vfs.pAppData = &state;
        vfs.xOpen = Open;
        vfs.xDelete = Delete;
        vfs.xAccess = Access;
        vfs.xFullPathname = FullPathname;
        vfs.xDlOpen = DlOpen;
        vfs.xDlError = DlError;
        vfs.xDlSym = DlSym;
        vfs.xDlClose = DlClose;
        vfs.xRandomness = Randomness;
        vfs.xSleep = Sleep;
        vfs.xCurrentTime = CurrentTime;
        vfs.xGetLastError = GetLastError;
        vfs.xCurrentTimeInt64 = CurrentTimeInt64;
        state.registered = true;
    }
    sqlite3_vfs_register(&state.vfs, 1);
}

// The layer stays registered under its name and keeps its account; only the default changes.
void FaultVfs::uninstall() {
    if (_state->registered && _state->real != nullptr) sqlite3_vfs_register(_state->real, 1);
}

// Refreshes the existing inodes in place instead of making new ones, so handles that are still
// open go on sharing them with the folder maps. Files gone from the disk, however they were
// removed, lose their entries.
void FaultVfs::reset() {
    State& state = *_state;
    state.faults.clear();
    state.cut = false;
    state.cutAfter = -1;
    state.changes = 0;
    state.folderPending.clear();
    std::error_code error;
    for (auto it = state.folderNow.begin(); it != state.folderNow.end();) {
        if (!fs::exists(it->first, error)) {
            it = state.folderNow.erase(it);
            continue;
        }
        it->second->synced = ReadWholeFile(it->first);
        it->second->pending.clear();
        it->second->syncFolderOnFirstSync = false;
        ++it;
    }
    state.folderDurable = state.folderNow;
}

void FaultVfs::failOperations(Op op, int after, int times, const std::string& pathSuffix) {
    // The count starts from this call, and 0 or less for `after` means the next operation. Faults
    // add up: earlier ones stay in force until clearFaults() or reset().
    _state->faults.push_back({op, std::max(1, after), times, pathSuffix});
}

void FaultVfs::clearFaults() {
    _state->faults.clear();
}

void FaultVfs::cutPowerAfter(long operations) {
    // With 5 changes made and 3 allowed, cutAfter is 8. A negative number counts as 0, so the very
    // next change fails.
    _state->cutAfter = _state->changes + std::max(0L, operations);
}

bool FaultVfs::powerIsCut() const {
    // Turns true when a change is refused, not already when the last allowed one is made.
    return _state->cut;
}

long FaultVfs::changesSinceReset() const {
    return _state->changes;
}

// Leaves the account as it is, so several different images can be drawn from the same cut.
int FaultVfs::writeImage(const std::string& folder, std::mt19937_64& random,
                         const ImageOptions& options) const {
    const State& state = *_state;
    std::bernoulli_distribution keep(std::clamp(options.keepWrite, 0.0, 1.0));
    std::map<std::string, std::shared_ptr<Inode>> entries = state.folderDurable;
    if (options.keepFolderChanges && !state.folderPending.empty()) {
        // Both ends are included, so none or all of the pending folder changes may survive. They
        // survive only as a prefix: a later deletion never lands without the creations before it.
        std::uniform_int_distribution<std::size_t> prefix(0, state.folderPending.size());
        const std::size_t count = prefix(random);
        for (std::size_t i = 0; i < count; ++i) {
            const FolderChange& change = state.folderPending[i];
            if (change.inode) {
                entries[change.path] = change.inode;
            } else {
                entries.erase(change.path);
            }
        }
    }
    std::error_code error;
    fs::create_directories(folder, error);
    const auto sector = static_cast<std::int64_t>(std::max(1, options.sectorSize));
    int written = 0;
    for (const auto& [path, inode] : entries) {
        std::vector<std::uint8_t> content = inode->synced;
        for (const PendingWrite& write : inode->pending) {
            if (write.truncate || !options.tearWrites) {
                // A truncation is kept or dropped as a whole, even when writes are torn.
                if (keep(random)) Apply(content, write);
                continue;
            }
            // Torn: each sector the write covers lands or not on its own.
            std::int64_t at = write.offset;
            const std::int64_t end = write.offset + static_cast<std::int64_t>(write.bytes.size());
            while (at < end) {
                // Ends each piece at the next sector boundary: with 512-byte sectors, a write from
                // 1000 to 1600 splits into 1000-1024, 1024-1536 and 1536-1600.
                const std::int64_t next = std::min(end, (at / sector + 1) * sector);
                if (keep(random)) {
                    PendingWrite piece{at,
                                       std::vector<std::uint8_t>(write.bytes.begin() + (at - write.offset),
                                                                 write.bytes.begin() + (next - write.offset)),
                                       false};
                    Apply(content, piece);
                }
                at = next;
            }
        }
        std::ofstream out(fs::path(folder) / fs::path(path).filename(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(content.data()),
                  static_cast<std::streamsize>(content.size()));
        ++written;
    }
    return written;
}

}  // namespace qhtest
