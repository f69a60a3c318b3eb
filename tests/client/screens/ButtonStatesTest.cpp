// The screens' buttons answer the pointer: lighter under it, darker and sunk while pressed.
// Drawn into an ImGui draw list with no window: the list's vertices are what would be drawn.
#include <gtest/gtest.h>

#include <memory>

#include <imgui.h>

#include "client/ui/ScreenPainter.h"
#include "client/ui/UiFonts.h"
#include "client/ui/UiPainter.h"
#include "game/GameRuntime.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiSystem.h"
#include "support/TempDir.h"

namespace zt {
namespace {

class ButtonStatesTest : public ::testing::Test {
protected:
    static constexpr float kW = 1280.0f, kH = 720.0f;

    void SetUp() override {
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(kW, kH);
        io.DeltaTime = 1.0f / 60.0f;
        fonts.load(UiFonts::facePath());
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);

        RuntimeSettings settings;
        settings.assetsDir = GameRuntime::defaultAssetsDir();
        settings.saveDir = save.path();
        settings.storeKey = "button-states-test-key";
        settings.report = [](const std::string&) {};
        auto made = GameRuntime::create(settings);
        ASSERT_TRUE(made.ok()) << made.message();
        game = std::move(made.value());
        ASSERT_TRUE(game->start().ok());
        game->tick(1.0f / 60.0f);
    }
    void TearDown() override { ImGui::DestroyContext(context); }

    struct Look {
        float brightness = 0.0f; // mean of the face's vertex colours
        float top = 1e9f;        // the highest vertex of the face
    };
    // Draws the screen with the pointer given and reads back the play button's face: the
    // vertices inside its rectangle's left band, away from its label.
    Look playButton(const ScreenPainter::Pointer& pointer) { return face("PlayButton", pointer); }
    // The same reading of any button's face; `minAlpha` leaves out shadows and soft rims.
    Look face(const char* name, const ScreenPainter::Pointer& pointer, float minAlpha = 0.9f) {
        ImGui::NewFrame();
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        UiPainter painter(list, fonts);
        ScreenPainter::draw(painter, game->engine(), Vec2(kW, kH), pointer);
        const Rect r = RectLayout::rectOf(*game->engine().Find(name), Vec2(kW, kH));
        Look look;
        int n = 0;
        for (const ImDrawVert& v : list.VtxBuffer) {
            const bool edgeBand = v.pos.x >= r.x + 2.0f && v.pos.x <= r.x + r.width * 0.25f && v.pos.y >= r.y - 1.0f &&
                                  v.pos.y <= r.y + r.height + 8.0f;
            if (!edgeBand) continue;
            const ImVec4 c = ImGui::ColorConvertU32ToFloat4(v.col);
            if (c.w < minAlpha) continue; // shadows and soft rims
            look.brightness += (c.x + c.y + c.z) / 3.0f;
            look.top = std::min(look.top, v.pos.y);
            ++n;
        }
        ImGui::EndFrame();
        if (n) look.brightness /= static_cast<float>(n);
        return look;
    }

    ImGuiContext* context = nullptr;
    UiFonts fonts;
    test::TempDir save;
    std::unique_ptr<GameRuntime> game;
};

TEST_F(ButtonStatesTest, PlayButtonLightsUnderThePointerAndSinksWhenPressed) {
    const Rect r = RectLayout::rectOf(*game->engine().Find("PlayButton"), Vec2(kW, kH));
    ScreenPainter::Pointer away;
    away.present = true;
    away.at = Vec2(20.0f, kH - 20.0f);
    ScreenPainter::Pointer over = away;
    over.at = Vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    ScreenPainter::Pointer pressed = over;
    pressed.down = true;

    const Look idle = playButton(away), hover = playButton(over), press = playButton(pressed);
    ASSERT_GT(idle.brightness, 0.0f);
    EXPECT_GT(hover.brightness, idle.brightness + 0.02f);
    EXPECT_LT(press.brightness, idle.brightness - 0.02f);
    // The face stands on its base and sinks onto it.
    EXPECT_GT(press.top, idle.top + 1.0f);
    EXPECT_NEAR(hover.top, idle.top, 0.01f);
    // A pointer held for looking around (not present) lights nothing.
    ScreenPainter::Pointer held = over;
    held.present = false;
    EXPECT_NEAR(playButton(held).brightness, idle.brightness, 1e-4f);
}

// The shop's arrows are drawn greyed where they lead nowhere: previous on the first weapon,
// next on the last. They stay pressable (and click), so they still light under the pointer.
TEST_F(ButtonStatesTest, TheShopsArrowAtTheCarouselsEndIsDrawnDimmed) {
    Engine& engine = game->engine();
    ASSERT_TRUE(engine.scenes().LoadScene(16));
    game->tick(1.0f / 60.0f);
    game->tick(1.0f / 60.0f);
    ScreenPainter::Pointer away;
    away.present = true;
    away.at = Vec2(kW * 0.5f, kH - 4.0f);
    // Greyed faces are a little translucent (UiPalette::kLocked).
    const auto brightness = [&](const char* name) { return face(name, away, 0.8f).brightness; };
    const auto press = [&](const char* name) {
        Button* b = UiSystem::findButton(engine, name);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->Click()) << name << " stays pressable";
        game->tick(1.0f / 60.0f);
    };
    struct Expect {
        bool previousDimmed, nextDimmed;
    };
    // Slot 1, then each press of next: 2, 3, 4, and once more at 4.
    const Expect expected[] = {{true, false}, {false, false}, {false, false}, {false, true}, {false, true}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE("after " + std::to_string(i) + " presses of next");
        if (i > 0) press("btnNext");
        const float previous = brightness("btnPrevious"), next = brightness("btnNext");
        ASSERT_GT(previous, 0.0f);
        ASSERT_GT(next, 0.0f);
        if (expected[i].previousDimmed) EXPECT_LT(previous, next - 0.03f);
        else if (expected[i].nextDimmed) EXPECT_LT(next, previous - 0.03f);
        else EXPECT_NEAR(previous, next, 0.01f);
    }
    // A dimmed arrow still answers the pointer.
    const Rect r = RectLayout::rectOf(*engine.Find("btnNext"), Vec2(kW, kH));
    ScreenPainter::Pointer over = away;
    over.at = r.center();
    EXPECT_GT(face("btnNext", over, 0.8f).brightness, brightness("btnNext") + 0.01f);
}

} // namespace
} // namespace zt
