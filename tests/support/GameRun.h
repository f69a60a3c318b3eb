#pragma once
#include <string>

namespace zt::test {

// One run of the shipped executable: its exit status and what it wrote to stderr.
struct GameRun {
    int status = -1;
    std::string err;
};

// Runs the executable with the given arguments (already shell-quoted by the caller: test
// paths only) under the environment settings in `env` ("NAME=value ...").
GameRun runGame(const std::string& args, const std::string& env = "ZEDTOWN_STORE_KEY=script-test-key");

} // namespace zt::test
