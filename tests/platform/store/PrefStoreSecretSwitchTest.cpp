#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/store/PrefStoreFixture.h"

namespace zt::test {
namespace {

using State = PrefStoreFixture::State;
using PrefStoreSecretSwitchTest = PrefStoreFixture;

std::size_t filesIn(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

// The key setting changed and changed back, again and again (a second account, a test build):
// each secret finds its own progress when it returns, the progress of every other secret is
// kept aside and never removed, and going round again adds no files.
TEST_F(PrefStoreSecretSwitchTest, EachSecretFindsItsProgressWhenItReturns) {
    const std::vector<std::string> runs = {"A", "B", "A", "B", "C", "A", "B", "A", "B", "C", "A"};
    std::map<std::string, State> progress; // each secret's last saved state
    std::vector<State> all;
    std::vector<std::size_t> filesAfter;
    for (std::size_t run = 0; run < runs.size(); ++run) {
        const std::string& secret = runs[run];
        SCOPED_TRACE("run " + std::to_string(run) + " under secret " + secret);
        const bool returning = progress.count(secret) > 0;
        reports.clear();
        auto store = open("secret " + secret);
        expectHolds(*store, progress[secret], all);
        if (run == 0) {
            EXPECT_TRUE(reports.empty()) << reports.front();
        } else {
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_NE(reports[0].find("was enciphered with another secret"), std::string::npos) << reports[0];
            EXPECT_EQ(reports[0].find("took back the progress of this secret") != std::string::npos, returning)
                << reports[0];
        }
        // This run's play: the gold grows, a level of its own opens.
        State& mine = progress[secret];
        mine["111999"] = std::to_string(run * 10);
        mine["Level" + std::to_string(run + 2)] = "1";
        for (const auto& [key, value] : mine)
            store->SetString(key, value);
        ASSERT_TRUE(store->Save());
        all.push_back(mine);
        store.reset();

        for (const auto& [other, state] : progress) {
            if (other == secret) continue;
            const auto cipher = cipherOf(settings("secret " + other));
            std::size_t found = 0;
            for (const std::string& name : setAsideAs(dir.path(), "progress.db", ".secret-"))
                found += stateOf(file(name), *cipher, all) == state ? 1 : 0;
            EXPECT_EQ(found, 1u) << "secret " << other << "'s progress is kept aside";
        }
        EXPECT_TRUE(setAside(dir.path(), "progress.db").size() == progress.size() - 1)
            << "one progress file set aside for each other secret";
        filesAfter.push_back(filesIn(dir.path()));
    }
    // Runs 5 and 10 end on the same secret with all three seen.
    EXPECT_EQ(filesAfter[10], filesAfter[5]) << "going round again adds no files";
}

} // namespace
} // namespace zt::test
