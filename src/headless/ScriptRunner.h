#pragma once
#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "headless/Script.h"
#include "headless/ScriptVerb.h"

namespace zt {

class GameRuntime;

// Plays a scripted session against a running game, acting only through the paths a player
// or the runtime uses. Exit codes: 0 every expectation held, 1 one failed (its line is
// printed as FILE:LINE: expected ..., got ...), 2 a line could not be carried out.
class ScriptRunner {
public:
    // Draws the current frame and writes it to a PNG file: what `screenshot FILE` does.
    using Screenshot = std::function<Status(const std::string& path)>;
    // Ends the running game as a crash would (nothing more is saved), starts it again on the
    // same store folder and gives the new one: what `restart` does.
    using Restart = std::function<Result<GameRuntime*>()>;

    ScriptRunner(GameRuntime& game, std::ostream& err) : game_(&game), err_(err) {}
    // Without one (no window), a session with a `screenshot` line stops before anything
    // runs, with status 2.
    void setScreenshot(Screenshot screenshot) { screenshot_ = std::move(screenshot); }
    // Without one, a session with a `restart` line stops before anything runs, with status 2.
    void setRestart(Restart restart) { restart_ = std::move(restart); }
    int run(const Script& script);

    static constexpr float kFrame = 1.0f / 60.0f;

    // For the commands (ScriptVerb rows).
    GameRuntime& game() { return *game_; }
    // One frame of 1/60 s.
    void frame();
    // Game time, frame by frame; while the time scale is 0 the wait runs on real time.
    void waitSeconds(double seconds);
    // The same wait, ended early once `done` answers true (asked before the first frame
    // and after each); true when it did.
    bool waitUntil(double seconds, const std::function<bool()>& done);
    Status screenshot(const std::string& path);
    // `restart` (clean false) and `restart clean`: the game ends and starts again.
    Status restart(bool clean);

private:
    int report(const Script& script, const ScriptLine& line, const StepResult& result);

    GameRuntime* game_;
    std::ostream& err_;
    Screenshot screenshot_;
    Restart restart_;
};

} // namespace zt
