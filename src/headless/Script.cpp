/*
 * Reads a scripted session into a list of checked commands without running them. Script::load
 * fetches the file's bytes, Script::parse goes through them line by line, splitScriptWords cuts a
 * line into words, and matchScriptCommand turns the words into a command. The first bad line ends
 * the whole read with a message that gives file and line number.
 */
#include "headless/Script.h"

#include <filesystem>
#include <sstream>

#include "platform/core/FileBytes.h"

namespace zt {

Result<std::vector<std::string>> splitScriptWords(const std::string& line) {
    if (line.find('\0') != std::string::npos) return Status::Error("the line holds a NUL byte");
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Tested at the start of a word, so `a#b` stays one word; a quote inside an unquoted word
        // is likewise an ordinary character.
        if (c == '#') break;
        std::string w;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                // A backslash escapes a quote or another backslash; before other characters it
                // stays as typed, so "C:\dir" comes through unchanged.
                if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    w += line[i++];
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    w += d;
                }
            }
            if (!closed) return Status::Error("a quoted text is not closed");
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
        }
        words.push_back(std::move(w));
    }
    return words;
}

Result<Script> Script::parse(const std::string& text, const std::string& file) {
    Script script;
    script.file = file;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the file.
        ++number;
        auto words = splitScriptWords(raw);
        if (!words) return Status::Error(file + ":" + std::to_string(number) + ": " + words.message());
        if (words.value().empty()) continue;
        auto command = matchScriptCommand(words.value());
        if (!command) return Status::Error(file + ":" + std::to_string(number) + ": " + command.message());
        script.lines.push_back(ScriptLine{number, std::move(words.value()), std::move(command.value())});
    }
    return script;
}

Result<Script> Script::load(const std::string& path) {
    std::error_code ec;
    // With the error code this does not throw; a path that cannot be examined goes on to the read.
    if (std::filesystem::is_directory(path, ec)) return Status::Error(path + ": is a folder, not a script");
    const FileBytes in = FileBytes::read(path);
    if (!in.ok()) return Status::Error(path + ": cannot read the script");
    return parse(in.bytes, path);
}

} // namespace zt
