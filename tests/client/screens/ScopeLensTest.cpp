// The scope's lens keeps its rim off the HUD's counter plates (the level badge sits at the
// top of the screen, where a full-height lens would run its rim under the plate).
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include <imgui.h>

#include "client/ui/ScopeLens.h"
#include "client/ui/ScreenPainter.h"
#include "client/ui/UiFonts.h"
#include "client/ui/UiPainter.h"
#include "game/GameRuntime.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiSystem.h"
#include "support/TempDir.h"

namespace zt {
namespace {

// Works on plain rectangles, with no ImGui context and no game. The unit is 1, so the lens
// constants count directly as pixels.
TEST(ScopeLensTest, FillsItsShareUnlessAPlateIsInTheWay) {
    const Rect screen{0.0f, 0.0f, 1280.0f, 720.0f};
    // The rim is stroked astride the radius, so half its width lies outside it. A plate at
    // distance d from the centre therefore limits the radius to d minus `reach`.
    const float full = 720.0f * ScopeLens::kShare, reach = ScopeLens::kRimWidth * 0.5f + ScopeLens::kGap;
    // Distances run from the centre (640, 360) to a plate's nearest point. The badge spans x 580
    // to 700 and ends at y 108, so it is 252 away; the plate starting at y 560 is 200 away and
    // wins. One ending at y 320 is only 40 away, which the least share overrides. A plate
    // containing the centre, or one without area, is ignored.
    const struct {
        const char* what;
        std::vector<Rect> plates;
        float radius;
    } cases[] = {
        {"nothing in the way", {}, full},
        {"a plate in a corner, out of reach", {{24, 16, 130, 40}}, full},
        {"a badge at the top middle", {{580, 60, 120, 48}}, 360.0f - 108.0f - reach},
        {"the nearer of two", {{580, 60, 120, 48}, {600, 560, 80, 40}}, 560.0f - 360.0f - reach},
        {"a plate over the middle cannot be cleared", {{600, 340, 80, 40}}, full},
        {"an empty rectangle", {{640, 300, 0, 0}}, full},
        {"never smaller than its least share", {{600, 300, 80, 20}}, 720.0f * ScopeLens::kLeastShare},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScopeLens lens = ScopeLens::fit(screen, c.plates, 1.0f);
        EXPECT_FLOAT_EQ(lens.centre.x, 640.0f);
        EXPECT_FLOAT_EQ(lens.centre.y, 360.0f);
        EXPECT_NEAR(lens.radius, c.radius, 0.01f);
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN, negative or zero width must give a radius of exactly 0, even with a plate to fit
    // against.
    for (const Rect& odd : {Rect{0, 0, nan, 720}, Rect{0, 0, -10, 720}, Rect{0, 0, 0, 0}}) {
        EXPECT_EQ(ScopeLens::fit(odd, {{580, 60, 120, 48}}, 1.0f).radius, 0.0f) << "no screen, no lens";
    }
}

// The shipped level's HUD, laid out for screens of several shapes.
class ScopeLensLevelTest : public ::testing::Test {
protected:
    // The context must exist before the fonts load, and the atlas is built after them so text can
    // be measured without a renderer. A failed ASSERT here skips the test body, but TearDown still
    // runs.
    void SetUp() override {
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1280, 720);
        fonts.load(UiFonts::facePath());
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        RuntimeSettings settings;
        settings.assetsDir = GameRuntime::defaultAssetsDir();
        settings.saveDir = save.path();
        settings.storeKey = "scope-lens-test-key";
        settings.report = [](const std::string&) {};
        auto made = GameRuntime::create(settings);
        ASSERT_TRUE(made.ok()) << made.message();
        game = std::move(made.value());
        ASSERT_TRUE(game->start().ok());
        ASSERT_TRUE(game->engine().scenes().LoadScene(1));
        for (int i = 0; i < 3; ++i)
            game->tick(1.0f / 60.0f);
    }
    void TearDown() override { ImGui::DestroyContext(context); }

    ImGuiContext* context = nullptr;
    UiFonts fonts;
    // Declared before `game`, so it is destroyed after it and the save folder outlasts the
    // runtime.
    test::TempDir save;
    std::unique_ptr<GameRuntime> game;
};

TEST_F(ScopeLensLevelTest, NoCounterPlateLiesAcrossTheRim) {
    for (const Vec2 screen : {Vec2(1280, 720), Vec2(1920, 1080), Vec2(2400, 1080), Vec2(1024, 768), Vec2(800, 600)}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
        // A free-standing list needs only the context's shared data, not a begun frame.
        ImDrawList list(ImGui::GetDrawListSharedData());
        UiPainter painter(list, fonts);
        const std::vector<Rect> plates =
            ScreenPainter::badgePlates(painter, UiSystem::drawList(game->engine(), screen), screen);
        // Fatal, because with no plates the loop below would pass without checking anything.
        ASSERT_EQ(plates.size(), 5u) << "gold, humans, zombies, the level and the rounds";
        const float unit = RectLayout::scaleFactor(screen);
        const ScopeLens lens = ScopeLens::fit(Rect{0.0f, 0.0f, screen.x, screen.y}, plates, unit);
        EXPECT_GE(lens.radius, std::min(screen.x, screen.y) * 0.3f) << "still a scope, not a peephole";
        for (const Rect& plate : plates) {
            // Looser than the fit itself: the rim's outer edge may touch a plate, as the gap is
            // not demanded here.
            EXPECT_GE(ScopeLens::distance(lens.centre, plate), lens.radius + ScopeLens::kRimWidth * 0.5f * unit)
                << "plate at " << plate.x << "," << plate.y;
        }
    }
}

} // namespace
} // namespace zt
