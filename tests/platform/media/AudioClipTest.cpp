#include "platform/media/AudioClip.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/media/ClipBank.h"

namespace zt {
namespace {

// A clip given by its maker is named and counts as a sound at once; the maker runs the first
// time the sound is needed, once for every copy, and what it makes is held to -1..1 as any
// clip's samples are.
TEST(AudioClip, AClipGivenByItsMakerIsMadeOnceWhenFirstNeeded) {
    using Ask = void (*)(const AudioClip&);
    const struct {
        const char* what;
        Ask ask;
    } asks[] = {
        {"samples", [](const AudioClip& c) { (void)c.samples(); }},
        {"frames", [](const AudioClip& c) { (void)c.frames(); }},
        {"length", [](const AudioClip& c) { (void)c.length(); }},
        {"rate", [](const AudioClip& c) { (void)c.sampleRate(); }},
        {"make", [](const AudioClip& c) { c.make(); }},
    };
    for (const auto& ask : asks) {
        SCOPED_TRACE(ask.what);
        int runs = 0;
        const AudioClip clip("siren", [&runs] {
            ++runs;
            return AudioClip("made under another name", std::vector<float>{0.25f, 3.0f, NAN, -0.5f}, 8000);
        });
        const AudioClip copy = clip;
        EXPECT_EQ(clip.name(), "siren");
        EXPECT_FALSE(clip.empty());
        EXPECT_FALSE(clip.made());
        EXPECT_EQ(runs, 0);
        ask.ask(copy);
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(clip.made());
        ask.ask(clip);
        EXPECT_EQ(runs, 1) << "the copies share what was made";
        ASSERT_EQ(clip.frames(), 4u);
        EXPECT_EQ(std::vector<float>(clip.samples().begin(), clip.samples().end()),
                  (std::vector<float>{0.25f, 1.0f, 0.0f, -0.5f}));
        EXPECT_EQ(clip.sampleRate(), 8000);
        EXPECT_DOUBLE_EQ(copy.length(), 4.0 / 8000.0);
        EXPECT_EQ(clip.name(), "siren");
    }
}

// A maker that makes nothing leaves an empty clip, which plays nothing; so does a maker
// that is itself empty.
TEST(AudioClip, AMakerThatMakesNothingLeavesAnEmptyClip) {
    const AudioClip silent("hush", [] { return AudioClip("hush", {}, 8000); });
    EXPECT_FALSE(silent.empty());
    silent.make();
    EXPECT_TRUE(silent.empty());
    EXPECT_DOUBLE_EQ(silent.length(), 0.0);
    const AudioClip badRate("low", [] { return AudioClip("low", {0.5f}, 0); });
    EXPECT_EQ(badRate.frames(), 0u);
    EXPECT_TRUE(badRate.empty());
    const AudioClip none("none", AudioClip::Maker{});
    EXPECT_TRUE(none.made());
    EXPECT_TRUE(none.empty());
}

// The bank makes what is still to be made one clip at a time, in name order, for a page that
// spreads the work over its frames.
TEST(AudioClip, TheBankMakesItsClipsOneAtATime) {
    ClipBank bank;
    std::vector<std::string> order;
    for (const char* name : {"b", "a", "c"}) {
        bank.add(std::make_shared<const AudioClip>(name, [&order, name] {
            order.push_back(name);
            return AudioClip(name, {0.5f}, 8000);
        }));
    }
    bank.find("b")->make();
    EXPECT_TRUE(bank.makeNext());
    EXPECT_TRUE(bank.makeNext());
    EXPECT_FALSE(bank.makeNext()) << "all made";
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "c"}));
}

} // namespace
} // namespace zt
