#pragma once
#include <cstddef>
#include <string>
#include <sys/resource.h>

#include "support/TempDir.h"

namespace zt::test {

// A folder on a disk of `bytes`, for saves on a nearly full phone: a tmpfs of that size
// mounted for the test when the tests run as root (and may mount), else a plain folder where
// every file is held to `bytes` by the file size limit (RLIMIT_FSIZE, with SIGXFSZ ignored so
// that a write past it fails as on a full disk) while a Limit is held.
class SmallDisk {
public:
    explicit SmallDisk(std::size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    const std::string& path() const { return path_; }
    // A real disk of that size; false: the file size limit stands in for it.
    bool mounted() const { return mounted_; }
    std::size_t bytes() const { return bytes_; }
    // "a 200 KB tmpfs" or "a file size limit of 200 KB", for messages.
    std::string describe() const;

    // Holds the file size limit in this process for its life (nothing when mounted).
    class Limit {
    public:
        explicit Limit(const SmallDisk& disk);
        ~Limit();
        Limit(const Limit&) = delete;
        Limit& operator=(const Limit&) = delete;

    private:
        bool held_ = false;
        rlimit old_{};
        void (*oldSignal_)(int) = nullptr;
    };

    // Runs `command` with /bin/sh under the disk's limit; its output (stdout and stderr) and
    // exit status.
    struct Run {
        int status = -1;
        std::string output;
    };
    Run run(const std::string& command) const;

private:
    TempDir base_;
    std::string path_;
    std::size_t bytes_;
    bool mounted_ = false;
};

} // namespace zt::test
