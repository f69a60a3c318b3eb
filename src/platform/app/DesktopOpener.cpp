#include "platform/app/DesktopOpener.h"

#include <utility>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// In a browser the page opens the address in a new tab. The address reaches the script as
// data, never as script text. Only web addresses and app-store ones (market:, which a
// phone's browser hands to its store) are opened: never script or local files. Browsers
// allow a new tab only shortly after a tap or a click, which is when the game's buttons
// ask for one.
EM_JS(int, zt_open_in_new_tab, (const char* address), {
    var url;
    try {
        url = new URL(UTF8ToString(address));
    } catch (e) {
        return 0;
    }
    if (["https:", "http:", "market:"].indexOf(url.protocol) < 0) return 0;
    var tab = window.open(url.href, "_blank");
    if (!tab) return 0;
    tab.opener = null;
    return 1;
});
#else
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace zt {

DesktopOpener::DesktopOpener(std::string program) : program_(std::move(program)) {}

DesktopOpener::~DesktopOpener() { reap(false); }

#if defined(__EMSCRIPTEN__)

// A browser page starts no programs: it opens a tab.
bool DesktopOpener::open(const std::string& address) { return zt_open_in_new_tab(address.c_str()) != 0; }
void DesktopOpener::reap(bool) {}
std::optional<std::string> DesktopOpener::find(const std::string&) { return std::nullopt; }

#else

namespace {

bool isExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

} // namespace

std::optional<std::string> DesktopOpener::find(const std::string& program) {
    if (program.empty()) return std::nullopt;
    if (program.find('/') != std::string::npos) {
        return isExecutableFile(program) ? std::optional<std::string>(program) : std::nullopt;
    }
    const char* env = std::getenv("PATH");
    const std::string path = env ? env : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        const std::string dir = path.substr(start, end - start);
        if (!dir.empty() && dir[0] == '/') {
            const std::string candidate = dir + (dir.back() == '/' ? "" : "/") + program;
            if (isExecutableFile(candidate)) return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

bool DesktopOpener::open(const std::string& address) {
    const std::optional<std::string> path = find(program_);
    if (!path) return false;

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    std::string arg0 = program_;
    std::string arg1 = address;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    const int err = posix_spawn(&pid, path->c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) return false;
    children_.push_back(static_cast<int>(pid));
    return true;
}

void DesktopOpener::reap(bool wait) {
    for (auto it = children_.begin(); it != children_.end();) {
        int status = 0;
        pid_t r = 0;
        do {
            r = ::waitpid(static_cast<pid_t>(*it), &status, wait ? 0 : WNOHANG);
        } while (r < 0 && errno == EINTR);
        // Ended (r == pid), or not our child any more (r < 0): either way it is done.
        if (r != 0) {
            it = children_.erase(it);
        } else {
            ++it;
        }
    }
}

#endif

} // namespace zt
