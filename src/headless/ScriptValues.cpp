/*
 * Reads numbers from script words strictly and formats text for messages. A reader returns false
 * and leaves `out` as it was unless the whole word is a number in range, so callers keep their
 * starting value.
 */
#include "headless/ScriptValues.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace zt::script_values {

bool parseInt(const std::string& word, long long& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it, so an older error would fail a good
    // word.
    errno = 0;
    const long long v = std::strtoll(word.c_str(), &end, 10);
    if (errno != 0 || !end || *end != '\0') return false;
    out = v;
    return true;
}

bool parseNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(word.c_str(), &end);
    // isfinite refuses `inf` and `nan`, which strtod accepts.
    if (errno != 0 || !end || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool numberIn(const std::string& word, double lo, double hi, double& out) {
    double v = 0;
    if (!parseNumber(word, v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool intIn(const std::string& word, long long lo, long long hi, long long& out) {
    long long v = 0;
    if (!parseInt(word, v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

std::string quote(const std::string& text) { return "\"" + text + "\""; }

std::string numberText(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace zt::script_values
