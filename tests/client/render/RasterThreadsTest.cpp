/*
 * Checks how many threads are suggested for a number of cores, and that the suggestion reaches the
 * LP_NUM_THREADS environment variable only when the player has not set it. The variable belongs to
 * the whole process, so the test that changes it first saves it in a guard object.
 */
#include "client/render/RasterThreads.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(RasterThreadsTest, OneThreadMoreThanTheCoresOnSmallMachinesOnly) {
    struct Case {
        int cores;
        int threads;
    };
    for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{1, 2}, Case{2, 3}, Case{4, 5},
                         Case{RasterThreads::kMostCores, RasterThreads::kMostCores + 1},
                         Case{RasterThreads::kMostCores + 1, 0}, Case{64, 0}}) {
        EXPECT_EQ(RasterThreads::forCores(c.cores), c.threads) << c.cores << " cores";
    }
    EXPECT_GE(RasterThreads::usableCores(), 1);
}

// Puts LP_NUM_THREADS back as it was when the test ends.
class SavedVariable {
public:
    SavedVariable() {
        // A copy is kept, since the text getenv points to may change with the next setenv; no
        // value at all leaves old_ empty, which the destructor answers with unsetenv.
        if (const char* v = std::getenv("LP_NUM_THREADS")) old_ = v;
    }
    ~SavedVariable() {
        if (old_) setenv("LP_NUM_THREADS", old_->c_str(), 1);
        else unsetenv("LP_NUM_THREADS");
    }

private:
    std::optional<std::string> old_;
};

TEST(RasterThreadsTest, ThePlayersOwnCountWins) {
    SavedVariable saved;
    setenv("LP_NUM_THREADS", "7", 1);
    EXPECT_EQ(RasterThreads::suggest(), 7);
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "7");

    unsetenv("LP_NUM_THREADS");
    const int expected = RasterThreads::forCores(RasterThreads::usableCores());
    EXPECT_EQ(RasterThreads::suggest(), expected);
    const char* now = std::getenv("LP_NUM_THREADS");
    // Which branch runs depends on the machine: a count of 0 means no suggestion, and the variable
    // must then stay unset.
    if (expected == 0) {
        EXPECT_EQ(now, nullptr);
    } else {
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(std::atoi(now), expected);
    }
}

} // namespace
} // namespace zt
