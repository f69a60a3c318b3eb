#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "platform/store/PrefCipher.h"
#include "platform/store/PrefStore.h"
#include "support/TempDir.h"

namespace zt::test {
namespace {

constexpr const char* kSecret = "row-type-secret";

// A row whose key is SQLite text rather than a blob, as a tool that edited progress.db might
// leave it. SQLite never matches such a key to the blob the store looks a key up by, so the row
// is no record of the store's: it must fail its check like a damaged value, never read as a
// second copy of a row.
struct RowTypeCase {
    const char* name;
    bool keepBlobRow; // the store's own row stays beside the text one, holding the newer value
    std::optional<std::string> reads;
};

const RowTypeCase kRowTypeCases[] = {
    {"text row key alone", false, std::nullopt},
    {"text row key beside the blob row", true, std::string("250")},
};

void PrintTo(const RowTypeCase& c, std::ostream* os) { *os << c.name; }

class PrefStoreRowTypeTest : public ::testing::TestWithParam<RowTypeCase> {
protected:
    TempDir dir;
    PrefStoreSettings settings{dir.path(), "progress.db", kSecret};
    std::vector<std::string> reports;

    std::unique_ptr<PrefStore> open() {
        return std::make_unique<PrefStore>(settings, [this](const std::string& line) { reports.push_back(line); });
    }
};

TEST_P(PrefStoreRowTypeTest, ATextRowKeyFailsItsCheckAndTheStoreKeepsSaving) {
    const RowTypeCase& c = GetParam();
    std::string goodCopy;
    {
        auto store = open();
        store->SetString("111999", "250");
        ASSERT_TRUE(store->Save());
        goodCopy = store->GoodCopyPath();
    }
    {
        const PrefCipher cipher(PrefCipher::SecretFromText(kSecret));
        const std::string row = cipher.Row("111999");
        const std::string older = cipher.Seal(row, "120");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2((dir.path() + "/progress.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* put = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO prefs (hkey, value) VALUES (?1, ?2)", -1, &put, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text64(put, 1, row.data(), row.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        sqlite3_bind_blob64(put, 2, older.data(), older.size(), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(put), SQLITE_DONE);
        sqlite3_finalize(put);
        if (!c.keepBlobRow) {
            EXPECT_EQ(sqlite3_exec(db, "DELETE FROM prefs WHERE typeof(hkey) = 'blob'", nullptr, nullptr, nullptr),
                      SQLITE_OK);
        }
        ASSERT_EQ(sqlite3_close(db), SQLITE_OK);
    }
    // Without the copy from the last save, the store keeps what passes.
    std::filesystem::remove(goodCopy);

    auto store = open();
    ASSERT_TRUE(store->IsPersistent()) << (reports.empty() ? "" : reports.front());
    EXPECT_EQ(reports.size(), 1u) << "the row that fails is told once";
    EXPECT_EQ(store->HasKey("111999"), c.reads.has_value());
    EXPECT_EQ(store->GetString("111999"), c.reads.value_or(""));
    EXPECT_EQ(store->PeekSaved("111999"), c.reads);

    store->SetString("playerName", "Zombina");
    ASSERT_TRUE(store->Save());
    store.reset();
    reports.clear();
    auto again = open();
    EXPECT_TRUE(reports.empty()) << reports.front();
    EXPECT_EQ(again->GetString("playerName"), "Zombina");
    EXPECT_EQ(again->PeekSaved("111999"), c.reads);
}

INSTANTIATE_TEST_SUITE_P(Store, PrefStoreRowTypeTest, ::testing::ValuesIn(kRowTypeCases));

} // namespace
} // namespace zt::test
