/*
 * Rewrites control bytes as escapes, one byte at a time, appending to the caller's string; bytes
 * from 0x80 up pass unchanged, so UTF-8 text survives.
 */
#include "platform/core/OneLine.h"

namespace zt {

void AppendEscaped(std::string& out, unsigned char c, bool quotes) {
    static const char* const hex = "0123456789abcdef";
    if (c == '\n') {
        out += "\\n";
    } else if (c == '\r') {
        out += "\\r";
    } else if (c == '\t') {
        out += "\\t";
    } else if (quotes && (c == '"' || c == '\\')) {
        out += '\\';
        out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
        out += "\\x";
        // High nibble first: 0x1b gives 1, then b; an unsigned c keeps both indices in 0 to 15.
        out += hex[c >> 4];
        out += hex[c & 0xf];
    } else {
        out += static_cast<char>(c);
    }
}

std::string OneLine(const std::string& message) {
    std::string out;
    out.reserve(message.size());
    for (char c : message)
        AppendEscaped(out, static_cast<unsigned char>(c), false);
    return out;
}

} // namespace zt
