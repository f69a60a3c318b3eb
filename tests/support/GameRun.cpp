/*
 * Runs the executable through a shell pipe and gathers its output and exit status.
 */
#include "support/GameRun.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace zt::test {

GameRun runGame(const std::string& args, const std::string& env, Streams streams) {
    // The order of redirections counts: stderr is pointed at the pipe first, then stdout alone is
    // sent to /dev/null.
    const std::string cmd = env + " " + ZEDTOWN_EXE + " " + args +
                            (streams == Streams::Stderr ? " 2>&1 >/dev/null" : " 2>&1");
    GameRun r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), p)) r.err += buf.data();
    const int raw = ::pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

} // namespace zt::test
