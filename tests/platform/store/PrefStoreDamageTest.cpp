#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/store/PrefCipher.h"
#include "platform/store/PrefFile.h"
#include "platform/store/PrefStoreFixture.h"
#include "support/FileModesBind.h"

namespace zt::test {
namespace {

using State = PrefStoreFixture::State;

// Progress a player might have: gold, sound on, level 2 open, the shotgun, last level 3.
const State kSaved = {{"111999", "250"}, {"meu_audio", "True"}, {"Level2", "1"},
                      {"690120067", "S"}, {"estavaJogando", "3"}, {"playerName", "Zombina Lopes"}};

std::string shoppingList() {
    std::string text;
    while (text.size() < 8192)
        text += "this is not a database, it is a shopping list\n";
    return text;
}

// What the store holds after its first open on the damaged folder.
enum class Outcome {
    Kept,     // the progress file was sound: nothing happens
    Restored, // the copy kept at the last save took the file's place
    Salvaged, // no sound copy: the values that pass were kept, the rest lost
    Fresh,    // nothing could be read: an empty store
};

// A folder holding kSaved, its progress file, the copy kept at the last save and its key.
struct SavedFolder {
    const TempDir& folder;
    const PrefStoreSettings& settings;
    std::string main() const { return folder.path() + "/progress.db"; }
    std::string copy() const { return folder.path() + "/progress.db.good"; }
    std::string key() const { return folder.path() + "/store.key"; }
};

struct DamageCase {
    const char* name;
    bool keyFile; // the per-install key file, else the key setting
    std::function<void(const SavedFolder&)> damage;
    Outcome outcome;
    std::vector<std::string> lost;  // Salvaged: the keys whose values failed their check
    std::vector<std::string> aside; // the files moved aside, by name
    const char* says;               // in the one line told; nullptr: nothing is told
};

const char* const kMain = "progress.db";
const char* const kCopy = "progress.db.good";
const char* const kKey = "store.key";

const DamageCase kDamageCases[] = {
    {"cut in half", false, [](const SavedFolder& f) { PrefStoreFixture::cutInHalf(f.main()); }, Outcome::Restored, {},
     {kMain}, "restored the progress saved at"},
    {"cut inside its header", false, [](const SavedFolder& f) { PrefStoreFixture::cutTo(f.main(), 50); },
     Outcome::Restored, {}, {kMain}, "restored the progress saved at"},
    {"not a database", false, [](const SavedFolder& f) { PrefStoreFixture::writeBytes(f.main(), shoppingList()); },
     Outcome::Restored, {}, {kMain}, "is not a readable progress file"},
    {"one bit of a value flipped", false,
     [](const SavedFolder& f) { PrefStoreFixture::flipValueBit(f.main(), f.settings, "111999"); }, Outcome::Restored,
     {}, {kMain}, "has 1 saved value that fails its check"},
    {"two values swapped", false,
     [](const SavedFolder& f) { PrefStoreFixture::swapValues(f.main(), f.settings, "111999", "estavaJogando"); },
     Outcome::Restored, {}, {kMain}, "has 2 saved values that fail their check"},
    {"missing", false, [](const SavedFolder& f) { std::filesystem::remove(f.main()); }, Outcome::Restored, {}, {},
     "was missing; restored the progress saved at"},
    {"empty", false, [](const SavedFolder& f) { PrefStoreFixture::cutTo(f.main(), 0); }, Outcome::Restored, {}, {},
     "was empty; restored the progress saved at"},
    {"cut in half, and the copy cut too", false,
     [](const SavedFolder& f) {
         PrefStoreFixture::cutInHalf(f.main());
         PrefStoreFixture::cutInHalf(f.copy());
     },
     Outcome::Fresh, {}, {kMain, kCopy}, "starting with no saved progress"},
    {"cut in half, with no copy", false,
     [](const SavedFolder& f) {
         PrefStoreFixture::cutInHalf(f.main());
         std::filesystem::remove(f.copy());
     },
     Outcome::Fresh, {}, {kMain}, "there is no copy from an earlier save to restore; starting with no saved progress"},
    {"one bit flipped, with no copy", false,
     [](const SavedFolder& f) {
         PrefStoreFixture::flipValueBit(f.main(), f.settings, "111999");
         std::filesystem::remove(f.copy());
     },
     Outcome::Salvaged, {"111999"}, {kMain}, "and kept the 5 values that pass"},
    {"two values swapped, and the copy not a database", false,
     [](const SavedFolder& f) {
         PrefStoreFixture::swapValues(f.main(), f.settings, "111999", "Level2");
         PrefStoreFixture::writeBytes(f.copy(), shoppingList());
     },
     Outcome::Salvaged, {"111999", "Level2"}, {kMain, kCopy}, "and kept the 4 values that pass"},
    {"missing, and the copy cut in half", false,
     [](const SavedFolder& f) {
         std::filesystem::remove(f.main());
         PrefStoreFixture::cutInHalf(f.copy());
     },
     Outcome::Fresh, {}, {kCopy}, "was missing; the copy kept at the last save"},
    {"sound, with the copy damaged", false, [](const SavedFolder& f) { PrefStoreFixture::cutInHalf(f.copy()); },
     Outcome::Kept, {}, {}, nullptr},
    {"enciphered under another key setting", false,
     [](const SavedFolder& f) {
         for (const auto& entry : std::filesystem::directory_iterator(f.folder.path()))
             std::filesystem::remove(entry.path());
         PrefStoreFixture::saveState(PrefStoreSettings{f.folder.path(), "progress.db", "another install"}, kSaved);
     },
     Outcome::Fresh, {}, {kMain, kCopy}, "was enciphered with another secret than the ZEDTOWN_STORE_KEY setting"},
    {"key file missing", true, [](const SavedFolder& f) { std::filesystem::remove(f.key()); }, Outcome::Fresh, {},
     {kMain, kCopy}, "(the key file "},
    {"key file of another install", true,
     [](const SavedFolder& f) { PrefStoreFixture::writeBytes(f.key(), std::string(32, 'k')); }, Outcome::Fresh, {},
     {kMain, kCopy}, "was enciphered with another secret than the key file"},
    {"key file cut short", true, [](const SavedFolder& f) { PrefStoreFixture::writeBytes(f.key(), "12345"); },
     Outcome::Fresh, {}, {kKey, kMain, kCopy}, "store.key is damaged (5 bytes"},
    {"key file empty", true, [](const SavedFolder& f) { PrefStoreFixture::writeBytes(f.key(), ""); }, Outcome::Fresh,
     {}, {kKey, kMain, kCopy}, "store.key is damaged (0 bytes"},
    {"key file too long", true,
     [](const SavedFolder& f) { PrefStoreFixture::writeBytes(f.key(), std::string(64, 'k')); }, Outcome::Fresh, {},
     {kKey, kMain, kCopy}, "store.key is damaged (longer than"},
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class PrefStoreDamageTest : public PrefStoreFixture, public ::testing::WithParamInterface<DamageCase> {};

// Whatever the damage, the store opens on wholly one state: the saved one, the values of it
// that pass, or none; what failed is moved aside as it was found, and the player is told once.
TEST_P(PrefStoreDamageTest, OpensOnWhollyOneStateAndTellsOnce) {
    const DamageCase& c = GetParam();
    const PrefStoreSettings s = settings(c.keyFile ? "" : kSecret);
    const SavedFolder saved{dir, s};
    saveState(s, kSaved);
    ASSERT_TRUE(std::filesystem::exists(saved.copy())) << "a save keeps a copy";
    c.damage(saved);
    std::map<std::string, std::string> before;
    for (const std::string& name : c.aside)
        before[name] = readBytes(file(name));

    auto store = open(s);
    if (c.says) {
        ASSERT_EQ(reports.size(), 1u);
        const std::string& line = reports[0];
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
        const bool aboutKey = !c.aside.empty() && c.aside[0] == std::string(kKey);
        EXPECT_EQ(line.rfind(file(aboutKey ? kKey : kMain) + " ", 0), 0u) << line;
    } else {
        EXPECT_TRUE(reports.empty()) << reports.front();
    }
    for (const char* name : {kMain, kCopy, kKey}) {
        const auto moved = setAside(dir.path(), name);
        const bool expected = std::find(c.aside.begin(), c.aside.end(), name) != c.aside.end();
        ASSERT_EQ(moved.size(), expected ? 1u : 0u) << name;
        if (!expected) continue;
        EXPECT_NE(reports[0].find(file(moved[0])), std::string::npos) << "names where " << name << " went";
        EXPECT_EQ(readBytes(file(moved[0])), before[name]) << name << " is set aside as it was found";
    }

    State now;
    switch (c.outcome) {
    case Outcome::Kept:
    case Outcome::Restored:
        now = kSaved;
        break;
    case Outcome::Salvaged:
        now = without(kSaved, c.lost);
        break;
    case Outcome::Fresh:
        break;
    }
    EXPECT_TRUE(store->IsPersistent());
    expectHolds(*store, now, {kSaved});
    if (c.outcome != Outcome::Kept) {
        EXPECT_EQ(stateOf(saved.copy(), *cipherOf(s), {kSaved}), now) << "the copy is sound again";
    }

    store->SetString("estavaJogando", "9");
    ASSERT_TRUE(store->Save());
    store.reset();
    now["estavaJogando"] = "9";
    EXPECT_EQ(stateOf(saved.copy(), *cipherOf(s), {kSaved}), now) << "the save refreshed the copy";
    reports.clear();
    expectHolds(*open(s), now, {kSaved});
    EXPECT_TRUE(reports.empty()) << reports.front();
}

std::string caseName(const ::testing::TestParamInfo<DamageCase>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) {
        const char ch = *p;
        if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) {
            name += ch;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Faults, PrefStoreDamageTest, ::testing::ValuesIn(kDamageCases), caseName);

using PrefStoreDamageOnceTest = PrefStoreFixture;

// What a crash before the first save ever finished can leave.
TEST_F(PrefStoreDamageOnceTest, EmptyProgressFileWithNoCopyIsANewFile) {
    dir.write("progress.db", "");
    auto store = open();
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(setAside(dir.path(), "progress.db").empty());
    store->SetInt("kills", 1);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(open()->GetInt("kills"), 1);
}

TEST_F(PrefStoreDamageOnceTest, SetAsideNeverReplacesAnEarlierOne) {
    for (int i = 0; i < 3; ++i) {
        dir.write("progress.db", shoppingList() + std::to_string(i));
        open();
    }
    const auto aside = setAside(dir.path(), "progress.db");
    ASSERT_EQ(aside.size(), 3u);
    EXPECT_EQ(reports.size(), 3u);
    for (std::size_t i = 0; i < aside.size(); ++i)
        EXPECT_EQ(readBytes(file(aside[i])).back(), static_cast<char>('0' + i)) << aside[i];
}

// Damaged files set aside are not kept for ever: the newest five stay, and the start that
// removes the oldest says which it removed.
TEST_F(PrefStoreDamageOnceTest, TheNewestFiveDamagedFilesAreKept) {
    for (int i = 0; i < 7; ++i) {
        dir.write("progress.db", shoppingList() + std::to_string(i));
        reports.clear();
        open();
        ASSERT_EQ(reports.size(), 1u);
        const bool removes = i >= 5;
        EXPECT_EQ(reports[0].find("; removed the oldest file set aside, ") != std::string::npos, removes)
            << reports[0];
    }
    const auto aside = setAside(dir.path(), "progress.db");
    ASSERT_EQ(aside.size(), 5u);
    for (std::size_t i = 0; i < aside.size(); ++i)
        EXPECT_EQ(readBytes(file(aside[i])).back(), static_cast<char>('2' + i)) << aside[i];
}

// Every line told is one line: SQLite's many-line verdict is folded, and a folder name with
// control characters in it is written with escapes, as the command line writes values.
TEST_F(PrefStoreDamageOnceTest, EveryReportIsOneLine) {
    struct Case {
        const char* name;
        std::string folder;
        std::function<void(const std::string& folder)> damage;
        const char* says;
    };
    const Case cases[] = {
        {"integrity check of several lines", dir.path() + "/plain",
         [](const std::string& folder) {
             // The cell pointers of the last page (the values' table) point past its end.
             std::string bytes = readBytes(folder + "/progress.db");
             for (std::size_t k = 8; k < 12; ++k)
                 bytes[bytes.size() - 4096 + k] = static_cast<char>(bytes[bytes.size() - 4096 + k] ^ 0xff);
             writeBytes(folder + "/progress.db", bytes);
         },
         "failed its integrity check (*** in database main ***; On tree page "},
        {"control characters in the folder's name", dir.path() + "/save\nforged line\x1b[31m",
         [](const std::string& folder) { writeBytes(folder + "/progress.db", shoppingList()); },
         "/save\\nforged line\\x1b[31m/progress.db is not a readable progress file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrefStoreSettings s = settings();
        s.directory = c.folder;
        saveState(s, kSaved);
        c.damage(c.folder);
        reports.clear();
        auto store = open(s);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].find_first_of("\n\r\x1b"), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find(c.says), std::string::npos) << reports[0];
        expectHolds(*store, kSaved, {}); // from the copy
    }
}

// What processes that died while writing left: the temporary files of the progress file, of
// its copy and of the key file. Those of a live process stay.
TEST_F(PrefStoreDamageOnceTest, TemporariesOfDeadProcessesAreRemovedAtStart) {
    saveState(settings(""), kSaved);
    const char* const dead[] = {"progress.db.new-999999999", "progress.db.new-999999999-0123456789abcdef",
                                "progress.db.good.new-999999998-00ff00ff00ff00ff", "store.key.new-999999997",
                                "store.key.new-999999997-aa55aa55aa55aa55"};
    for (const char* name : dead)
        dir.write(name, "left by a process killed while writing\n");
    const std::string live = "store.key.new-1-0123456789abcdef"; // pid 1 is always running
    dir.write(live, "being written\n");
    auto store = open("");
    EXPECT_TRUE(reports.empty()) << reports.front();
    for (const char* name : dead)
        EXPECT_FALSE(std::filesystem::exists(file(name))) << name;
    EXPECT_TRUE(std::filesystem::exists(file(live)));
    expectHolds(*store, kSaved, {});
}

TEST_F(PrefStoreDamageOnceTest, UnreadableKeyFileIsLeftAloneAndTheStoreKeepsToMemory) {
    const FileModesBind modesBind; // root too is stopped by the key file's mode
    ASSERT_TRUE(modesBind.ok());
    saveState(settings(""), kSaved);
    ASSERT_EQ(::chmod(file("store.key").c_str(), 0), 0);
    auto store = open("");
    ::chmod(file("store.key").c_str(), 0600);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].rfind(file("store.key") + " could not be read", 0), 0u) << reports[0];
    EXPECT_FALSE(store->IsPersistent());
    for (const char* name : {kMain, kCopy, kKey})
        EXPECT_TRUE(setAside(dir.path(), name).empty()) << name;
}

} // namespace
} // namespace zt::test
