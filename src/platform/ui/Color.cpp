/*
 * Reads a colour from JSON, either as a hex string or as an array of three or four numbers. Both
 * forms start with every part at 1, so a colour given without alpha is opaque, and the output is
 * assigned only once the whole value has passed.
 */
#include "platform/ui/Color.h"

#include <cctype>
#include <string>

namespace zt {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // tolower is undefined for negative values other than EOF, which a plain char outside ASCII
    // can be; hence the cast.
    const int lower = std::tolower(static_cast<unsigned char>(c));
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

Status readHex(Color& out, const std::string& text, FieldContext& ctx) {
    const char* bad = "a colour is \"#RRGGBB\" or \"#RRGGBBAA\"";
    // Only these two lengths leave whole pairs after the '#', which keeps text[i + 1] in range and
    // part below 4.
    if (text.size() != 7 && text.size() != 9) return ctx.error(bad);
    if (text[0] != '#') return ctx.error(bad);
    float parts[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 1, part = 0; i < text.size(); i += 2, ++part) {
        const int hi = hexDigit(text[i]);
        const int lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return ctx.error(bad);
        // Two digits make 0 to 255: "80" is 8 * 16 + 0 = 128, which becomes about 0.502.
        parts[part] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color{parts[0], parts[1], parts[2], parts[3]};
    return Status::Ok();
}

} // namespace

Status FieldReader<Color>::read(Color& out, const Json& j, FieldContext& ctx) {
    if (j.is_string()) return readHex(out, j.get<std::string>(), ctx);
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
        return ctx.error("a colour is [r, g, b], [r, g, b, a] or \"#RRGGBB\"");
    }
    float parts[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return ctx.error("colour parts are numbers from 0 to 1");
        const double v = j[i].get<double>();
        if (!(v >= 0.0 && v <= 1.0)) return ctx.error("colour parts go from 0 to 1");
        parts[i] = static_cast<float>(v);
    }
    out = Color{parts[0], parts[1], parts[2], parts[3]};
    return Status::Ok();
}

} // namespace zt
