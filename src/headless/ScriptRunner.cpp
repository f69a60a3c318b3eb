/*
 * Plays the lines of a parsed script against the current game and turns the outcome into an exit
 * code. run first goes over the whole script for commands whose callback is not set, then runs the
 * lines in order and stops at the first that is not Ok. The steps get the runner itself, which
 * advances frames for them and swaps the game on a restart.
 */
#include "headless/ScriptRunner.h"

#include "game/GameRuntime.h"

namespace zt {

namespace {
const char* needMessage(ScriptVerb::Needs needs) {
    switch (needs) {
    case ScriptVerb::Needs::Window: return "screenshot needs the window: leave out --headless";
    case ScriptVerb::Needs::Restart: return "restart needs a game this session can start again";
    case ScriptVerb::Needs::Nothing: break;
    }
    return "";
}
} // namespace

int ScriptRunner::run(const Script& script) {
    for (const ScriptLine& line : script.lines) {
        const ScriptVerb::Needs needs = line.command.verb->needs;
        const bool missing = (needs == ScriptVerb::Needs::Window && !screenshot_) ||
                             (needs == ScriptVerb::Needs::Restart && !restart_);
        if (missing) return report(script, line, StepResult::cannot(needMessage(needs)));
    }
    for (const ScriptLine& line : script.lines) {
        const StepResult result = line.command.verb->run(*this, line.command.args);
        if (result.kind != StepResult::Kind::Ok) return report(script, line, result);
    }
    return 0;
}

int ScriptRunner::report(const Script& script, const ScriptLine& line, const StepResult& result) {
    err_ << script.file << ":" << line.line << ": ";
    if (result.kind == StepResult::Kind::Missed) {
        err_ << "expected " << result.expected << ", got " << result.got << "\n";
        return 1;
    }
    err_ << result.got << "\n";
    return 2;
}

void ScriptRunner::frame() { game_->tick(kFrame); }

void ScriptRunner::waitSeconds(double seconds) {
    (void)waitUntil(seconds, [] { return false; });
}

bool ScriptRunner::waitUntil(double seconds, const std::function<bool()>& done) {
    Engine& engine = game_->engine();
    // Two separate budgets: a frame is charged to game time when the scale is above 0, otherwise
    // to real time. One second takes 60 frames at scale 1 or 0, and 120 at 0.5.
    double gameLeft = seconds;
    double realLeft = seconds;
    for (;;) {
        if (done()) return true;
        if (gameLeft <= 1e-6 || realLeft <= 1e-6) return false;
        // Read before the frame, because the tick may change the scale.
        const float scale = engine.time().timeScale();
        frame();
        if (scale > 0.0f) gameLeft -= static_cast<double>(kFrame) * scale;
        else realLeft -= kFrame;
    }
}

Status ScriptRunner::screenshot(const std::string& path) {
    if (!screenshot_) return Status::Error(needMessage(ScriptVerb::Needs::Window));
    return screenshot_(path);
}

Status ScriptRunner::restart(bool clean) {
    if (!restart_) return Status::Error(needMessage(ScriptVerb::Needs::Restart));
    // Has to come before restart_, which ends the running game.
    if (clean) game_->saveOnExit();  // a crash skips it
    auto next = restart_();
    if (!next) return next.status();
    // References taken from game() earlier do not follow this change.
    game_ = next.value();
    return Status::Ok();
}

} // namespace zt
