#pragma once
#include <string>
#include <vector>

#include "headless/ScriptVerb.h"
#include "platform/core/Result.h"

namespace zt {

// One line of a scripted session, split into words; "quoted words" keep their spaces.
struct ScriptLine {
    int line = 0;
    std::vector<std::string> words;
    ScriptCommand command; // its row of the command table and its arguments, checked
};

// A scripted session: the commands of a file, each checked for its shape and its values
// when the file is read, so a malformed line stops the session before anything runs.
struct Script {
    std::string file;
    std::vector<ScriptLine> lines;

    static Result<Script> parse(const std::string& text, const std::string& file);
    static Result<Script> load(const std::string& path);
};

// Splits one line into words; `#` outside quotes starts a comment. A line holding a NUL
// byte is malformed.
Result<std::vector<std::string>> splitScriptWords(const std::string& line);

} // namespace zt
