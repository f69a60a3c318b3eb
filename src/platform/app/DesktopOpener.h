#pragma once
#include <optional>
#include <string>
#include <vector>

namespace zt {

// Starts the desktop's opener program (xdg-open) on an address, as a child process with
// an argument vector: no shell ever sees the address, so spaces, quotes and `;` in it are
// plain characters of one argument. The opener's standard input and output are
// /dev/null; its errors go to ours. Finished openers are collected by reap().
class DesktopOpener {
public:
    explicit DesktopOpener(std::string program);
    ~DesktopOpener();
    DesktopOpener(const DesktopOpener&) = delete;
    DesktopOpener& operator=(const DesktopOpener&) = delete;

    // False, starting nothing, when the program is not an executable file in one of the
    // absolute folders of PATH, or could not be started.
    bool open(const std::string& address);
    // Collects openers that have ended; with `wait`, waits until every one has.
    void reap(bool wait);
    std::size_t running() const { return children_.size(); }

    // The program's absolute path: itself when it holds a '/', else the first executable
    // file of that name in the absolute folders of PATH (empty and relative entries are
    // skipped, so nothing is ever run from the current folder).
    static std::optional<std::string> find(const std::string& program);

private:
    std::string program_;
    std::vector<int> children_;
};

} // namespace zt
