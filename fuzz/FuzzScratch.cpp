/*
 * Gives a fuzz target a disk folder: the constructor picks a root and starts empty, write() fills
 * it, and the destructor deletes it.
 */
#include "FuzzScratch.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace zt::fuzz {

namespace {
std::filesystem::path scratchRoot() {
    if (const char* root = std::getenv("ZEDTOWN_FUZZ_SCRATCH"); root && *root) return root;
    std::error_code ec;
    // The folder can exist yet refuse writes, so access() decides too.
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}
} // namespace

FuzzScratch::FuzzScratch(const std::string& target) {
    const std::filesystem::path p = scratchRoot() / ("zedtown-fuzz-" + target + "-" + std::to_string(::getpid()));
    // An aborted process skips its destructor, so a reused pid could find old files here.
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    path_ = p.string();
}

FuzzScratch::~FuzzScratch() {
    std::error_code ec;
    // With ec a failed removal is ignored; an exception leaving a destructor would terminate the
    // process.
    std::filesystem::remove_all(path_, ec);
}

void FuzzScratch::write(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path p = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Going on would test a missing or partial file instead of the input.
    if (!out) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", p.c_str());
        std::abort();
    }
}

void FuzzScratch::clear() const {
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        std::filesystem::remove_all(entry.path());
}

} // namespace zt::fuzz
