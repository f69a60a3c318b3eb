/*
 * Pins down how integers, text and flags are represented: all of them are kept as text, and each
 * typed getter interprets that text when it is called. The tests therefore write through one form
 * and read through another. Where a round trip through the disk matters, the store is saved,
 * destroyed and opened again on the same folder, so that the second store can know the values only
 * from the file.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/store/PrefStoreFixture.h"

namespace zt::test {
namespace {

using PrefStoreFormsTest = PrefStoreFixture;

// Each value is read back in the run that wrote it and by a store opened after the save.
TEST_F(PrefStoreFormsTest, IntsAreKeptAsDecimalText) {
    // Each text serves as both the key and the expected stored form. The minimum is the hard case:
    // its magnitude, 2147483648, is one more than a 32-bit int can hold, so it can't be parsed as
    // a positive number and then negated in that type.
    const struct {
        std::int32_t value;
        const char* text;
    } cases[] = {{0, "0"},
                 {7, "7"},
                 {-25, "-25"},
                 {1000000, "1000000"},
                 {std::numeric_limits<std::int32_t>::max(), "2147483647"},
                 {std::numeric_limits<std::int32_t>::min(), "-2147483648"}};
    auto store = open();
    for (const auto& c : cases) {
        store->SetInt(c.text, c.value);
        EXPECT_EQ(store->GetInt(c.text), c.value);
        EXPECT_EQ(store->GetString(c.text), c.text);
    }
    ASSERT_TRUE(store->Save());
    // Closes the first store before another opens the same file.
    store.reset();

    auto reopened = open();
    for (const auto& c : cases) {
        EXPECT_EQ(reopened->GetInt(c.text), c.value) << c.text;
        // Compares the text itself, since GetInt alone would also accept another spelling of the
        // number, such as leading zeros.
        EXPECT_EQ(reopened->PeekSaved(c.text), c.text);
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(PrefStoreFormsTest, TextIsKeptByteForByte) {
    // The length 10 is given for the text with a nul (3 + 1 + 6 bytes) because construction from
    // the bare literal would stop at the nul. The 20000 bytes check that long text is not cut.
    const std::vector<std::string> texts = {"",
                                            "S",
                                            "two words",
                                            "zumbi à meia-noite \xe2\x98\xa3 \xf0\x9f\xa7\x9f",
                                            std::string("nul\0inside", 10),
                                            std::string(20000, 'x')};
    auto store = open();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Keys are text too: unicode and spaces included.
        const std::string key = "\xf0\x9f\xa7\x9f text " + std::to_string(i);
        store->SetString(key, texts[i]);
        EXPECT_EQ(store->GetString(key), texts[i]);
        EXPECT_TRUE(store->HasKey(key));
    }
    ASSERT_TRUE(store->Save());
    store.reset();

    auto reopened = open();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string key = "\xf0\x9f\xa7\x9f text " + std::to_string(i);
        // For the empty text at index 0 this is the check that counts: GetString returns "" for a
        // lost key as well.
        EXPECT_TRUE(reopened->HasKey(key)) << i;
        EXPECT_EQ(reopened->GetString(key), texts[i]) << i;
    }
}

TEST_F(PrefStoreFormsTest, FlagsAreKeptAsTrueOrFalse) {
    auto store = open();
    store->SetBool("meu_audio", true);
    store->SetBool("seenIntro", false);
    EXPECT_TRUE(store->GetBool("meu_audio"));
    EXPECT_FALSE(store->GetBool("seenIntro"));
    EXPECT_EQ(store->GetString("meu_audio"), "True");
    EXPECT_EQ(store->GetString("seenIntro"), "False");
    ASSERT_TRUE(store->Save());
    store.reset();

    auto reopened = open();
    EXPECT_TRUE(reopened->GetBool("meu_audio"));
    // A false flag has to be a stored value, not an absence; GetBool could not show the
    // difference, as it returns false for both.
    EXPECT_TRUE(reopened->HasKey("seenIntro"));
    EXPECT_EQ(reopened->PeekSaved("seenIntro"), "False");
}

TEST_F(PrefStoreFormsTest, AbsentKeysReadAsEachFormsDefault) {
    auto store = open();
    // One real key gives the near misses below something to be confused with: a different case or
    // a trailing space must not find it.
    store->SetInt("kills", 3);
    for (const char* key : {"deaths", "", "Kills", "kills "}) {
        EXPECT_FALSE(store->HasKey(key)) << '"' << key << '"';
        EXPECT_EQ(store->GetInt(key), 0);
        EXPECT_EQ(store->GetString(key), "");
        EXPECT_FALSE(store->GetBool(key));
        // The peek tells absence from empty text, which GetString can't do.
        EXPECT_EQ(store->PeekSaved(key), std::nullopt);
    }
}

// Int text is strict: an optional '-', then decimal digits only, and the number must fit in 32
// bits. Leading zeros are read (no setter writes them). A flag is exactly "True".
TEST_F(PrefStoreFormsTest, ValuesNotInTheFormReadAsTheFormsDefault) {
    // The two numbers just outside the range, 2147483648 and -2147483649, must read as 0 and not
    // wrap or clamp. "1" is an int but no flag, and "True" is a flag but no int, so neither getter
    // borrows the other's form.
    const struct {
        const char* text;
        std::int32_t asInt;
        bool asFlag;
    } cases[] = {
        {"12a", 0, false},
        {"", 0, false},
        {" 5", 0, false},
        {"5 ", 0, false},
        {"+5", 0, false},
        {"007", 7, false},
        {"-0", 0, false},
        {"-", 0, false},
        {"--5", 0, false},
        {"0x10", 0, false},
        {"1e3", 0, false},
        {"4.0", 0, false},
        {"2147483648", 0, false},
        {"-2147483649", 0, false},
        {"99999999999999999999999", 0, false},
        {"1", 1, false},
        {"true", 0, false},
        {"TRUE", 0, false},
        {"True ", 0, false},
        {"False", 0, false},
        {"True", 0, true},
    };
    auto store = open();
    for (const auto& c : cases) {
        // SetString puts in text that the typed setters would not write. The same key is
        // overwritten in each round, and nothing is saved, so this covers reading from memory
        // only.
        store->SetString("value", c.text);
        EXPECT_TRUE(store->HasKey("value"));
        EXPECT_EQ(store->GetInt("value"), c.asInt) << '"' << c.text << '"';
        EXPECT_EQ(store->GetBool("value"), c.asFlag) << '"' << c.text << '"';
        // Read last to show that the typed reads, even those that fell back to a default, left the
        // text as it was.
        EXPECT_EQ(store->GetString("value"), c.text);
    }
}

} // namespace
} // namespace zt::test
