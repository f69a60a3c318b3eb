#include "platform/store/PrefFolder.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zt {

namespace {

// SQLite's companions of a database file, which belong with it wherever it goes.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
constexpr const char* kTemporaryMark = ".new-";

std::string errorText() { return std::strerror(errno); }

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

Status syncPath(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return Status::Error(errorText());
    const bool synced = ::fsync(fd) == 0;
    const int e = errno;
    ::close(fd);
    if (!synced) return Status::Error(std::strerror(e));
    return Status::Ok();
}

// The pid in a temporary file's name, when `name` is one of `base`'s; 0 otherwise.
pid_t temporaryPid(const std::string& name, const std::string& base) {
    const std::string prefix = base + kTemporaryMark;
    if (name.compare(0, prefix.size(), prefix) != 0) return 0;
    std::string tail = name.substr(prefix.size());
    for (const char* companion : kCompanions) {
        const std::string c = companion;
        if (tail.size() > c.size() && tail.compare(tail.size() - c.size(), c.size(), c) == 0) {
            tail.resize(tail.size() - c.size());
        }
    }
    if (tail.empty() || tail.size() > 9) return 0;
    pid_t pid = 0;
    for (const char ch : tail) {
        if (ch < '0' || ch > '9') return 0;
        pid = pid * 10 + (ch - '0');
    }
    return pid;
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
    if (::stat(path.c_str(), &st) != 0) return -1;
    return static_cast<long long>(st.st_size);
}

Status PrefFolder::Make(const std::string& folder) {
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) == 0) {
            ::chmod(part.c_str(), 0700);
        } else if (errno != EEXIST) {
            return Status::Error(errorText());
        }
    }
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return Status::Error(errorText());
    if (!S_ISDIR(st.st_mode)) return Status::Error("not a folder");
    return Status::Ok();
}

std::string PrefFolder::UtcStamp() { return utc(std::time(nullptr), "%Y%m%dT%H%M%SZ"); }

std::string PrefFolder::ChangedAt(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return utc(st.st_mtime, "%Y-%m-%d %H:%M:%S UTC");
}

Result<std::string> PrefFolder::SetAside(const std::string& path, const std::string& stamp) {
    const std::string base = path + ".damaged-" + stamp;
    std::string target = base;
    for (int n = 2; Exists(target) || Exists(target + "-wal") || Exists(target + "-shm") || Exists(target + "-journal");
         ++n) {
        target = base + "-" + std::to_string(n);
    }
    if (::rename(path.c_str(), target.c_str()) != 0) return Status::Error(errorText());
    for (const char* companion : kCompanions) {
        const std::string from = path + companion;
        if (Exists(from) && ::rename(from.c_str(), (target + companion).c_str()) != 0) {
            return Status::Error(std::string("its ") + companion + " file: " + errorText());
        }
    }
    return target;
}

std::string PrefFolder::TemporaryFor(const std::string& path) {
    return path + kTemporaryMark + std::to_string(::getpid());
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
        if (pid <= 0 || pid == ::getpid()) continue;
        if (::kill(pid, 0) != 0 && errno == ESRCH) dead.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    for (const std::string& name : dead)
        ::unlink(Join(folder, name).c_str());
}

Status PrefFolder::SwapInto(const std::string& from, const std::string& to, bool& swapped) {
    swapped = false;
#if defined(__linux__) && defined(RENAME_EXCHANGE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) {
        swapped = true;
        return Status::Ok();
    }
    // ENOENT: nothing at `to` yet; EINVAL or ENOSYS: a file system or kernel without it.
#endif
    if (::rename(from.c_str(), to.c_str()) != 0) return Status::Error(errorText());
    return Status::Ok();
}

Status PrefFolder::SyncFile(const std::string& path) { return syncPath(path, O_RDONLY); }

Status PrefFolder::SyncFolderOf(const std::string& path) { return syncPath(folderOf(path), O_RDONLY | O_DIRECTORY); }

} // namespace zt
