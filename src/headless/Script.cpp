#include "headless/Script.h"

#include <fstream>
#include <set>
#include <sstream>

namespace zt {

Result<std::vector<std::string>> splitScriptWords(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        std::string w;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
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

namespace {
// Word counts of each command: exact numbers, or a minimum with the `+` entries.
Status checkShape(const std::vector<std::string>& w) {
    const std::string& verb = w[0];
    const std::size_t n = w.size();
    auto need = [&](std::size_t count, const char* form) -> Status {
        if (n != count) return Status::Error(std::string("expected: ") + form);
        return Status::Ok();
    };
    if (verb == "scene") return need(2, "scene N | scene NAME");
    if (verb == "wait") return need(2, "wait SECONDS");
    if (verb == "frames") return need(2, "frames N");
    if (verb == "click") return need(2, "click NAME");
    if (verb == "aim") return need(2, "aim NAME | aim tag:TAG");
    if (verb == "fire" || verb == "change-weapon" || verb == "scope") return need(1, "fire | change-weapon | scope");
    if (verb == "ads") {
        if (n == 3 && w[1] == "hold") return Status::Ok();
        if (n == 3 && w[1] == "end" && (w[2] == "close" || w[2] == "skip")) return Status::Ok();
        if (n >= 2 && w[1] == "hold") return Status::Error("expected: ads hold SECONDS | ads hold off");
        if (n >= 2 && w[1] == "end") return Status::Error("expected: ads end close|skip");
        return need(2, "ads ready|none|finish|skip|fail | ads hold SECONDS | ads end close|skip");
    }
    if (verb == "screenshot") return need(2, "screenshot FILE");
    if (verb == "store") {
        if (n == 2 && w[1] == "clear") return Status::Ok();
        if (n == 5 && w[1] == "set") {
            if (w[3] != "int" && w[3] != "text" && w[3] != "flag") return Status::Error("store set: FORM is int, text or flag");
            return Status::Ok();
        }
        return Status::Error("expected: store set KEY FORM VALUE | store clear");
    }
    if (verb == "expect") {
        if (n < 2) return Status::Error("expected: expect WHAT ...");
        const std::string& what = w[1];
        if (what == "scene") return need(3, "expect scene N");
        if (what == "text") return need(4, "expect text NAME \"TEXT\"");
        if (what == "active") {
            if (n != 4 || (w[3] != "yes" && w[3] != "no")) return Status::Error("expected: expect active NAME yes|no");
            return Status::Ok();
        }
        if (what == "store") return need(4, "expect store KEY VALUE | expect store KEY absent");
        if (what == "saved") return need(4, "expect saved KEY VALUE | expect saved KEY absent");
        if (what == "count") {
            if (n != 4 || w[2].rfind("tag:", 0) != 0) return Status::Error("expected: expect count tag:TAG N");
            return Status::Ok();
        }
        if (what == "played") return need(3, "expect played CLIP");
        if (what == "timescale") return need(3, "expect timescale X");
        return Status::Error("unknown expectation \"" + what + "\"");
    }
    return Status::Error("unknown command \"" + verb + "\"");
}
} // namespace

Result<Script> Script::parse(const std::string& text, const std::string& file) {
    Script script;
    script.file = file;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        auto words = splitScriptWords(raw);
        if (!words) return Status::Error(file + ":" + std::to_string(number) + ": " + words.message());
        if (words.value().empty()) continue;
        if (Status s = checkShape(words.value()); !s.ok()) {
            return Status::Error(file + ":" + std::to_string(number) + ": " + s.message());
        }
        script.lines.push_back(ScriptLine{number, std::move(words.value())});
    }
    return script;
}

Result<Script> Script::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Status::Error(path + ": cannot read the script");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return parse(buffer.str(), path);
}

} // namespace zt
