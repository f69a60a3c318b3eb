#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <sys/wait.h>

#include "flow/SaveKeys.h"
#include "hardening/HardeningFixture.h"
#include "platform/store/PrefStore.h"
#include "support/SmallDisk.h"

namespace zt::hardening {
namespace {

// The shipped game plays the whole campaign with its save folder on a nearly full phone
// (200 KB free): every level won stays won in the file, with the gold the bot ended on.
TEST(SmallDiskCampaignTest, EveryLevelWonStaysWonOnANearlyFullDisk) {
    test::SmallDisk disk(200 * 1024);
    SCOPED_TRACE(disk.describe());
    const std::string save = disk.path() + "/save";
    const test::SmallDisk::Run run = disk.run(std::string("ZEDTOWN_STORE_KEY=") + kStoreKey + " " + ZEDTOWN_EXE +
                                              " --headless --autoplay --levels 1-14 --data-dir " + save);
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.output;
    EXPECT_EQ(run.output.find("saving failed"), std::string::npos) << run.output;
    std::smatch last;
    ASSERT_TRUE(std::regex_search(run.output, last, std::regex("\nlevel 14: won, [^\n]*, gold ([0-9]+),")))
        << run.output;

    std::vector<std::string> reports;
    PrefStore store({save, "progress.db", kStoreKey}, [&](const std::string& line) { reports.push_back(line); });
    EXPECT_TRUE(reports.empty()) << reports.front();
    EXPECT_EQ(store.PeekSaved(SaveKeys::kGold), last[1].str());
    for (int level = 2; level <= 15; ++level)
        EXPECT_EQ(store.PeekSaved(SaveKeys::levelKey(level)), "1") << "level " << level - 1 << " won";
}

} // namespace
} // namespace zt::hardening
