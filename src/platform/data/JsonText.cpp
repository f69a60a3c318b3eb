#include "platform/data/JsonText.h"

#include <fstream>
#include <sstream>

namespace zt {

namespace {
std::string lineAndColumn(const std::string& text, std::size_t byte) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}
} // namespace

Result<nlohmann::json> parseJsonText(const std::string& text, const std::string& file) {
    try {
        return nlohmann::json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        // The library's message repeats the position in its own words; keep its reason.
        std::string what = e.what();
        const std::size_t colon = what.rfind(": ");
        std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
        const std::size_t at = e.byte > 0 ? e.byte - 1 : 0;
        return Status::Error(file + ": not valid JSON at " + lineAndColumn(text, at) + ": " + reason);
    } catch (const nlohmann::json::exception& e) {
        // Text that parses but holds what no value can (a number like 1e999): no position given.
        std::string what = e.what();
        const std::size_t tag = what.find("] ");
        return Status::Error(file + ": not valid JSON: " + (tag == std::string::npos ? what : what.substr(tag + 2)));
    }
}

Result<nlohmann::json> readJsonFile(const std::string& path, const std::string& file) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Status::Error(file + ": cannot be read (missing or not permitted)");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return Status::Error(file + ": read failed");
    return parseJsonText(buffer.str(), file);
}

bool isSafeDataName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name[0] == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.' || c == ' ';
        if (!ok) return false;
    }
    return name.find("..") == std::string::npos;
}

} // namespace zt
