/*
 * Wraps SQLite's default VFS in one that checks paths through PrefFolder before the default opens
 * or resolves them. PrefVfs::Name() registers the wrapper on first use, which also sets the base
 * pointer that the forwarding functions depend on. Opens and path resolution can be refused with
 * SQLITE_CANTOPEN; the other calls pass straight through. A refusal leaves its reason in a
 * per-thread string, so TakeRefusal() has to be called on the thread whose open failed.
 */
#include "platform/store/PrefVfs.h"

#include <cstring>
#include <sqlite3.h>

#include "platform/store/PrefFolder.h"

namespace zt {

namespace {

sqlite3_vfs* base = nullptr;
// SQLite keeps the address of a registered VFS rather than a copy, so this needs static lifetime.
sqlite3_vfs guarded;
// Of the thread that opened: the store's own and its copy writer's open files at once.
thread_local std::string refusal;

bool endsWith(const char* name, const char* tail) {
    // The length test comes first so that a name shorter than the tail never forms a pointer
    // before its start.
    const std::size_t n = std::strlen(name);
    const std::size_t t = std::strlen(tail);
    return n >= t && std::strcmp(name + n - t, tail) == 0;
}

bool refuse(const std::string& name, const Status& plain) {
    refusal = name + " " + plain.message();
    return false;
}

// The file SQLite is about to open is a regular file or none, and so is the -shm index it
// maps beside it.
bool plainToOpen(const char* name, int flags) {
    if (Status plain = PrefFolder::CheckPlain(name); !plain.ok()) return refuse(name, plain);
    std::string database = name;
    if ((flags & SQLITE_OPEN_WAL) != 0 && endsWith(name, "-wal")) {
        // Cuts the four characters of "-wal", so "progress.db-wal" gives "progress.db" and the
        // index checked below is "progress.db-shm".
        database.resize(database.size() - 4);
    } else if ((flags & SQLITE_OPEN_MAIN_DB) == 0) {
        // A rollback journal or other file has no index of its own to look at; the check on its
        // own name was enough.
        return true;
    }
    if ((flags & SQLITE_OPEN_MAIN_DB) != 0) {
        if (Status plain = PrefFolder::CheckPlainWithCompanions(database); !plain.ok()) {
            // Stored without a name in front, unlike refuse(), because the failing file may be a
            // companion and not the database being opened.
            refusal = plain.message();
            return false;
        }
        return true;
    }
    const std::string shm = database + "-shm";
    if (Status plain = PrefFolder::CheckPlain(shm); !plain.ok()) return refuse(shm, plain);
    return true;
}

int guardedOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    // SQLite passes a null name for a temporary file that it wants the VFS to name; there is no
    // path to check, so it goes straight to the base.
    if (name && !plainToOpen(name, flags)) {
        // SQLite calls xClose after a failed xOpen when pMethods is set, so it must be null here,
        // where the base never initialised the file.
        file->pMethods = nullptr;
        return SQLITE_CANTOPEN;
    }
    return base->xOpen(base, name, file, flags, outFlags);
}

int guardedDelete(sqlite3_vfs*, const char* name, int syncDir) { return base->xDelete(base, name, syncDir); }
int guardedAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return base->xAccess(base, name, flags, out);
}
// SQLite's own resolves symbolic links, so a link at the database's name is refused here,
// before its target's name reaches xOpen.
int guardedFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    if (Status plain = PrefFolder::CheckPlain(name); !plain.ok()) {
        refuse(name, plain);
        return SQLITE_CANTOPEN;
    }
    return base->xFullPathname(base, name, n, out);
}
void* guardedDlOpen(sqlite3_vfs*, const char* name) { return base->xDlOpen(base, name); }
void guardedDlError(sqlite3_vfs*, int n, char* out) { base->xDlError(base, n, out); }
void (*guardedDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return base->xDlSym(base, handle, symbol);
}
void guardedDlClose(sqlite3_vfs*, void* handle) { base->xDlClose(base, handle); }
int guardedRandomness(sqlite3_vfs*, int n, char* out) { return base->xRandomness(base, n, out); }
int guardedSleep(sqlite3_vfs*, int micro) { return base->xSleep(base, micro); }
int guardedCurrentTime(sqlite3_vfs*, double* now) { return base->xCurrentTime(base, now); }
int guardedGetLastError(sqlite3_vfs*, int n, char* out) {
    return base->xGetLastError ? base->xGetLastError(base, n, out) : 0;
}
int guardedCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now) { return base->xCurrentTimeInt64(base, now); }

bool registerGuarded() {
    if (sqlite3_initialize() != SQLITE_OK) return false;
    // Must run before the wrapper is registered: a null name asks for the current default VFS,
    // which becomes the one wrapped.
    base = sqlite3_vfs_find(nullptr);
    if (!base) return false;
    guarded = sqlite3_vfs{};
    // Version 2: the calls up to xCurrentTimeInt64; the system-call overrides of version 3
    // are not passed on.
    guarded.iVersion = 2;
    // The base's xOpen builds its own file object in the memory SQLite allocates, so that memory
    // must have the base's size.
    guarded.szOsFile = base->szOsFile;
    guarded.mxPathname = base->mxPathname;
    guarded.zName = "zedtown-store";
    guarded.xOpen = guardedOpen;
    guarded.xDelete = guardedDelete;
    guarded.xAccess = guardedAccess;
    guarded.xFullPathname = guardedFullPathname;
    // The extension-loading entries stay null where the base has none, so a forwarder never calls
    // through a null pointer.
    guarded.xDlOpen = base->xDlOpen ? guardedDlOpen : nullptr;
    guarded.xDlError = base->xDlError ? guardedDlError : nullptr;
    guarded.xDlSym = base->xDlSym ? guardedDlSym : nullptr;
    guarded.xDlClose = base->xDlClose ? guardedDlClose : nullptr;
    guarded.xRandomness = guardedRandomness;
    guarded.xSleep = guardedSleep;
    guarded.xCurrentTime = guardedCurrentTime;
    guarded.xGetLastError = guardedGetLastError;
    // With null here SQLite falls back to xCurrentTime, which is forwarded above.
    guarded.xCurrentTimeInt64 = base->iVersion >= 2 && base->xCurrentTimeInt64 ? guardedCurrentTimeInt64 : nullptr;
    // The 0 registers it as non-default: only connections that ask for it by name go through these
    // checks.
    return sqlite3_vfs_register(&guarded, 0) == SQLITE_OK;
}

} // namespace

const char* PrefVfs::Name() {
    // The static runs registration once, even with several threads arriving together. A failure is
    // remembered too, so later calls return null without trying again.
    static const bool registered = registerGuarded();
    return registered ? guarded.zName : nullptr;
}

std::string PrefVfs::TakeRefusal() {
    std::string taken = std::move(refusal);
    // A moved-from string has an unspecified value, so it is cleared to keep an old refusal from
    // being reported twice.
    refusal.clear();
    return taken;
}

} // namespace zt
