#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "client/GameWindow.h"
#include "client/Renderer.h"
#include "client/audio/MixerAudioBackend.h"
#include "client/render/AutoScale.h"
#include "client/render/GpuTimer.h"
#include "client/web/GlApi.h"
#include "client/input/ShippedWindow.h"
#include "client/settings/SettingsPanel.h"
#include "combat/Scope.h"
#include "platform/app/Camera.h"
#include "platform/app/Input.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"

namespace zt {
namespace {

// The window fed with the events SDL would queue.
class GameWindowTest : public testing::ShippedWindow {
protected:
    static void push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    static SDL_Event mouse(Uint32 type, Vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(at.x);
        e.button.y = static_cast<Sint32>(at.y);
        return e;
    }
    static SDL_Event windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    static SDL_Event keyDown(SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = sym;
        return e;
    }
};

// The automatic render scale (on by default) learns a GPU's share of a frame from timer
// queries read a few frames late, so it never stalls the pipeline to measure it. On a
// software rasteriser a smaller picture costs as much as it saves (its stretch onto the
// screen), and its queries end before it has rasterised anything: there the player's scale
// is kept however slow the frames, and nothing is timed.
TEST_F(GameWindowTest, TheAutomaticScaleTimesAGpuWithoutWaitingAndLeavesASoftwareRasteriserAtItsScale) {
    ASSERT_TRUE(window->playerSettings().autoRenderScale);
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (GpuTimer::softwareRenderer(name)) {
        EXPECT_FALSE(window->renderer().automaticScale()) << name;
        EXPECT_FALSE(window->renderer().timesGpu()) << name;
        for (int i = 0; i < 10; ++i) ASSERT_TRUE(window->frame());
        EXPECT_FALSE(window->renderer().gpuMs().has_value()) << name;
        // A renderer of its own on the window's context, fed frames far over the budget.
        Renderer renderer;
        renderer.setScale(0.9f, true);
        for (int i = 0; i < 10 * AutoScale::kWindow; ++i) {
            renderer.beginFrame();
            renderer.frameTook(40.0);
        }
        EXPECT_FLOAT_EQ(renderer.scale(), 0.9f) << name;
        return;
    }
    ASSERT_TRUE(window->renderer().automaticScale());
    ASSERT_TRUE(window->renderer().timesGpu()) << "GL 3.3 has timer queries: " << name;
    EXPECT_TRUE(until([&] { return window->renderer().gpuMs().has_value(); }, 30));
    const double ms = window->renderer().gpuMs().value_or(-1.0);
    EXPECT_GT(ms, 0.0);
    EXPECT_LT(ms, 10000.0);
}

TEST_F(GameWindowTest, ClickingPlayOnTheMainMenuLoadsLevelOne) {
    ASSERT_TRUE(window->frame());
    ASSERT_EQ(scene(), 0);
    const std::optional<Rect> play = rectOf("PlayButton", window->screenSize());
    ASSERT_TRUE(play);
    push(mouse(SDL_MOUSEBUTTONDOWN, play->center()));
    push(mouse(SDL_MOUSEBUTTONUP, play->center()));
    EXPECT_TRUE(until([&] { return scene() == 1; }));
    EXPECT_TRUE(until([&] { return playing(); }));
    EXPECT_NE(Camera::main(engine()), nullptr);
}

TEST_F(GameWindowTest, LosingFocusInALevelPausesItAndComingBackOnlyBringsTheSoundBack) {
    ASSERT_TRUE(engine().scenes().LoadScene(1));
    ASSERT_TRUE(until([&] { return scene() == 1 && playing(); }));
    MixerAudioBackend* sound = window->audio();

    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    ASSERT_TRUE(window->frame());
    EXPECT_TRUE(window->away());
    EXPECT_EQ(engine().time().timeScale(), 0.0f);
    EXPECT_NE(engine().Find("PausePanel"), nullptr) << "the level's own pause, with its panel";
    if (sound) {
        EXPECT_TRUE(sound->suspended());
    }

    push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(window->frame());
    EXPECT_FALSE(window->away());
    if (sound) {
        EXPECT_FALSE(sound->suspended());
    }
    EXPECT_EQ(engine().time().timeScale(), 0.0f) << "back on the pause panel, not in live play";
    EXPECT_NE(engine().Find("PausePanel"), nullptr);

    // Going away from a paused level presses nothing more; resuming is the player's.
    push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    ASSERT_TRUE(window->frame());
    EXPECT_EQ(engine().time().timeScale(), 0.0f);
    push(windowEvent(SDL_WINDOWEVENT_RESTORED));
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    push(keyDown(SDLK_ESCAPE));
    ASSERT_TRUE(window->frame());
    EXPECT_EQ(engine().time().timeScale(), 1.0f);
}

TEST_F(GameWindowTest, TheFieldOfViewSettingWaitsForTheScopeToLetGo) {
    window->playerSettings().fieldOfView = 80.0f;
    window->applySettings();
    ASSERT_TRUE(engine().scenes().LoadScene(1));
    ASSERT_TRUE(until([&] { return scene() == 1 && playing(); }));
    Camera* camera = Camera::main(engine());
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 80.0f);

    engine().module<Input>()->press(Input::Action::Scope);
    ASSERT_TRUE(until([&] { return camera->fieldOfView < 20.0f; }));
    window->playerSettings().fieldOfView = 90.0f;
    window->applySettings();
    ASSERT_TRUE(window->frame());
    EXPECT_LT(camera->fieldOfView, 20.0f) << "zoomed, the view stays narrow";
    engine().module<Input>()->press(Input::Action::Scope);
    ASSERT_TRUE(until([&] { return camera->fieldOfView > 85.0f; }, 10));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 90.0f);
}

TEST_F(GameWindowTest, TheControlsPanelIsOnTheOptionsAndPauseScreensAndHoldsTheGameBehindIt) {
    const Vec2 screen = window->screenSize();
    EXPECT_FALSE(SettingsPanel::entryRect(engine(), screen)) << "not on the main menu";

    ASSERT_TRUE(engine().scenes().LoadScene(18));
    ASSERT_TRUE(until([&] { return scene() == 18; }));
    const std::optional<Rect> entry = SettingsPanel::entryRect(engine(), screen);
    const std::optional<Rect> reset = rectOf("ResetButton", screen);
    ASSERT_TRUE(entry && reset);
    EXPECT_GT(entry->y, reset->y + reset->height) << "below the reset button";
    EXPECT_EQ(UiSystem::buttonAt(engine(), entry->center(), screen), nullptr) << "over none of the screen's buttons";

    ASSERT_TRUE(engine().scenes().LoadScene(1));
    ASSERT_TRUE(until([&] { return scene() == 1 && playing(); }));
    EXPECT_FALSE(SettingsPanel::entryRect(engine(), screen)) << "not in live play";
    push(keyDown(SDLK_ESCAPE));
    ASSERT_TRUE(window->frame());
    ASSERT_EQ(engine().time().timeScale(), 0.0f);
    ASSERT_TRUE(until([&] { return SettingsPanel::entryRect(engine(), screen).has_value(); }, 5));

    // Open, the panel is drawn and keeps the keys: Escape closes it, the game stays paused.
    window->settingsPanel().open();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(window->frame());
    push(keyDown(SDLK_ESCAPE));
    ASSERT_TRUE(window->frame());
    EXPECT_FALSE(window->settingsPanel().isOpen());
    EXPECT_EQ(engine().time().timeScale(), 0.0f);
    EXPECT_TRUE(Prefs::of(engine())->HasKey(PlayerSettings::kFieldOfViewKey)) << "closing saves";
}

} // namespace
} // namespace zt

namespace zt {
namespace {

// What the window draws now, read back.
testing::Image drawn(GameWindow& window, const std::string& path) {
    window.render();
    testing::Image image;
    EXPECT_TRUE(window.saveScreenshot(path).ok());
    EXPECT_TRUE(testing::readPng(path, image));
    return image;
}

// The window's first frame paints the menus' backdrop itself; later frames copy it from its
// cache. Both give the player the same picture, to a step of 8-bit colour where the
// translucent layers' blending rounds the other way.
TEST_F(GameWindowTest, TheFirstMenuFrameShowsTheSameBackdropAsTheCachedOnes) {
    ASSERT_EQ(scene(), 0);
    const testing::Image first = drawn(*window, saveDir.path() + "/first.png");
    const testing::Image cached = drawn(*window, saveDir.path() + "/cached.png");
    ASSERT_GT(first.width, 0);
    ASSERT_EQ(cached.width, first.width);
    ASSERT_EQ(cached.height, first.height);
    ASSERT_EQ(cached.rgb.size(), first.rgb.size());
    int most = 0;
    for (std::size_t i = 0; i < first.rgb.size(); ++i) most = std::max(most, std::abs(int{first.rgb[i]} - int{cached.rgb[i]}));
    EXPECT_LE(most, 1);
    EXPECT_TRUE(drawn(*window, saveDir.path() + "/again.png").rgb == cached.rgb) << "the cache gives one picture";
}

// The controls panel wears the screens' look: the pause panel's dark face with its amber
// band, amber sliders at their values, the chunky amber BACK button; no window frame.
TEST_F(GameWindowTest, TheControlsPanelIsDrawnInTheGamesLook) {
    ASSERT_TRUE(engine().scenes().LoadScene(18));
    ASSERT_TRUE(until([&] { return scene() == 18; }));
    window->settingsPanel().open();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(window->frame());
    const testing::Image img = drawn(*window, saveDir.path() + "/controls.png");
    const SettingsPanel::Layout l = SettingsPanel::layout(window->screenSize(), window->settingsPanel().vibrationOffered());
    ASSERT_GT(l.panel.width, 0.0f);
    const auto px = [&](float x, float y) { return img.at(static_cast<int>(x), static_cast<int>(y)); };
    const auto amber = [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 100 && p[1] < 200 && p[2] < 100; };
    const auto countIn = [&](const Rect& r, auto pred) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) n += pred(img.at(x, y)) ? 1 : 0;
        return n;
    };
    EXPECT_TRUE(amber(px(l.panel.x + l.panel.width * 0.5f, l.panel.y + 2.0f * l.unit))) << "the amber band on top";
    // Down the gap between the columns: the panel's dark, slightly blue face.
    for (float f : {0.3f, 0.5f, 0.7f}) {
        const std::uint8_t* p = px(l.panel.x + l.panel.width * 0.5f, l.panel.y + l.panel.height * f);
        EXPECT_LT(0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2], 60.0f) << f;
        EXPECT_GT(p[2], p[0] + 4) << f;
    }
    EXPECT_GT(countIn(l.back, amber), static_cast<int>(l.back.width * l.back.height * 0.4f)) << "BACK in the primary amber";
    int sliders = 0;
    for (const SettingsPanel::Layout::Row& row : l.rows) {
        if (row.row.kind != SettingsRow::Kind::Slider) continue;
        ++sliders;
        // The bar is amber up to its value and dark beyond the knob.
        const float t = row.row.position(window->playerSettings());
        const float y = row.track.y + row.track.height * 0.5f, knob = row.track.height * 1.3f;
        if (t * row.track.width > 2.0f * knob) {
            EXPECT_TRUE(amber(px(row.track.x + row.track.width * t * 0.5f, y))) << row.row.label;
        }
        if ((1.0f - t) * row.track.width > 2.0f * knob) {
            EXPECT_FALSE(amber(px(row.track.x + row.track.width * (1.0f + t) * 0.5f, y))) << row.row.label;
        }
    }
    EXPECT_EQ(sliders, 6);
    // Nothing of a debug window: no title bar in the default blue anywhere on the panel.
    EXPECT_EQ(countIn(l.panel, [](const std::uint8_t* p) { return p[2] > 100 && p[2] > p[0] + 60 && p[1] > 55 && p[1] < 95; }), 0);
}

// The menus' backdrop hides the world whole: a menu draws none of it (its camera and sky
// included), a level does.
TEST_F(GameWindowTest, MenusDrawNoWorldUnderTheirBackdropAndLevelsDo) {
    ASSERT_TRUE(window->frame());
    ASSERT_EQ(scene(), 0);
    EXPECT_EQ(window->renderer().stats().drawCalls, 0);
    EXPECT_EQ(window->renderer().stats().instances, 0u);
    enterLevel(1);
    ASSERT_TRUE(window->frame());
    EXPECT_GT(window->renderer().stats().drawCalls, 0);
    EXPECT_GT(window->renderer().stats().sceneryTrianglesDrawn, 0u);
}

TEST_F(GameWindowTest, GraphicsTakenAwayAndGivenBackDrawTheSameGame) {
    // The menu (its cached backdrop, the font atlas) and a level (the world's meshes,
    // shaders and scenery buffers).
    for (const int level : {0, 1}) {
        SCOPED_TRACE(level);
        if (level > 0) enterLevel(level);
        ASSERT_TRUE(window->frame());
        const testing::Image before = drawn(*window, saveDir.path() + "/before.png");

        window->loseGraphics();
        EXPECT_TRUE(window->graphicsLost());
        EXPECT_FALSE(window->saveScreenshot(saveDir.path() + "/lost.png").ok()) << "nothing to read while lost";
        ASSERT_TRUE(window->restoreGraphics().ok());
        EXPECT_FALSE(window->graphicsLost());
        const testing::Image after = drawn(*window, saveDir.path() + "/after.png");
        EXPECT_EQ(after.width, before.width);
        EXPECT_EQ(after.height, before.height);
        EXPECT_TRUE(after.rgb == before.rgb) << "the same picture of the same moment";

        // While lost the game plays on, undrawn.
        window->loseGraphics();
        const double at = engine().time().unscaledTime();
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(window->frame());
        EXPECT_GT(engine().time().unscaledTime(), at);
        EXPECT_EQ(scene(), level);
        ASSERT_TRUE(window->restoreGraphics().ok());
        ASSERT_TRUE(window->frame());
    }
}

} // namespace
} // namespace zt
