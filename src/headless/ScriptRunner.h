#pragma once
#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "headless/Script.h"

namespace zt {

class GameRuntime;

// Plays a scripted session against a running game, acting only through the paths a player
// or the runtime uses. Exit codes: 0 every expectation held, 1 one failed (its line is
// printed as FILE:LINE: expected ..., got ...), 2 a line could not be carried out.
class ScriptRunner {
public:
    // Draws the current frame and writes it to a PNG file: what `screenshot FILE` does.
    using Screenshot = std::function<Status(const std::string& path)>;

    ScriptRunner(GameRuntime& game, std::ostream& err) : game_(game), err_(err) {}
    // Without one (no window), a session with a `screenshot` line stops before anything
    // runs, with status 2.
    void setScreenshot(Screenshot screenshot) { screenshot_ = std::move(screenshot); }
    int run(const Script& script);

    static constexpr float kFrame = 1.0f / 60.0f;

private:
    enum class Outcome { Ok, Failed, Malformed };
    Outcome step(const Script& script, const ScriptLine& line);
    Outcome expect(const Script& script, const ScriptLine& line);
    Outcome fail(const Script& script, const ScriptLine& line, const std::string& expected, const std::string& got);
    Outcome malformed(const Script& script, const ScriptLine& line, const std::string& why);
    void waitSeconds(double seconds);

    GameRuntime& game_;
    std::ostream& err_;
    Screenshot screenshot_;
};

} // namespace zt
