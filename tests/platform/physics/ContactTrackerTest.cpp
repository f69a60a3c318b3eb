#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/ContactTracker.h"

namespace zt {
namespace {

constexpr float kBegin = 0.001f;
constexpr float kStay = 0.01f;

// One pair over successive steps: its closest distance each step, and whether it begins.
TEST(ContactTracker, BeginsOnceAndAgainOnlyAfterThePairHasParted) {
    struct Step {
        float distance;
        bool begins;
    };
    const std::vector<Step> script = {
        {0.02f, false},   // near, not touching
        {-0.004f, true},  // touching: begins
        {0.005f, false},  // resting jitter within the stay distance: still the same contact
        {-0.001f, false},
        {0.015f, false},  // apart
        {0.005f, false},  // near again, but a new contact needs the begin distance
        {0.0f, true},     // begins again
    };
    ContactTracker tracker;
    for (std::size_t i = 0; i < script.size(); ++i) {
        tracker.clear();
        tracker.add(7, 3, script[i].distance, 0);
        EXPECT_EQ(tracker.finish(kBegin, kStay).size(), script[i].begins ? 1u : 0u) << "step " << i;
    }
}

TEST(ContactTracker, ReportsEachPairOnceByItsClosestPointInIdOrder) {
    ContactTracker tracker;
    tracker.add(9, 2, 0.0005f, 10);
    tracker.add(2, 9, -0.003f, 11); // the same pair, deeper
    tracker.add(4, 1, 0.0f, 12);
    tracker.add(5, 6, 0.5f, 13);    // not touching
    const auto begun = tracker.finish(kBegin, kStay);
    ASSERT_EQ(begun.size(), 2u);
    EXPECT_EQ(begun[0].a, 1u);
    EXPECT_EQ(begun[0].b, 4u);
    EXPECT_EQ(begun[1].a, 2u);
    EXPECT_EQ(begun[1].b, 9u);
    EXPECT_EQ(begun[1].payload, 11u);
    EXPECT_TRUE(tracker.touching(9, 2));
    EXPECT_FALSE(tracker.touching(5, 6));

    tracker.clear(); // a step without points: everything has parted
    EXPECT_TRUE(tracker.finish(kBegin, kStay).empty());
    EXPECT_EQ(tracker.touchingCount(), 0u);
}

} // namespace
} // namespace zt
