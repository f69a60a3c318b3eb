#pragma once
#include <cstdint>
#include <string>

namespace zt::fuzz {

// What the save store must read from a stored text, written out plainly from docs/store.md so
// the fuzz targets can hold the store to it.
class StoreValue {
public:
    // An optional '-', then at least one decimal digit, the whole text, in int32 range; else 0.
    static std::int32_t intOf(const std::string& text);
    // True only for exactly "True".
    static bool boolOf(const std::string& text) { return text == "True"; }
};

} // namespace zt::fuzz
