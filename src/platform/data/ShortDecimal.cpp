#include "platform/data/ShortDecimal.h"

#include <cstdint>

namespace zt {

namespace {

constexpr std::uint64_t kExactMantissa = std::uint64_t{1} << 53;
constexpr int kMaxPower = 22; // 10^22 is the largest power of ten a double holds exactly
// Digits after the point past this many, and exponents past this, are strtod's.
constexpr int kMaxFraction = 40;
constexpr int kMaxExponent = 9999;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

const char* ShortDecimal::read(const char* text, double& value) {
    const char* p = text;
    const bool negative = *p == '-';
    if (negative) ++p;
    // "0x..." is hexadecimal to strtod.
    if (!isDigit(*p) || (p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))) return nullptr;
    std::uint64_t mantissa = 0; // the digits, point left out
    int scale = 0;              // the power of ten the mantissa is multiplied by
    bool point = false;
    for (;; ++p) {
        if (*p == '.' && !point) {
            // "1." and "1.e5" end where strtod would not stop: left to it.
            if (!isDigit(p[1])) return nullptr;
            point = true;
            continue;
        }
        if (!isDigit(*p)) break;
        if (point && --scale < -kMaxFraction) return nullptr;
        // Below 2^53 before this digit, so far from overflowing.
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
        if (mantissa > kExactMantissa) return nullptr;
    }
    if (*p == 'e' || *p == 'E') {
        ++p;
        const bool down = *p == '-';
        if (*p == '-' || *p == '+') ++p;
        if (!isDigit(*p)) return nullptr;
        int power = 0;
        for (; isDigit(*p); ++p) {
            power = power * 10 + (*p - '0');
            if (power > kMaxExponent) return nullptr;
        }
        scale += down ? -power : power;
    }
    double magnitude = 0.0;
    if (mantissa != 0) {
        if (scale < -kMaxPower || scale > kMaxPower) return nullptr;
        // Every power of ten up to 10^22 is a double, and so is each product on the way.
        double power = 1.0;
        for (int k = scale < 0 ? -scale : scale; k > 0; --k) power *= 10.0;
        const double m = static_cast<double>(mantissa);
        magnitude = scale < 0 ? m / power : m * power;
    }
    value = negative ? -magnitude : magnitude;
    return p;
}

} // namespace zt
