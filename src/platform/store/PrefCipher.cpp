/*
 * Derives two keys from one secret and uses them to hash key texts into row keys and to seal
 * values with XChaCha20-Poly1305. A caller gets the row from Row() first, then passes that same
 * row to Seal() and Open(), which bind it to the value. The check marker goes through the same
 * seal and open helpers under the value key, with fixed data in place of a row.
 */
#include "platform/store/PrefCipher.h"

#include <cstdint>
#include <sodium.h>

namespace zt {

namespace {

static_assert(crypto_kdf_KEYBYTES == PrefCipher::kSecretSize);
static_assert(crypto_aead_xchacha20poly1305_ietf_KEYBYTES == 32);
static_assert(crypto_generichash_KEYBYTES_MIN <= 32 && 32 <= crypto_generichash_KEYBYTES_MAX);
static_assert(crypto_generichash_BYTES_MIN <= PrefCipher::kRowKeySize);

constexpr std::size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;

// Changing any of these makes every existing progress file unreadable.
constexpr char kKdfContext[crypto_kdf_CONTEXTBYTES + 1] = "zt-prefs";
constexpr std::uint64_t kRowHashSubkey = 1;
constexpr std::uint64_t kValueSubkey = 2;
constexpr unsigned char kSettingPersonal[crypto_generichash_blake2b_PERSONALBYTES + 1] = "zedtown-storekey";
// Longer than a row key, so the check can never pass for a row.
constexpr std::string_view kCheckData = "zedtown progress file key check";
constexpr std::string_view kCheckMarker = "zedtown progress file";

const unsigned char* bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

std::string seal(const unsigned char* key, std::string_view plain, std::string_view data) {
    // One buffer holds nonce, ciphertext and tag in that order: with a 24-byte nonce and a 16-byte
    // tag, a 5-byte value seals to 45 bytes.
    std::string out(kNonceSize + plain.size() + kTagSize, '\0');
    unsigned char* nonce = bytes(out);
    randombytes_buf(nonce, kNonceSize);
    unsigned long long written = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + kNonceSize, &written, bytes(plain), plain.size(), bytes(data),
                                               data.size(), nullptr, nonce, key);
    return out;
}

std::optional<std::string> open(const unsigned char* key, std::string_view sealed, std::string_view data) {
    // Must come before the subtraction below, which would wrap around for shorter input. Exactly
    // 40 bytes is valid and opens to an empty string, which is not the same as nullopt.
    if (sealed.size() < kNonceSize + kTagSize) return std::nullopt;
    std::string out(sealed.size() - kNonceSize - kTagSize, '\0');
    unsigned long long read = 0;
    // The length passed still includes the tag; only the nonce is taken off.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(bytes(out), &read, nullptr, bytes(sealed) + kNonceSize,
                                                   sealed.size() - kNonceSize, bytes(data), data.size(), bytes(sealed),
                                                   key) != 0) {
        return std::nullopt;
    }
    return out;
}

} // namespace

bool PrefCipher::Available() {
    // A function-local static, so libsodium is started once, even with several threads calling.
    // sodium_init() gives 1 when it was already started, which counts as success.
    static const bool started = sodium_init() >= 0;
    return started;
}

PrefCipher::Secret PrefCipher::SecretFromText(std::string_view text) {
    Available();
    Secret s{};
    // No key and no salt, so the same text gives the same secret on every run; the personal string
    // keeps this hash apart from other uses of BLAKE2b.
    crypto_generichash_blake2b_salt_personal(s.data(), s.size(), bytes(text), text.size(), nullptr, 0, nullptr,
                                             kSettingPersonal);
    return s;
}

PrefCipher::Secret PrefCipher::RandomSecret() {
    Available();
    Secret s{};
    randombytes_buf(s.data(), s.size());
    return s;
}

// sodium_memzero is used because a plain memset of memory about to die may be optimized away.
void PrefCipher::Wipe(Secret& secret) { sodium_memzero(secret.data(), secret.size()); }

// The secret itself is not kept, so the caller may wipe it once this returns. Separate subkey
// numbers give the row hash and the values unrelated keys.
PrefCipher::PrefCipher(const Secret& secret) {
    Available();
    crypto_kdf_derive_from_key(rowHashKey_.data(), rowHashKey_.size(), kRowHashSubkey, kKdfContext, secret.data());
    crypto_kdf_derive_from_key(valueKey_.data(), valueKey_.size(), kValueSubkey, kKdfContext, secret.data());
}

PrefCipher::~PrefCipher() {
    sodium_memzero(rowHashKey_.data(), rowHashKey_.size());
    sodium_memzero(valueKey_.data(), valueKey_.size());
}

std::string PrefCipher::Row(std::string_view key) const {
    std::string row(kRowKeySize, '\0');
    crypto_generichash(bytes(row), row.size(), bytes(key), key.size(), rowHashKey_.data(), rowHashKey_.size());
    return row;
}

std::string PrefCipher::Seal(std::string_view row, std::string_view value) const {
    return seal(valueKey_.data(), value, row);
}

std::optional<std::string> PrefCipher::Open(std::string_view row, std::string_view sealed) const {
    // Turns away a row that is not 32 bytes, such as an empty one, before any decryption.
    if (row.size() != kRowKeySize) return std::nullopt;
    return open(valueKey_.data(), sealed, row);
}

// The nonce is fresh on each call, so two checks under one secret differ in their bytes and can be
// told only by opening them.
std::string PrefCipher::SealCheck() const { return seal(valueKey_.data(), kCheckMarker, kCheckData); }

bool PrefCipher::OpensCheck(std::string_view sealed) const {
    const auto marker = open(valueKey_.data(), sealed, kCheckData);
    return marker && *marker == kCheckMarker;
}

} // namespace zt
