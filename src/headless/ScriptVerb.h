#pragma once
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace zt {

class ScriptRunner;

using ScriptWords = std::vector<std::string>;

// What one command did when it ran: went through, found the game other than expected, or
// could not be carried out by this build (a part of the game it needs is missing).
struct StepResult {
    enum class Kind { Ok, Missed, Cannot };
    Kind kind = Kind::Ok;
    std::string expected; // Missed: what the line asked for
    std::string got;      // Missed: what the game showed; Cannot: why not

    static StepResult ok() { return {}; }
    static StepResult missed(std::string expected, std::string got) {
        return StepResult{Kind::Missed, std::move(expected), std::move(got)};
    }
    static StepResult cannot(std::string why) { return StepResult{Kind::Cannot, {}, std::move(why)}; }
};

// One command of the session language: the parser checks a line against it before anything
// runs, the runner carries it out. Every command is one row of scriptVerbs().
struct ScriptVerb {
    // What a command needs from the way the session is played, checked before the first line.
    enum class Needs { Nothing, Window, Restart };

    const char* name;  // one word ("wait") or two ("expect scene", "store set")
    const char* form;  // how the line is written, shown when its shape is wrong
    int minArgs;       // words after the name
    int maxArgs;
    // Checks the words after the name: every value a line carries is checked before the
    // session starts. Null: any words of the right count. The `expect ...` rows only look
    // at the game; `wait-until` waits for any of them.
    Status (*check)(const ScriptWords& args);
    StepResult (*run)(ScriptRunner& runner, const ScriptWords& args);
    Needs needs = Needs::Nothing;
};

// Every command, in the order docs/scripted-sessions.md lists them.
const std::vector<ScriptVerb>& scriptVerbs();

// A line's command and the words after its name.
struct ScriptCommand {
    const ScriptVerb* verb = nullptr;
    ScriptWords args;
};

// Finds the row of a line's words and checks its shape and values; the error says what is
// wrong (the command's forms when the shape is, the value and its range when a value is).
Result<ScriptCommand> matchScriptCommand(const ScriptWords& words);
// The expectation of `wait-until EXPECTATION up to S`, from the words after its name.
Result<ScriptCommand> awaitedExpectation(const ScriptWords& waitUntilArgs);

} // namespace zt
