#pragma once
#include <string>

#include "platform/core/Result.h"

namespace zt {

// The file operations of a save folder that must not lose or replace anything on the way.
class PrefFolder {
public:
    static std::string Join(const std::string& folder, const std::string& name);
    static bool Exists(const std::string& path);
    // -1 when the file cannot be looked at.
    static long long SizeOf(const std::string& path);
    // Like mkdir -p, but every folder made is the owner's alone whatever the umask.
    static Status Make(const std::string& folder);

    // Now in UTC, as 20240131T235959Z.
    static std::string UtcStamp();
    // A file's last change in UTC, as 2024-01-31 23:59:59 UTC; empty when it cannot be looked at.
    static std::string ChangedAt(const std::string& path);

    // Renames `path` and SQLite's companions beside it (-wal, -shm, -journal) to
    // `path.damaged-STAMP`, or a numbered variant of that name when it is taken: nothing is ever
    // replaced. The new name, or why it could not be moved.
    static Result<std::string> SetAside(const std::string& path, const std::string& stamp);

    // The name a process writes a file under before renaming it into place as `path`: its pid in
    // the name, so two processes never write into one temporary file.
    static std::string TemporaryFor(const std::string& path);
    // Removes the temporary files of `path` (see TemporaryFor) left behind by processes that
    // died while writing them. A live process's file is left alone.
    static void RemoveDeadTemporaries(const std::string& path);

    // Puts `from` in place of `to` in one step, as rename() does. Where the system can, the file
    // that was at `to` is then at `from` instead of being removed, and `swapped` is set: freeing
    // a file's blocks costs more than rewriting them on many file systems.
    static Status SwapInto(const std::string& from, const std::string& to, bool& swapped);

    static Status SyncFile(const std::string& path);
    // Makes renames and new names in the file's folder durable.
    static Status SyncFolderOf(const std::string& path);
};

} // namespace zt
