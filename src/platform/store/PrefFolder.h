#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace zt {

// The file operations of a save folder that must not lose or replace anything on the way.
// Nothing here follows a symbolic link in the folder or opens anything but a regular file.
class PrefFolder {
public:
    // Why a file is set aside, which is in its new name.
    enum class Aside {
        Damaged,     // NAME.damaged-STAMP: failed its checks; the newest five are kept
        OtherSecret, // NAME.secret-STAMP: sound, but enciphered with another secret; never removed
    };
    // Hears "set-aside.companions" once the companions of a file set aside are moved and before
    // the file itself is, for tests that stop the process there.
    using Step = std::function<void(const char* step)>;

    static std::string Join(const std::string& folder, const std::string& name);
    // Anything at `path`, a symbolic link included.
    static bool Exists(const std::string& path);
    // The size of a regular file at `path`; -1 when there is none (or something else is there).
    static long long SizeOf(const std::string& path);
    // Like mkdir -p, but every folder made is the owner's alone whatever the umask.
    static Status Make(const std::string& folder);

    // Ok when nothing is at `path` or a regular file is. Otherwise what stands there, to follow
    // the name in a sentence ("is a named pipe (FIFO), not a file"); a symbolic link is told
    // with its target and never followed. Looks without opening, so it never blocks.
    static Status CheckPlain(const std::string& path);
    // CheckPlain() of `path` and of SQLite's companions beside it; the message names the file.
    static Status CheckPlainWithCompanions(const std::string& path);

    // Now in UTC, as 20240131T235959Z.
    static std::string UtcStamp();
    // A file's last change in UTC, as 2024-01-31 23:59:59 UTC; empty when it cannot be looked at.
    static std::string ChangedAt(const std::string& path);

    // Renames SQLite's companions beside `path` (-wal, -shm, -journal) and then `path` to
    // `path.damaged-STAMP` (or `.secret-STAMP`), or a numbered variant of that name when it is
    // taken: nothing is ever replaced. The companions go first, so that a process killed on the
    // way never leaves a log at `path` without the file it belongs to. Only regular files are
    // moved. The new name, or why it could not be moved.
    static Result<std::string> SetAside(const std::string& path, const std::string& stamp, Aside why,
                                        const Step& step = {});
    // The files `path` was set aside to for `why` (without companions), oldest first.
    static std::vector<std::string> SetAsideNames(const std::string& path, Aside why);
    // Removes all but the newest `keep` damaged set-aside files of `path`, with their
    // companions; the full names removed, oldest first.
    static std::vector<std::string> PruneDamaged(const std::string& path, std::size_t keep);
    // Removes `path` and its companions (regular files only).
    static void Remove(const std::string& path);
    // Removes SQLite companions standing at `path` without their file: a log left by a process
    // killed while `path` was open must never be replayed into another file put there.
    static Status RemoveCompanions(const std::string& path);

    // A new name a process writes a file under before renaming it into place as `path`: its
    // pid and random characters, so no two processes (and nobody else) can know it in advance.
    static std::string TemporaryFor(const std::string& path);
    // Makes an empty file at `path` (mode 0600) that was not there before: never one through
    // a symbolic link, never one that someone else put there.
    static Status CreateNew(const std::string& path);
    // True when `path` is a regular file with no other name: one that may be written over in
    // place without writing into any file but itself.
    static bool IsOwnFile(const std::string& path);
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
