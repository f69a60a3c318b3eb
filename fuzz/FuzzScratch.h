#pragma once
#include <string>

namespace zt::fuzz {

// A folder of the fuzz target's own for the files each input becomes: below
// $ZEDTOWN_FUZZ_SCRATCH when set, else /dev/shm (memory, so a run stays fast) or the temp
// folder. Named after the target and the process, so parallel jobs never share one; removed
// with the object.
class FuzzScratch {
public:
    explicit FuzzScratch(const std::string& target);
    ~FuzzScratch();
    FuzzScratch(const FuzzScratch&) = delete;
    FuzzScratch& operator=(const FuzzScratch&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& relative) const { return path_ + "/" + relative; }
    // Writes `bytes` to the file below the folder, making its parent folders.
    void write(const std::string& relative, const std::string& bytes) const;
    // Removes everything below the folder, keeping the folder itself.
    void clear() const;

private:
    std::string path_;
};

} // namespace zt::fuzz
