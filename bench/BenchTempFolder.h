#pragma once
// A fresh folder for a benchmark's save store, removed at the end.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace zt::bench {

class TempFolder {
public:
    TempFolder() : path_((std::filesystem::temp_directory_path() / "zedtown-bench-XXXXXX").string()) {
        if (!::mkdtemp(path_.data())) path_.clear();
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // Empty when no folder could be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace zt::bench
