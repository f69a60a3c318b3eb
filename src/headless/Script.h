#pragma once
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace zt {

// One line of a scripted session, split into words; "quoted words" keep their spaces.
struct ScriptLine {
    int line = 0;
    std::vector<std::string> words;
};

// A scripted session: the commands of a file, checked for shape when it is read, so a
// malformed line stops the session before anything runs.
struct Script {
    std::string file;
    std::vector<ScriptLine> lines;

    static Result<Script> parse(const std::string& text, const std::string& file);
    static Result<Script> load(const std::string& path);
};

// Splits one line into words; `#` outside quotes starts a comment.
Result<std::vector<std::string>> splitScriptWords(const std::string& line);

} // namespace zt
