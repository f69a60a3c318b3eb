/*
 * Checks that sealed text is tied to both its secret and its row. Row turns a key into a
 * fixed-size name, Seal binds a value to that name, and Open returns the value or nullopt.
 * SealCheck and OpensCheck do the same for a check value that belongs to no row.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/store/PrefCipher.h"

namespace zt::test {
namespace {

class PrefCipherTest : public ::testing::Test {
protected:
    const PrefCipher cipher{PrefCipher::SecretFromText("one install")};
    const PrefCipher other{PrefCipher::SecretFromText("another install")};
};

TEST_F(PrefCipherTest, RowKeysAreFixedPerKeyAndSecretAndHideTheKey) {
    const PrefCipher same(PrefCipher::SecretFromText("one install"));
    const std::string row = cipher.Row("highScore");
    EXPECT_EQ(row.size(), PrefCipher::kRowKeySize);
    EXPECT_EQ(same.Row("highScore"), row);
    // One letter's case is enough to give another row.
    EXPECT_NE(cipher.Row("highscore"), row);
    EXPECT_NE(other.Row("highScore"), row);
    EXPECT_EQ(row.find("highScore"), std::string::npos);
}

TEST_F(PrefCipherTest, ValueOpensOnlyOnItsRowUnderItsSecret) {
    const std::string kills = cipher.Row("kills");
    const std::string sealed = cipher.Seal(kills, "42");
    EXPECT_EQ(cipher.Open(kills, sealed), "42");
    EXPECT_EQ(cipher.Open(cipher.Row("deaths"), sealed), std::nullopt);
    EXPECT_EQ(other.Open(kills, sealed), std::nullopt);
    // A row's value must not pass as the key check; the last test covers the reverse.
    EXPECT_FALSE(cipher.OpensCheck(sealed));
    EXPECT_EQ(cipher.Open(kills, ""), std::nullopt);
    EXPECT_EQ(cipher.Open(kills, sealed.substr(0, sealed.size() - 1)), std::nullopt);
}

TEST_F(PrefCipherTest, AnyChangedByteFailsTheCheck) {
    const std::string row = cipher.Row("name");
    const std::string sealed = cipher.Seal(row, "Ana");
    // Nonce, ciphertext and tag alike.
    for (std::size_t i = 0; i < sealed.size(); ++i) {
        std::string changed = sealed;
        // Flipping the lowest bit guarantees a different byte, whatever value it had.
        changed[i] = static_cast<char>(changed[i] ^ 0x01);
        EXPECT_EQ(cipher.Open(row, changed), std::nullopt) << "byte " << i;
    }
}

TEST_F(PrefCipherTest, EverySealHasItsOwnNonce) {
    const std::string row = cipher.Row("kills");
    const std::string first = cipher.Seal(row, "3");
    const std::string second = cipher.Seal(row, "3");
    // Row, text and secret are equal here, so only a fresh nonce can make the results differ.
    EXPECT_NE(first, second);
    EXPECT_EQ(cipher.Open(row, second), "3");
}

TEST_F(PrefCipherTest, KeyCheckOpensOnlyUnderItsSecret) {
    const std::string check = cipher.SealCheck();
    EXPECT_TRUE(cipher.OpensCheck(check));
    EXPECT_FALSE(other.OpensCheck(check));
    // Even a key spelled "check" gets a row that cannot open the key check.
    EXPECT_EQ(cipher.Open(cipher.Row("check"), check), std::nullopt);
}

} // namespace
} // namespace zt::test
