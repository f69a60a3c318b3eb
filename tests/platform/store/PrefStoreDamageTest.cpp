#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/store/PrefCipher.h"
#include "platform/store/PrefFile.h"
#include "platform/store/PrefStoreFixture.h"

namespace zt::test {
namespace {

using PrefStoreDamageTest = PrefStoreFixture;

std::string shoppingList() {
    std::string text;
    while (text.size() < 8192)
        text += "this is not a database, it is a shopping list\n";
    return text;
}

// A saved store with a few keys in `folder`.
void saveSome(const PrefStoreSettings& s) {
    PrefStore store(s, [](const std::string& line) { ADD_FAILURE() << line; });
    for (int i = 0; i < 60; ++i)
        store.SetInt("zombie " + std::to_string(i), i);
    store.SetString("name", "Ana");
    ASSERT_TRUE(store.Save());
}

// Every bad progress file is moved aside under a new name, exactly as it was, with one line
// that names it and where it went, and the game plays on with a fresh file.
TEST_F(PrefStoreDamageTest, BadProgressFileIsMovedAsideAndTheStoreStartsFresh) {
    const struct {
        const char* name;
        std::function<void(const TempDir&)> damage;
        const char* says;
        bool keepsLog;
    } cases[] = {
        {"garbage", [](const TempDir& d) { d.write("progress.db", shoppingList()); }, "not a readable progress file",
         false},
        {"garbage with a log",
         [](const TempDir& d) {
             d.write("progress.db", shoppingList());
             d.write("progress.db-wal", "half a log");
         },
         "not a readable progress file", true},
        {"cut short",
         [](const TempDir& d) {
             saveSome(settingsIn(d));
             const std::string path = d.path() + "/progress.db";
             std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
         },
         "", false},
        {"cut inside its header",
         [](const TempDir& d) {
             saveSome(settingsIn(d));
             std::filesystem::resize_file(d.path() + "/progress.db", 50);
         },
         "", false},
        {"another secret", [](const TempDir& d) { saveSome(settingsIn(d, "the secret of another install")); },
         "another secret than the ZEDTOWN_STORE_KEY setting", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        c.damage(folder);
        const std::string path = folder.path() + "/progress.db";
        const std::string before = readBytes(path);
        reports.clear();

        auto store = open(settingsIn(folder));
        ASSERT_EQ(reports.size(), 1u);
        const std::string& line = reports[0];
        EXPECT_NE(line.find(path + " "), std::string::npos) << line;
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
        const auto aside = setAside(folder.path(), "progress.db");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(line.find("moved it to " + folder.path() + "/" + aside[0]), std::string::npos) << line;
        EXPECT_EQ(readBytes(folder.path() + "/" + aside[0]), before) << "set aside as it was found";
        if (c.keepsLog) {
            EXPECT_EQ(readBytes(folder.path() + "/" + aside[0] + "-wal"), "half a log");
        }

        EXPECT_TRUE(store->IsPersistent());
        EXPECT_FALSE(store->HasKey("name"));
        store->SetInt("kills", 1);
        ASSERT_TRUE(store->Save());
        store.reset();
        EXPECT_EQ(open(settingsIn(folder))->GetInt("kills"), 1);
        EXPECT_EQ(reports.size(), 1u);
    }
}

// What a crash before the first save ever finished can leave.
TEST_F(PrefStoreDamageTest, EmptyProgressFileIsANewFile) {
    dir.write("progress.db", "");
    auto store = open();
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(setAside(dir.path(), "progress.db").empty());
    store->SetInt("kills", 1);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(open()->GetInt("kills"), 1);
}

TEST_F(PrefStoreDamageTest, SetAsideNeverReplacesAnEarlierOne) {
    for (int i = 0; i < 3; ++i) {
        dir.write("progress.db", shoppingList() + std::to_string(i));
        open();
    }
    const auto aside = setAside(dir.path(), "progress.db");
    ASSERT_EQ(aside.size(), 3u);
    EXPECT_EQ(reports.size(), 3u);
}

// Without its key the progress file cannot be read, so a bad key file takes it aside too.
TEST_F(PrefStoreDamageTest, BadKeyFileIsMovedAsideWithTheProgressFile) {
    const struct {
        const char* name;
        std::string key;
    } cases[] = {{"short", "12345"}, {"empty", ""}, {"long", std::string(64, 'k')}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        saveSome(settingsIn(folder, ""));
        folder.write("store.key", c.key);
        reports.clear();

        auto store = open(settingsIn(folder, ""));
        ASSERT_EQ(reports.size(), 1u);
        const std::string& line = reports[0];
        EXPECT_EQ(line.rfind(folder.path() + "/store.key is damaged", 0), 0u) << line;
        const auto keyAside = setAside(folder.path(), "store.key");
        const auto fileAside = setAside(folder.path(), "progress.db");
        ASSERT_EQ(keyAside.size(), 1u);
        ASSERT_EQ(fileAside.size(), 1u);
        EXPECT_NE(line.find(keyAside[0]), std::string::npos) << line;
        EXPECT_NE(line.find(fileAside[0]), std::string::npos) << line;
        EXPECT_EQ(readBytes(folder.path() + "/" + keyAside[0]), c.key);

        EXPECT_FALSE(store->HasKey("name"));
        EXPECT_EQ(readBytes(folder.path() + "/store.key").size(), 32u);
        store->SetInt("kills", 1);
        ASSERT_TRUE(store->Save());
        store.reset();
        EXPECT_EQ(open(settingsIn(folder, ""))->GetInt("kills"), 1);
        EXPECT_EQ(reports.size(), 1u);
    }
}

TEST_F(PrefStoreDamageTest, MissingKeyFileSetsTheProgressFileAsideNamingTheKeyFile) {
    saveSome(settings(""));
    std::filesystem::remove(file("store.key"));
    auto store = open("");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(file("progress.db") + " was enciphered with another secret"), std::string::npos)
        << reports[0];
    EXPECT_NE(reports[0].find(file("store.key") + " was missing"), std::string::npos) << reports[0];
    EXPECT_EQ(setAside(dir.path(), "progress.db").size(), 1u);
    EXPECT_FALSE(store->HasKey("name"));
}

// A row whose value fails its check reads as absent and is reported at open; the file keeps it
// until the game writes that key again.
TEST_F(PrefStoreDamageTest, ValuesMovedBetweenRowsReadAsAbsent) {
    {
        auto store = open();
        store->SetInt("kills", 10);
        store->SetInt("deaths", 4);
        store->SetBool("seenIntro", true);
        ASSERT_TRUE(store->Save());
    }
    {
        const PrefCipher cipher(PrefCipher::SecretFromText(kSecret));
        PrefFile::Opening opening = PrefFile::Open(file("progress.db"), cipher);
        ASSERT_EQ(opening.fault, PrefFile::Fault::None) << opening.problem;
        auto rows = opening.file->ReadAll();
        ASSERT_TRUE(rows.ok());
        std::string kills;
        std::string deaths;
        for (const auto& row : rows.value()) {
            if (row.key == cipher.Row("kills")) kills = row.sealed;
            if (row.key == cipher.Row("deaths")) deaths = row.sealed;
        }
        ASSERT_TRUE(opening.file->Commit(false, {{cipher.Row("kills"), deaths}, {cipher.Row("deaths"), kills}}).ok());
    }

    auto store = open();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].rfind(file("progress.db") + ": 2 saved values fail", 0), 0u) << reports[0];
    EXPECT_FALSE(store->HasKey("kills"));
    EXPECT_FALSE(store->HasKey("deaths"));
    EXPECT_TRUE(store->GetBool("seenIntro"));
    EXPECT_EQ(store->PeekSaved("kills"), std::nullopt);
    EXPECT_TRUE(setAside(dir.path(), "progress.db").empty());

    store->SetInt("kills", 11);
    ASSERT_TRUE(store->Save());
    store.reset();
    reports.clear();
    auto reopened = open();
    EXPECT_EQ(reopened->GetInt("kills"), 11);
    EXPECT_FALSE(reopened->HasKey("deaths"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("1 saved value fails"), std::string::npos) << reports[0];
}

TEST_F(PrefStoreDamageTest, UnreadableKeyFileIsLeftAloneAndTheStoreKeepsToMemory) {
    if (::geteuid() == 0) GTEST_SKIP() << "file modes do not bind root";
    saveSome(settings(""));
    ASSERT_EQ(::chmod(file("store.key").c_str(), 0), 0);
    auto store = open("");
    ::chmod(file("store.key").c_str(), 0600);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].rfind(file("store.key") + " could not be read", 0), 0u) << reports[0];
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(setAside(dir.path(), "store.key").empty());
    EXPECT_TRUE(setAside(dir.path(), "progress.db").empty());
}

} // namespace
} // namespace zt::test
