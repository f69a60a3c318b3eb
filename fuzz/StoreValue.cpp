/*
 * Parses a stored text by hand into the int the fuzz targets expect from the store.
 */
#include "StoreValue.h"

namespace zt::fuzz {

std::int32_t StoreValue::intOf(const std::string& text) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) i = 1;
    // Empty text and a lone "-" both stop here.
    if (i == text.size()) return 0;
    // The magnitude is capped just past int32's, so the sum never overflows.
    constexpr std::int64_t kPastRange = std::int64_t{1} << 32;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return 0;
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > kPastRange) magnitude = kPastRange;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // The range is checked after the sign, so "-2147483648" passes and "2147483648" gives 0.
    if (value < INT32_MIN || value > INT32_MAX) return 0;
    return static_cast<std::int32_t>(value);
}

} // namespace zt::fuzz
