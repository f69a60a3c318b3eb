/*
 * Carries out the path-level work around a SQLite save file: looking at it, setting it aside,
 * replacing it and syncing it. No state is kept between calls, so later calls learn what happened
 * from the folder: the pid of a temporary file and the stamp and number of a set-aside one are
 * written into names here and parsed back out of them. A replacement runs from TemporaryFor() and
 * CreateNew(), through the caller's own writing, to SyncFile(), SwapInto() and SyncFolderOf().
 * Whatever stands at a name is judged with lstat(), so a symbolic link is seen as a link and not
 * as its target.
 */
#include "platform/store/PrefFolder.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zt {

namespace {

// SQLite's companions of a database file, which belong with it wherever it goes.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
// TemporaryFor() writes this mark and temporaryPid() looks for it, so files left under an older
// mark would no longer be found for removal.
constexpr const char* kTemporaryMark = ".new-";
constexpr std::size_t kStampSize = 16; // 20240131T235959Z

// Reads errno at the moment of the call, so it has to come before anything else that may set
// errno, close() included.
std::string errorText() { return std::strerror(errno); }

// The folder part for opendir() and for syncing: "." for a bare name and "/" for "/x", where
// cutting at the slash would leave an empty string.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string utc(std::time_t when, const char* format) {
    std::tm t{};
    ::gmtime_r(&when, &t);
    char text[40];
    std::strftime(text, sizeof text, format, &t);
    return text;
}

// The mark is both written into new names and searched for in old ones, so changing it hides files
// already set aside from the numbering and the pruning.
const char* asideMark(PrefFolder::Aside why) {
    return why == PrefFolder::Aside::Damaged ? ".damaged-" : ".secret-";
}

bool endsWith(const std::string& text, const std::string& tail) {
    // The size test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool isCompanionName(const std::string& name) {
    return std::any_of(std::begin(kCompanions), std::end(kCompanions),
                       [&](const char* c) { return endsWith(name, c); });
}

// What a non-regular file is, to follow its name in a sentence.
std::string describeKind(const std::string& path, const struct stat& st) {
    if (S_ISLNK(st.st_mode)) {
        char target[1024];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
        // readlink() writes no terminating zero, so the string is built from the returned length;
        // a target over 1023 bytes is cut short.
        const std::string to = n >= 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string("?");
        return "is a symbolic link (to " + to + "), which the store does not follow";
    }
    if (S_ISDIR(st.st_mode)) return "is a folder, not a file; the store leaves it where it is";
    if (S_ISFIFO(st.st_mode)) return "is a named pipe (FIFO), not a file; the store leaves it where it is";
    if (S_ISSOCK(st.st_mode)) return "is a socket, not a file; the store leaves it where it is";
    return "is a device, not a file; the store leaves it where it is";
}

// Syncs a file or, with O_DIRECTORY in `flags`, a folder, for which the regular-file test is
// skipped. O_NONBLOCK keeps the open from waiting for a writer when a named pipe stands at the
// path.
Status syncPath(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Status::Error(errorText());
    struct stat st {};
    if (::fstat(fd, &st) != 0 || ((flags & O_DIRECTORY) == 0 && !S_ISREG(st.st_mode))) {
        ::close(fd);
        return Status::Error("it is not a regular file");
    }
    const bool synced = ::fsync(fd) == 0;
    // Kept before close(), which may overwrite errno.
    const int e = errno;
    ::close(fd);
    if (!synced) return Status::Error(std::strerror(e));
    return Status::Ok();
}

// The pid in a temporary file's name, when `name` is one of `base`'s; 0 otherwise. The name
// is base.new-PID or base.new-PID-RANDOM, perhaps with a companion's ending.
pid_t temporaryPid(const std::string& name, const std::string& base) {
    const std::string prefix = base + kTemporaryMark;
    if (name.compare(0, prefix.size(), prefix) != 0) return 0;
    std::string tail = name.substr(prefix.size());
    for (const char* companion : kCompanions) {
        const std::string c = companion;
        // A companion's ending goes first because it starts with a dash itself. For base "save",
        // "save.new-812-0a1b-wal" leaves "812-0a1b", which then splits into the pid 812 and the
        // random part "0a1b"; "save.new-812-wal" leaves just "812".
        if (tail.size() > c.size() && endsWith(tail, c)) tail.resize(tail.size() - c.size());
    }
    if (const auto dash = tail.find('-'); dash != std::string::npos) {
        const std::string random = tail.substr(dash + 1);
        // Only the lower-case hex digits that TemporaryFor() writes are taken, so a name that
        // merely looks similar gives 0 and is not removed.
        if (random.empty() || random.find_first_not_of("0123456789abcdef") != std::string::npos) return 0;
        tail.resize(dash);
    }
    // Nine digits at most, so the largest value is 999999999 and a 32-bit pid cannot overflow.
    if (tail.empty() || tail.size() > 9) return 0;
    pid_t pid = 0;
    for (const char ch : tail) {
        if (ch < '0' || ch > '9') return 0;
        pid = pid * 10 + (ch - '0');
    }
    return pid;
}

// The stamp and number of a set-aside name's tail ("20240131T235959Z" or "...Z-3"), for
// putting them in order; false when the tail is not one.
bool asideOrder(const std::string& tail, std::pair<std::string, long>& order) {
    if (tail.size() < kStampSize) return false;
    order.first = tail.substr(0, kStampSize);
    // A name without a number counts as the first of its second, which is why SetAside() goes on
    // from there with "-2".
    order.second = 1;
    if (tail.size() == kStampSize) return true;
    // Room for a dash and up to six digits: "20240131T235959Z-3" has 18 characters and gives the
    // number 3. A dash with no digits after it is turned down by the last return.
    if (tail[kStampSize] != '-' || tail.size() > kStampSize + 7) return false;
    long n = 0;
    for (std::size_t i = kStampSize + 1; i < tail.size(); ++i) {
        if (tail[i] < '0' || tail[i] > '9') return false;
        n = n * 10 + (tail[i] - '0');
    }
    order.second = n;
    return tail.size() > kStampSize + 1;
}

} // namespace

std::string PrefFolder::Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool PrefFolder::Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

long long PrefFolder::SizeOf(const std::string& path) {
    struct stat st {};
    // An empty file gives 0, so callers can test for -1 to tell it from no regular file at all.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<long long>(st.st_size);
}

Status PrefFolder::Make(const std::string& folder) {
    // Starts at 1 to pass over a leading slash: "/a/b" makes "/a" and then "/a/b".
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        // mkdir() takes the umask's bits away from the mode, so chmod() sets it again, but only on
        // folders made here; one that already existed keeps its mode.
        if (::mkdir(part.c_str(), 0700) == 0) {
            ::chmod(part.c_str(), 0700);
        } else if (errno != EEXIST) {
            return Status::Error(errorText());
        }
    }
    // EEXIST above also comes from a file of that name, so the result is looked at once more.
    // stat() is used here, so the save folder itself may be reached through a symbolic link.
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return Status::Error(errorText());
    if (!S_ISDIR(st.st_mode)) return Status::Error("not a folder");
    return Status::Ok();
}

Status PrefFolder::CheckPlain(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return Status::Ok();
        return Status::Error("could not be looked at (" + errorText() + ")");
    }
    if (S_ISREG(st.st_mode)) return Status::Ok();
    return Status::Error(describeKind(path, st));
}

Status PrefFolder::CheckPlainWithCompanions(const std::string& path) {
    if (Status plain = CheckPlain(path); !plain.ok()) return Status::Error(path + " " + plain.message());
    for (const char* companion : kCompanions) {
        const std::string name = path + companion;
        if (Status plain = CheckPlain(name); !plain.ok()) return Status::Error(name + " " + plain.message());
    }
    return Status::Ok();
}

std::string PrefFolder::UtcStamp() { return utc(std::time(nullptr), "%Y%m%dT%H%M%SZ"); }

std::string PrefFolder::ChangedAt(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {};
    return utc(st.st_mtime, "%Y-%m-%d %H:%M:%S UTC");
}

Result<std::string> PrefFolder::SetAside(const std::string& path, const std::string& stamp, Aside why,
                                         const Step& step) {
    // The file and its companions are checked before the first rename, so an odd one among them is
    // reported with nothing moved yet.
    if (Status plain = CheckPlain(path); !plain.ok()) return Status::Error("it " + plain.message());
    for (const char* companion : kCompanions) {
        if (Status plain = CheckPlain(path + companion); !plain.ok()) {
            return Status::Error(std::string("its ") + companion + " file " + plain.message());
        }
    }
    const std::string base = path + asideMark(why) + stamp;
    // Numbered past every file set aside in the same second, so that the names keep the order
    // in which the files were set aside even when older ones have been removed.
    long n = 1;
    for (const std::string& name : SetAsideNames(path, why)) {
        std::pair<std::string, long> order;
        const std::size_t tail = name.rfind(asideMark(why)) + std::strlen(asideMark(why));
        if (asideOrder(name.substr(tail), order) && order.first == stamp) {
            // With "...Z" and "...Z-3" already there, n becomes 4; the free number 2 is not used,
            // as it would sort before 3.
            n = std::max(n, order.second + 1);
        }
    }
    std::string target = n == 1 ? base : base + "-" + std::to_string(n);
    // A companion left at the new name counts as taken too, because SQLite would pair it with the
    // file moved there.
    while (Exists(target) || Exists(target + "-wal") || Exists(target + "-shm") || Exists(target + "-journal"))
        target = base + "-" + std::to_string(++n);
    for (const char* companion : kCompanions) {
        const std::string from = path + companion;
        if (Exists(from) && ::rename(from.c_str(), (target + companion).c_str()) != 0) {
            return Status::Error(std::string("its ") + companion + " file: " + errorText());
        }
    }
    if (step) step("set-aside.companions");
    if (::rename(path.c_str(), target.c_str()) != 0) return Status::Error(errorText());
    return target;
}

std::vector<std::string> PrefFolder::SetAsideNames(const std::string& path, Aside why) {
    const std::string folder = folderOf(path);
    const std::string prefix = nameOf(path) + asideMark(why);
    std::vector<std::pair<std::pair<std::string, long>, std::string>> found;
    DIR* dir = ::opendir(folder.c_str());
    // A folder that cannot be read gives the same empty list as one with nothing set aside, so
    // SetAside() still tests its target's name with Exists().
    if (!dir) return {};
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0 || isCompanionName(name)) continue;
        std::pair<std::string, long> order;
        if (asideOrder(name.substr(prefix.size()), order)) found.emplace_back(order, Join(folder, name));
    }
    ::closedir(dir);
    // Orders by stamp, whose fixed-width digits sort as text in time order, and then by number as
    // a number, so "-10" follows "-9".
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    names.reserve(found.size());
    for (auto& entry : found)
        names.push_back(std::move(entry.second));
    return names;
}

std::vector<std::string> PrefFolder::PruneDamaged(const std::string& path, std::size_t keep) {
    std::vector<std::string> names = SetAsideNames(path, Aside::Damaged);
    std::vector<std::string> removed;
    // Written as a sum because names.size() - keep would wrap when fewer than `keep` exist. With
    // seven names and keep 5, indexes 0 and 1 go, the two oldest.
    for (std::size_t i = 0; i + keep < names.size(); ++i) {
        Remove(names[i]);
        // Remove() reports no failure, so a name is listed only once it is really gone.
        if (!Exists(names[i])) removed.push_back(names[i]);
    }
    return removed;
}

// Companions go before the file, so a process killed midway leaves no log without its file.
// SizeOf() serves as the test for a regular file.
void PrefFolder::Remove(const std::string& path) {
    for (const char* companion : kCompanions) {
        if (SizeOf(path + companion) >= 0) ::unlink((path + companion).c_str());
    }
    if (SizeOf(path) >= 0) ::unlink(path.c_str());
}

Status PrefFolder::RemoveCompanions(const std::string& path) {
    for (const char* companion : kCompanions) {
        const std::string name = path + companion;
        if (Status plain = CheckPlain(name); !plain.ok()) return Status::Error(name + " " + plain.message());
        // CheckPlain() also accepts a missing name, so ENOENT here is the ordinary case and not an
        // error.
        if (::unlink(name.c_str()) != 0 && errno != ENOENT) return Status::Error(name + ": " + errorText());
    }
    return Status::Ok();
}

std::string PrefFolder::TemporaryFor(const std::string& path) {
    static const char* const hex = "0123456789abcdef";
    unsigned char random[8];
    randombytes_buf(random, sizeof random);
    // The form has to stay one that temporaryPid() can parse: the pid in decimal, a dash, then 16
    // lower-case hex digits from the 8 random bytes.
    std::string name = path + kTemporaryMark + std::to_string(::getpid()) + "-";
    for (const unsigned char b : random) {
        name += hex[b >> 4];
        name += hex[b & 0xf];
    }
    return name;
}

Status PrefFolder::CreateNew(const std::string& path) {
    // O_EXCL makes the open fail when anything has the name already, so an existing file is
    // neither opened nor emptied.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return Status::Error(errorText());
    ::close(fd);
    return Status::Ok();
}

bool PrefFolder::IsOwnFile(const std::string& path) {
    struct stat st {};
    // A link count above 1 means the same contents are reachable under another name, which writing
    // in place would change as well.
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == ::geteuid();
}

void PrefFolder::RemoveDeadTemporaries(const std::string& path) {
    const std::string folder = folderOf(path);
    const std::string base = nameOf(path);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    // Collected first: removing entries while reading the folder may skip some.
    std::vector<std::string> dead;
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t pid = temporaryPid(entry->d_name, base);
        // Besides names that are not temporaries, 0 must not reach kill(), where it stands for the
        // caller's whole process group. This process's own files may still be in use.
        if (pid <= 0 || pid == ::getpid()) continue;
        // Signal 0 delivers nothing and only tests whether the pid exists. EPERM means a live
        // process of another user, so only ESRCH counts as dead; a pid since taken by another
        // process keeps the file for now.
        if (::kill(pid, 0) != 0 && errno == ESRCH) dead.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    // unlink() removes a symbolic link itself, never its target; a folder stays.
    for (const std::string& name : dead)
        ::unlink(Join(folder, name).c_str());
}

Status PrefFolder::SwapInto(const std::string& from, const std::string& to, bool& swapped) {
    // Cleared first, so that an earlier value in the caller's variable is not taken for an
    // exchange. When it ends up true, the old file is at `from` and is left to the caller.
    swapped = false;
#if defined(__linux__) && defined(RENAME_EXCHANGE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) {
        swapped = true;
        return Status::Ok();
    }
    // ENOENT: nothing at `to` yet; EINVAL or ENOSYS: a file system or kernel without it.
#endif
    // Reached after any failure of the exchange, so the error reported is that of the plain
    // rename. After success here nothing is left at `from`.
    if (::rename(from.c_str(), to.c_str()) != 0) return Status::Error(errorText());
    return Status::Ok();
}

// fsync() works on the file and not on one descriptor's writes, so opening it read-only is enough
// to flush what was written through another.
Status PrefFolder::SyncFile(const std::string& path) { return syncPath(path, O_RDONLY | O_NOFOLLOW); }

Status PrefFolder::SyncFolderOf(const std::string& path) { return syncPath(folderOf(path), O_RDONLY | O_DIRECTORY); }

} // namespace zt
