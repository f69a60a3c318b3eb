#pragma once
#include <cstddef>
#include <string>

namespace zt {

// A whole file read or written at once through the C library's files: the game's data, its
// font and its screenshots. (No C++ streams: they bring the whole of the locale machinery
// into the web page for what these few calls do.)
struct FileBytes {
    enum class Outcome {
        Read,
        NotOpened, // missing, not permitted
        Failed,    // opened, but the read broke off (a folder, an I/O error)
    };

    static FileBytes read(const std::string& path);
    // Replaces the file's contents; false when it cannot be opened or written whole (and
    // then the file cut short is removed).
    static bool write(const std::string& path, const void* data, std::size_t size);

    bool ok() const { return outcome == Outcome::Read; }

    Outcome outcome = Outcome::NotOpened;
    std::string bytes;
};

} // namespace zt
