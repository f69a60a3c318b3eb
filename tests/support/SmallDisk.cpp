/*
 * Gives tests a folder that runs out of room. The constructor tries the mount, and its outcome
 * steers the rest: a Limit does nothing on a real mount, and run() takes its Limit inside the
 * forked child, so the parent's own limits and signal handling stay as they were.
 */
#include "support/SmallDisk.h"

#include <array>
#include <csignal>
#include <filesystem>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zt::test {

SmallDisk::SmallDisk(std::size_t bytes) : path_(base_.path() + "/disk"), bytes_(bytes) {
    std::filesystem::create_directory(path_);
    if (::geteuid() == 0) {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
}

SmallDisk::~SmallDisk() {
    // A lazy detach works even while a file on the disk is open. It has to come before base_
    // removes the folder, which happens after this body.
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
}

std::string SmallDisk::describe() const {
    const std::string kb = std::to_string(bytes_ / 1024) + " KB";
    return mounted_ ? "a " + kb + " tmpfs" : "a file size limit of " + kb;
}

SmallDisk::Limit::Limit(const SmallDisk& disk) {
    if (disk.mounted()) return;
    held_ = true;
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit low = old_;
    // Only the soft limit goes down, so the destructor can raise it again without privilege.
    low.rlim_cur = disk.bytes();
    ::setrlimit(RLIMIT_FSIZE, &low);
}

SmallDisk::Limit::~Limit() {
    if (!held_) return;
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldSignal_);
}

SmallDisk::Run SmallDisk::run(const std::string& command) const {
    Run result;
    int fds[2];
    if (::pipe(fds) != 0) return result;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
        // Ignored signals and limits pass to the programs the shell starts.
        const Limit limit(*this);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::array<char, 4096> buf{};
    ssize_t n = 0;
    // The pipe is drained before waitpid, as a child with much output would otherwise block on a
    // full pipe.
    while ((n = ::read(fds[0], buf.data(), buf.size())) > 0)
        result.output.append(buf.data(), static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    // The raw wait status is kept: exit code 3 arrives as 768 until WEXITSTATUS is applied.
    if (child > 0 && ::waitpid(child, &status, 0) == child) result.status = status;
    return result;
}

} // namespace zt::test
