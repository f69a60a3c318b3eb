#pragma once

namespace zt {

// Reads the decimal numbers the game's data is made of (`-12.75`, `0.3`, `4e-3`) exactly
// as a correctly rounding strtod does, without its arbitrary-precision path: a number whose
// digits (the point left out) make an integer of at most 2^53, scaled by a power of ten up to
// 10^22 is one exact double multiplied or divided by another, which IEEE arithmetic rounds
// once, correctly. Anything else (a sign '+', spaces, hexadecimal, inf and nan, more
// digits, larger powers) is not read here and is left to strtod.
class ShortDecimal {
public:
    // The number at `text` into `value`; the character after it, or nullptr (and `value`
    // untouched) when the number is not one read here.
    static const char* read(const char* text, double& value);
};

} // namespace zt
