/*
 * Makes a folder per object, fills it on request and deletes it with the object.
 */
#include "support/TempDir.h"

#include <atomic>
#include <unistd.h>

namespace zt::test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    const auto base = std::filesystem::temp_directory_path();
    // The process id keeps parallel test programs apart, the counter the objects within one.
    path_ = (base / ("zedtown-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++))).string();
    // A reused process id could meet a folder left by an earlier run.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code given, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path p = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << text;
}

} // namespace zt::test
