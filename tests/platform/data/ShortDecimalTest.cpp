#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/core/FileBytes.h"
#include "platform/data/ShortDecimal.h"

namespace zt::test {
namespace {

std::uint64_t bitsOf(double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// What ShortDecimal makes of `text` against the C library's strtod: where it reads a number,
// the same double to the bit and the same end. Whether it read one.
bool readsAsStrtod(const std::string& text) {
    double value = 0.0;
    const char* after = ShortDecimal::read(text.c_str(), value);
    if (!after) return false;
    char* end = nullptr;
    const double expected = std::strtod(text.c_str(), &end);
    EXPECT_EQ(bitsOf(value), bitsOf(expected)) << text << ": " << value << " against strtod's " << expected;
    EXPECT_EQ(after - text.c_str(), end - text.c_str()) << text << ": ends elsewhere than strtod's";
    return true;
}

TEST(ShortDecimalTest, ReadsShortNumbersAsStrtodAndLeavesTheRestToIt) {
    struct Case {
        const char* text;
        bool read;
    };
    const Case cases[] = {
        {"0", true}, {"-0", true}, {"-0.0", true}, {"007", true}, {"0.1", true}, {"0.3", true},
        {"-12.75", true}, {"0.3000000000000001", true}, {"6.5,", true}, {"4e-3", true}, {"1E5", true},
        {"2.5e+2]", true}, {"12.5abc", true}, {"1e22", true}, {"9007199254740992", true},
        {"0.00000000000000000000", true}, {"0e9999", true},
        // Beyond the exact path: strtod's.
        {"1e23", false}, {"0.30000000000000004", false}, {"9007199254740993", false}, {"123456789012345678", false},
        {"1e-23", false}, {"0.000000000000000000000000001", false}, {"2.2250738585072014e-308", false},
        {"1.00000000000000000000", false}, {"1e99999", false},
        // Forms strtod takes that are not the data's.
        {"+1", false}, {" 1", false}, {".5", false}, {"1.", false}, {"1e", false}, {"1e+", false},
        {"0x10", false}, {"-0X1p3", false}, {"inf", false}, {"nan", false}, {"-", false}, {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(readsAsStrtod(c.text), c.read) << c.text;
}

TEST(ShortDecimalTest, ReadsRandomShortDecimalsAsStrtod) {
    // Mantissas up to 2^53 and powers up to 22 either way: where one rounding by IEEE
    // arithmetic has to agree with strtod's arbitrary precision.
    std::mt19937_64 random(20261226);
    std::uniform_int_distribution<std::uint64_t> mantissa(0, std::uint64_t{1} << 53);
    std::uniform_int_distribution<int> digitsAfterPoint(0, 22);
    std::uniform_int_distribution<int> power(-22, 22);
    for (int i = 0; i < 200000; ++i) {
        std::string text = std::to_string(mantissa(random));
        const int fraction = std::min<int>(digitsAfterPoint(random), static_cast<int>(text.size()) - 1);
        if (fraction > 0) text.insert(text.size() - static_cast<std::size_t>(fraction), ".");
        if (i % 3 == 0) text += "e" + std::to_string(power(random) + fraction);
        if (i % 2 == 0) text.insert(0, "-");
        readsAsStrtod(text);
    }
}

// Every number token of the game's JSON files (outside strings and comments).
std::vector<std::string> dataNumbers(const std::string& text) {
    std::vector<std::string> numbers;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') ++i;
            }
            ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            i = text.find('\n', i);
            if (i == std::string::npos) break;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            i = text.find("*/", i);
            if (i == std::string::npos) break;
            i += 2;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            const std::size_t start = i;
            for (++i; i < text.size() && std::strchr("0123456789.eE+-", text[i]); ++i) {
            }
            numbers.push_back(text.substr(start, i - start));
        } else {
            ++i;
        }
    }
    return numbers;
}

TEST(ShortDecimalTest, ReadsEveryNumberOfTheGameDataAsStrtod) {
    std::size_t numbers = 0, read = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ZEDTOWN_SOURCE_DATA_DIR)) {
        if (entry.path().extension() != ".json") continue;
        const FileBytes in = FileBytes::read(entry.path().string());
        ASSERT_TRUE(in.ok()) << entry.path();
        for (const std::string& n : dataNumbers(in.bytes)) {
            ++numbers;
            if (readsAsStrtod(n)) ++read;
        }
    }
    EXPECT_GT(numbers, 0u) << "no numbers found in " << ZEDTOWN_SOURCE_DATA_DIR;
    // All of them are the short kind today; one that is not is read by strtod, correctly but slower.
    RecordProperty("numbers", static_cast<int>(numbers));
    RecordProperty("readShort", static_cast<int>(read));
}

} // namespace
} // namespace zt::test
