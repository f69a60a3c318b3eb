#include "platform/data/JsonText.h"

#include "platform/core/FileBytes.h"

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

// Builds the value as the library's own parser does, but hears of a fault instead of
// having it thrown: the game reads its data the same way with or without exceptions (the
// web build has none).
class DomReader : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    explicit DomReader(nlohmann::json& into) : json_sax_dom_parser(into, false) {}

    bool parse_error(std::size_t position, const std::string& /*token*/, const nlohmann::detail::exception& e) {
        failed = true;
        byte = position;
        id = e.id;
        what = e.what();
        return false;
    }

    bool failed = false;
    std::size_t byte = 0;
    int id = 0;
    std::string what;
};

} // namespace

Result<nlohmann::json> parseJsonText(const std::string& text, const std::string& file) {
    nlohmann::json value;
    DomReader reader(value);
    nlohmann::json::sax_parse(text, &reader, nlohmann::json::input_format_t::json, true, true);
    if (!reader.failed) return value;
    if (reader.id >= 100 && reader.id < 200) {
        // A parse error. The library's message repeats the position in its own words; keep
        // its reason.
        const std::size_t colon = reader.what.rfind(": ");
        std::string reason = colon == std::string::npos ? reader.what : reader.what.substr(colon + 2);
        const std::size_t at = reader.byte > 0 ? reader.byte - 1 : 0;
        return Status::Error(file + ": not valid JSON at " + lineAndColumn(text, at) + ": " + reason);
    }
    // Text that parses but holds what no value can (a number like 1e999): no position given.
    const std::size_t tag = reader.what.find("] ");
    return Status::Error(file + ": not valid JSON: " + (tag == std::string::npos ? reader.what : reader.what.substr(tag + 2)));
}

Result<nlohmann::json> readJsonFile(const std::string& path, const std::string& file) {
    const FileBytes in = FileBytes::read(path);
    if (in.outcome == FileBytes::Outcome::NotOpened) return Status::Error(file + ": cannot be read (missing or not permitted)");
    if (!in.ok()) return Status::Error(file + ": read failed");
    return parseJsonText(in.bytes, file);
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
