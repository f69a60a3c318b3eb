#pragma once
#include <string>

namespace zt::test {

// One run of the shipped executable: its exit status and what it wrote to stderr (with
// its stdout, in the order written, when the run keeps both).
struct GameRun {
    int status = -1;
    std::string err;
};

// Which of the executable's streams a run keeps; stdout is dropped unless asked for.
enum class Streams { Stderr, StdoutAndStderr };

// Runs the executable with the given arguments (already shell-quoted by the caller: test
// paths only) under the environment settings in `env` ("NAME=value ...").
GameRun runGame(const std::string& args, const std::string& env = "ZEDTOWN_STORE_KEY=script-test-key",
                Streams streams = Streams::Stderr);

} // namespace zt::test
