#pragma once
#include <filesystem>
#include <fstream>
#include <string>

namespace zt::test {

// A fresh folder under the system's temp folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // Writes a file below the folder, making its parent folders.
    void write(const std::string& relative, const std::string& text) const;

private:
    std::string path_;
};

} // namespace zt::test
