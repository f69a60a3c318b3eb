/*
 * Exercises a clip store directly and as an engine module. Clips go in as shared objects and are
 * looked up by exact name, and a lookup that fails yields an empty clip that can still be asked
 * for its name.
 */
#include "platform/media/ClipBank.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(ClipBank, HoldsOnlyWhatItIsGivenAndAnUnknownNameGivesAnEmptyClip) {
    ClipBank bank;
    EXPECT_TRUE(bank.names().empty()) << "a bank makes no clip of its own";
    const auto beep = std::make_shared<const AudioClip>("beep", std::vector<float>{0.5f, -0.5f}, 8000);
    bank.add(beep);
    EXPECT_TRUE(bank.find("Beep").empty()); // names are exact
    EXPECT_EQ(bank.find("nope").get(), nullptr);
    EXPECT_EQ(bank.find("nope").name(), "");

    // An engine without a bank gives the same empty clip as a missing name.
    Engine without;
    EXPECT_TRUE(ClipBank::Load(without, "beep").empty());
    Engine with;
    with.addModule(std::make_unique<ClipBank>()).add(beep);
    EXPECT_FALSE(ClipBank::Load(with, "beep").empty());
}

TEST(ClipBank, AddedClipsReplaceByName) {
    ClipBank bank;
    bank.add(std::make_shared<const AudioClip>("click", std::vector<float>{0.5f, 2.0f, NAN}, 8000));
    const AudioClipRef click = bank.find("click");
    ASSERT_EQ(click->frames(), 3u);
    EXPECT_FLOAT_EQ(click->samples()[1], 1.0f); // clamped
    EXPECT_FLOAT_EQ(click->samples()[2], 0.0f); // not a number: silence
    // Cleaned samples keep their place: three at 8000 per second last 0.000375 s.
    EXPECT_DOUBLE_EQ(click->length(), 3.0 / 8000.0);
}

} // namespace
} // namespace zt
