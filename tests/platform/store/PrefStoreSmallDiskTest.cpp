#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/PrefStoreFixture.h"
#include "support/SmallDisk.h"

namespace zt::test {
namespace {

// A phone with 200 KB free: the progress file is some 12 KB, so every save must fit.
constexpr std::size_t kDiskBytes = 200 * 1024;

class PrefStoreSmallDiskTest : public PrefStoreFixture {
protected:
    SmallDisk disk{kDiskBytes};
    PrefStoreSettings onDisk() const {
        PrefStoreSettings s = settings();
        s.directory = disk.path() + "/save";
        return s;
    }
};

// The saves of a long campaign, as the game makes them: the gold at every kill, a level
// opened now and then. Every one of them reaches the file, and the folder stays small.
TEST_F(PrefStoreSmallDiskTest, EverySaveOfALongCampaignFits) {
    SCOPED_TRACE(disk.describe());
    const PrefStoreSettings s = onDisk();
    std::uintmax_t longestLog = 0;
    {
        const SmallDisk::Limit limit(disk);
        auto store = open(s);
        for (int save = 1; save <= 600; ++save) {
            store->SetInt("111999", save * 3);
            if (save % 30 == 0) {
                store->SetInt("Level" + std::to_string(save / 30 + 1), 1);
                store->SetInt("estavaJogando", save / 30);
            }
            ASSERT_TRUE(store->Save()) << "save " << save << ": " << (reports.empty() ? "" : reports.front());
            longestLog = std::max(longestLog, std::filesystem::file_size(s.directory + "/progress.db-wal"));
        }
    }
    EXPECT_TRUE(reports.empty()) << reports.front();
    // SQLite's own checkpoint comes at 4 MB of log; the store's keeps it to a few pages.
    EXPECT_LE(longestLog, 64u * 1024) << "the write-ahead log at its longest";
    auto store = open(s);
    EXPECT_EQ(store->GetInt("111999"), 1800);
    for (int level = 2; level <= 21; ++level)
        EXPECT_EQ(store->GetInt("Level" + std::to_string(level)), 1) << level;
    EXPECT_TRUE(reports.empty()) << reports.front();
}

// A disk filled by something else: the save fails and keeps everything unsaved, and the first
// save after space comes back makes it all durable.
TEST_F(PrefStoreSmallDiskTest, ASaveThatFoundNoSpaceSucceedsOnceThereIsSpace) {
    if (!disk.mounted()) GTEST_SKIP() << "needs a real small disk (root); PrefStoreSaveFaultTest covers the limit";
    const PrefStoreSettings s = onDisk();
    auto store = open(s);
    store->SetInt("111999", 10);
    ASSERT_TRUE(store->Save());
    // Its copy too is made before the disk fills.
    store->Flush();

    const std::string filler = disk.path() + "/photos";
    {
        std::FILE* f = std::fopen(filler.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::string block(4096, 'p');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
        }
        std::fclose(f);
    }
    for (int kill = 1; kill <= 20; ++kill) {
        store->SetInt("111999", 10 + kill);
        store->SetString("diary" + std::to_string(kill), std::string(100, 'd'));
        EXPECT_FALSE(store->Save()) << "the disk is full";
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("saving failed"), std::string::npos) << reports[0];
    EXPECT_EQ(store->GetInt("111999"), 30);

    std::filesystem::remove(filler);
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(reports.size(), 1u) << reports.back();
    EXPECT_FALSE(store->IsDirty());
    EXPECT_EQ(store->PeekSaved("111999"), "30");
    store.reset();
    EXPECT_EQ(open(s)->GetInt("111999"), 30);
    EXPECT_EQ(reports.size(), 1u) << reports.back();
}

} // namespace
} // namespace zt::test
