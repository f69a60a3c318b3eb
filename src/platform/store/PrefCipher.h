#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zt {

// What enciphers a progress file, given its 32-byte secret. A key is stored under a keyed hash
// of its text: the same key always finds its row, and the row tells nothing of the text. A value
// is sealed with authenticated encryption under a fresh random nonce with its row bound in as
// additional data, so a value that was edited, cut short or copied onto another row fails to open.
// Row keys and sealed values are byte strings.
class PrefCipher {
public:
    static constexpr std::size_t kSecretSize = 32;
    static constexpr std::size_t kRowKeySize = 32;
    using Secret = std::array<unsigned char, kSecretSize>;

    // False when libsodium cannot start; RandomSecret() and Seal() must not be used then.
    static bool Available();
    // The secret of the key setting's text.
    static Secret SecretFromText(std::string_view text);
    static Secret RandomSecret();
    static void Wipe(Secret& secret);

    explicit PrefCipher(const Secret& secret);
    ~PrefCipher();
    PrefCipher(const PrefCipher&) = delete;
    PrefCipher& operator=(const PrefCipher&) = delete;

    // kRowKeySize bytes.
    std::string Row(std::string_view key) const;
    // The nonce, then the ciphertext with its tag.
    std::string Seal(std::string_view row, std::string_view value) const;
    std::optional<std::string> Open(std::string_view row, std::string_view sealed) const;

    // A known marker sealed under the secret: a file opened with another secret is told by
    // this one value instead of every value failing on its own.
    std::string SealCheck() const;
    bool OpensCheck(std::string_view sealed) const;

private:
    std::array<unsigned char, 32> rowHashKey_{};
    std::array<unsigned char, 32> valueKey_{};
};

} // namespace zt
