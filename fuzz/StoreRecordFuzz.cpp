// Fuzzes how the save store decodes one record: a row key and a sealed value as they come out
// of progress.db, deciphered and read as text, int or flag.
//
// Input: [flags] [key length] [key] [value length, 2 bytes] [value] [tamper at, 2 bytes]
// [tamper mask] [raw row key, up to 32 bytes] [raw sealed value: the rest]. Missing bytes read
// as zero.
//
// Each input checks the cipher alone (a sealed value opens to its text; one changed byte, a cut
// or another row makes it fail; raw bytes never open), then, unless flag 0x80 is set, plants a
// good record in a real file and opens the store on it: the key must read its value in every
// form. With flag 0x08 the raw record and a value moved from another row are planted beside it
// and must read absent (the store then recovers from a damaged file, which is slower). Flags
// 0x01 / 0x02 store the row keys / the values as SQLite text instead of blobs, as a tool that
// edited the file might (a text row key is no record: it reads absent); 0x04 adds a twin of the
// good row in the other storage class, holding an older value.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "StoreValue.h"
#include "platform/store/PrefCipher.h"
#include "platform/store/PrefStore.h"

namespace {

constexpr const char* kSecret = "fuzz-store-secret";
constexpr std::uint8_t kRowAsText = 0x01;
constexpr std::uint8_t kValueAsText = 0x02;
constexpr std::uint8_t kTwin = 0x04;
constexpr std::uint8_t kFailing = 0x08;
constexpr std::uint8_t kCipherOnly = 0x80;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "store_record_fuzz: %s\n", what.c_str());
    std::abort();
}

struct Planted {
    std::string row;
    std::string sealed;
    bool rowAsText = false;
    bool valueAsText = false;
};

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::size_t u16() {
        const std::size_t low = byte();
        return low | static_cast<std::size_t>(byte()) << 8;
    }
    std::string bytes(std::size_t n) {
        const std::size_t take = n < size_ - at_ ? n : size_ - at_;
        std::string out(reinterpret_cast<const char*>(data_ + at_), take);
        at_ += take;
        return out;
    }
    std::string rest() { return bytes(size_ - at_); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

struct Setup {
    zt::fuzz::FuzzScratch scratch{"store-record"};
    zt::PrefStoreSettings settings{scratch.file("run"), "progress.db", kSecret};
    std::unique_ptr<zt::PrefCipher> cipher;
    std::string emptyFile; // a progress file with no rows, as the store makes it

    Setup() {
        cipher = std::make_unique<zt::PrefCipher>(zt::PrefCipher::SecretFromText(kSecret));
        {
            zt::PrefStore store(settings, [](const std::string& line) { fail("a new store reports: " + line); });
            if (!store.IsPersistent()) fail("the new store has no file");
        }
        std::ifstream in(scratch.file("run/progress.db"), std::ios::binary);
        emptyFile.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (emptyFile.empty()) fail("the store left no file");
    }

    // A progress file with these rows and nothing else beside it (no copy from an earlier
    // save): the store finds them at open as if the game had saved them.
    void plant(const std::vector<Planted>& rows) const {
        scratch.clear();
        scratch.write("run/progress.db", emptyFile);
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(scratch.file("run/progress.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK) {
            fail("cannot open the planted file");
        }
        const auto check = [db](int rc, int expected, const char* what) {
            if (rc != expected) fail(std::string(what) + ": " + sqlite3_errmsg(db));
        };
        sqlite3_stmt* put = nullptr;
        check(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (hkey, value) VALUES (?1, ?2)", -1, &put, nullptr),
              SQLITE_OK, "prepare");
        for (const Planted& p : rows) {
            sqlite3_reset(put);
            check(p.rowAsText ? sqlite3_bind_text64(put, 1, p.row.data(), p.row.size(), SQLITE_TRANSIENT, SQLITE_UTF8)
                              : sqlite3_bind_blob64(put, 1, p.row.data(), p.row.size(), SQLITE_TRANSIENT),
                  SQLITE_OK, "bind");
            check(p.valueAsText
                      ? sqlite3_bind_text64(put, 2, p.sealed.data(), p.sealed.size(), SQLITE_TRANSIENT, SQLITE_UTF8)
                      : sqlite3_bind_blob64(put, 2, p.sealed.data(), p.sealed.size(), SQLITE_TRANSIENT),
                  SQLITE_OK, "bind");
            check(sqlite3_step(put), SQLITE_DONE, "insert");
        }
        sqlite3_finalize(put);
        check(sqlite3_close(db), SQLITE_OK, "close");
    }
};

std::unique_ptr<Setup> setup; // made once; its scratch folder goes at exit

std::string shown(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        char hex[5];
        std::snprintf(hex, sizeof hex, c >= 0x20 && c < 0x7f && c != '\\' ? "%c" : "\\x%02x", c);
        out += hex;
    }
    return "\"" + out + "\"";
}

void checkCipher(const zt::PrefCipher& cipher, const std::string& key, const std::string& value, std::size_t tamperAt,
                 std::uint8_t mask, const std::string& rawRow, const std::string& rawSealed) {
    const std::string row = cipher.Row(key);
    if (row.size() != zt::PrefCipher::kRowKeySize) fail("a row key of another size");
    if (cipher.Row(key) != row) fail("the row key of " + shown(key) + " changes");
    const std::string sealed = cipher.Seal(row, value);
    if (cipher.Open(row, sealed) != std::optional<std::string>(value))
        fail("a sealed " + shown(value) + " does not open");
    std::string changed = sealed;
    changed[tamperAt % changed.size()] = static_cast<char>(changed[tamperAt % changed.size()] ^ (mask ? mask : 1));
    if (cipher.Open(row, changed)) fail("a changed byte still opens");
    if (cipher.Open(row, sealed.substr(0, tamperAt % sealed.size()))) fail("a cut value still opens");
    if (cipher.Open(cipher.Row(key + "'"), sealed)) fail("a value opens under another row");
    if (cipher.Open(rawRow, rawSealed)) fail("raw bytes open");
    if (cipher.OpensCheck(rawSealed) || cipher.OpensCheck(sealed)) fail("raw bytes or a value pass the key check");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setup = std::make_unique<Setup>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in(data, size);
    const std::uint8_t flags = in.byte();
    const std::string key = in.bytes(in.byte());
    const std::string value = in.bytes(in.u16());
    const std::size_t tamperAt = in.u16();
    const std::uint8_t mask = in.byte();
    const std::string rawRow = in.bytes(zt::PrefCipher::kRowKeySize);
    const std::string rawSealed = in.rest();

    const zt::PrefCipher& cipher = *setup->cipher;
    checkCipher(cipher, key, value, tamperAt, mask, rawRow, rawSealed);
    if (flags & kCipherOnly) return 0;

    // The good record; with kFailing one sealed for another row and the raw one, which loses to
    // the good record when it has the same row key. With kTwin the good row is there twice, once as
    // text and once as a blob (to SQLite two keys), the other copy holding an older value.
    const std::string row = cipher.Row(key);
    const std::string movedKey = key + "\x01moved";
    const bool rowAsText = (flags & kRowAsText) != 0;
    const bool valueAsText = (flags & kValueAsText) != 0;
    const std::string older = value + "'";
    std::vector<Planted> rows;
    // Whichever of the good row and its twin is text fails its check.
    const bool failing = (flags & (kFailing | kTwin)) != 0 || rowAsText;
    if (flags & kFailing) {
        if (!rawRow.empty()) rows.push_back(Planted{rawRow, rawSealed, rowAsText, valueAsText});
        rows.push_back(
            Planted{cipher.Row(movedKey), cipher.Seal(cipher.Row(key + "\x01other"), value), rowAsText, valueAsText});
    }
    if (flags & kTwin) rows.push_back(Planted{row, cipher.Seal(row, older), !rowAsText, valueAsText});
    rows.push_back(Planted{row, cipher.Seal(row, value), rowAsText, valueAsText});
    setup->plant(rows);

    std::vector<std::string> reports;
    zt::PrefStore store(setup->settings, [&reports](const std::string& line) { reports.push_back(line); });
    if (!store.IsPersistent()) fail("the store did not open its file: " + (reports.empty() ? "" : reports.front()));
    // A row key the store did not write (text, not a blob) is not a record: the key reads the
    // twin's older value then, or nothing.
    const std::optional<std::string> expected = !rowAsText        ? std::optional<std::string>(value)
                                                : (flags & kTwin) ? std::optional<std::string>(older)
                                                                  : std::nullopt;
    if (store.HasKey(key) != expected.has_value()) {
        fail("the record of " + shown(key) + (expected ? " reads absent" : " reads though its row key is text"));
    }
    const std::string text = store.GetString(key);
    if (text != expected.value_or("")) {
        fail("the record of " + shown(key) + " reads " + shown(text) + ", not " + shown(expected.value_or("")));
    }
    if (store.GetInt(key) != zt::fuzz::StoreValue::intOf(text)) {
        fail(shown(text) + " reads as " + std::to_string(store.GetInt(key)) + ", not " +
             std::to_string(zt::fuzz::StoreValue::intOf(text)));
    }
    if (store.GetBool(key) != zt::fuzz::StoreValue::boolOf(text)) fail(shown(text) + " reads as the wrong flag");
    if (store.PeekSaved(key) != expected) fail("the saved " + shown(key) + " peeks otherwise than it reads");
    if (store.HasKey(movedKey) || !store.GetString(movedKey).empty() || store.PeekSaved(movedKey)) {
        fail("a value moved onto another row reads");
    }
    if (failing == reports.empty()) {
        fail(failing ? "failing rows were dropped without a report" : "sound rows were reported: " + reports.front());
    }
    if (store.IsDirty()) fail("a store fresh from its file has unsaved writes");

    // What is written and saved reads back from the file as it was written.
    const std::string written = key + "\x02written";
    store.SetString(written, value);
    if (!store.Save()) fail("saving onto the planted file failed");
    if (store.PeekSaved(written) != std::optional<std::string>(value)) fail("a saved value peeks otherwise");
    return 0;
}
