// Every screen of the shipped game laid out on phones, tablets and desktops, held either
// way, without a window: each button large enough for a thumb, every label readable,
// nothing off the screen or under the top banner, no two buttons over each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "client/settings/SettingsPanel.h"
#include "client/ui/AdOverlay.h"
#include "client/ui/WidgetLook.h"
#include "game/GameRuntime.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiSystem.h"
#include "support/TempDir.h"

namespace zt {
namespace {

// A thumb's width, and the smallest text read at arm's length, in CSS pixels.
constexpr float kThumb = 44.0f;
constexpr float kSmallestText = 12.0f;

struct Window {
    const char* what;
    float width, height, density;
};

// Phones in CSS pixels (as a browser page has them) and in device pixels (as a native
// window has them, density 3), both ways up; tablets; desktop windows.
const Window kWindows[] = {
    {"desktop 720p", 1280, 720, 1},
    {"desktop 1080p", 1920, 1080, 1},
    {"ultra-wide", 2560, 1080, 1},
    {"4k at twice the density", 3840, 2160, 2},
    {"small desktop window", 800, 600, 1},
    {"square window", 720, 720, 1},
    {"phone landscape", 844, 390, 1},
    {"small phone landscape", 667, 375, 1},
    {"smallest phone landscape", 568, 320, 1},
    {"android landscape", 915, 412, 1},
    {"android landscape, narrow", 740, 360, 1},
    {"phone landscape, device pixels", 2532, 1170, 3},
    {"phone portrait", 390, 844, 1},
    {"small phone portrait", 375, 667, 1},
    {"smallest phone portrait", 320, 568, 1},
    {"android portrait", 412, 915, 1},
    {"phone portrait, device pixels", 1170, 2532, 3},
    {"tablet landscape", 1024, 768, 1},
    {"tablet portrait", 768, 1024, 1},
    {"upright desktop window", 1080, 1920, 1},
};

struct Screen {
    const char* what;
    int scene;         // build index
    bool paused;       // the pause panel shown over the level
};

const Screen kScreens[] = {
    {"main menu", 0, false}, {"level", 1, false}, {"pause panel", 1, true}, {"level list", 15, false},
    {"shop", 16, false},     {"credits", 17, false}, {"options", 18, false}, {"win", 19, false},
    {"lose", 20, false},
};

bool overlap(const Rect& a, const Rect& b) {
    constexpr float e = 0.01f;
    return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height && b.y + e < a.y + a.height;
}

bool inside(const Rect& inner, const Rect& outer) {
    constexpr float e = 0.01f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
}

std::string str(const Rect& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return s.str();
}

// The shielding panel a widget lies on (the pause panel), or null.
const GameObject* panelOf(const UiDrawItem& item, Vec2 screen) {
    for (const Transform* t = &item.object->transform(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        const Image* image = o.GetComponent<Image>();
        if (!image || !image->blocksClicks || !image->enabled || o.GetComponent<Button>()) continue;
        UiDrawItem panel;
        panel.object = &o;
        panel.image = image;
        panel.rect = RectLayout::rectOf(o, screen);
        if (WidgetLook::isModalPanel(panel, screen)) return &o;
    }
    return nullptr;
}

bool below(const GameObject& o, const GameObject& ancestor) {
    for (const Transform* t = o.transform().parent(); t; t = t->parent()) {
        if (&t->gameObject() == &ancestor) return true;
    }
    return false;
}

class ScreenFitTest : public ::testing::Test {
protected:
    void open(const Screen& s) {
        save = std::make_unique<test::TempDir>();
        RuntimeSettings settings;
        settings.assetsDir = GameRuntime::defaultAssetsDir();
        settings.saveDir = save->path();
        settings.storeKey = "screen-fit-key";
        settings.report = [](const std::string&) {};
        auto made = GameRuntime::create(settings);
        ASSERT_TRUE(made.ok()) << made.message();
        game = std::move(made.value());
        ASSERT_TRUE(game->start().ok());
        if (s.scene != 0) {
            ASSERT_TRUE(game->engine().scenes().LoadScene(s.scene));
        }
        for (int i = 0; i < 10; ++i) game->tick(1.0f / 60.0f);
        if (s.paused) {
            Button* pause = UiSystem::findButton(game->engine(), "PauseButton");
            ASSERT_NE(pause, nullptr);
            ASSERT_TRUE(pause->Click());
            for (int i = 0; i < 60; ++i) game->tick(1.0f / 60.0f);
            ASSERT_NE(UiSystem::findButton(game->engine(), "BtnPauseReturn"), nullptr);
        }
    }

    std::unique_ptr<test::TempDir> save;
    std::unique_ptr<GameRuntime> game;
};

TEST_F(ScreenFitTest, EveryScreenFitsEveryWindowForThumbsAndEyes) {
    for (const Screen& s : kScreens) {
        open(s);
        if (HasFatalFailure()) return;
        for (const Window& w : kWindows) {
            SCOPED_TRACE(std::string(s.what) + " on " + w.what);
            const UiScreen screen(Vec2(w.width, w.height), w.density);
            const Rect whole{0.0f, 0.0f, w.width, w.height};
            const Rect banner = AdOverlay::bannerRect(kStandardBanner, AdPosition::Top, screen);
            std::vector<UiDrawItem> buttons;
            int labels = 0;
            for (const UiDrawItem& item : UiSystem::drawList(game->engine(), screen)) {
                if (item.canvas->renderMode != CanvasMode::Screen) continue;
                const std::string name = item.object->name();
                EXPECT_TRUE(inside(item.rect, whole)) << name << " at " << str(item.rect);
                if (item.text && !item.text->text.empty()) {
                    ++labels;
                    EXPECT_GE(WidgetLook::textPixels(*item.text, item) / w.density, kSmallestText) << name;
                }
                if (!item.button) continue;
                EXPECT_GE(std::min(item.rect.width, item.rect.height) / w.density, kThumb) << name << " at " << str(item.rect);
                // The banner takes the presses on its strip.
                EXPECT_FALSE(overlap(item.rect, banner)) << name << " at " << str(item.rect) << " under the banner";
                buttons.push_back(item);
            }
            EXPECT_GT(labels, 0);
            ASSERT_FALSE(buttons.empty());
            for (std::size_t i = 0; i < buttons.size(); ++i) {
                for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                    const UiDrawItem &a = buttons[i], &b = buttons[j];
                    // A shown panel covers what lies under it: only its own buttons must
                    // keep apart.
                    if (panelOf(a, screen.size) != panelOf(b, screen.size)) continue;
                    if (below(*a.object, *b.object) || below(*b.object, *a.object)) continue;
                    EXPECT_FALSE(overlap(a.rect, b.rect)) << a.object->name() << " " << str(a.rect) << " and "
                                                          << b.object->name() << " " << str(b.rect);
                }
            }
        }
    }
}

// The window's own CONTROLS button (on the options screen and the pause panel) is one more
// button of its screen: a thumb's size, clear of the screen's buttons, and on the pause
// panel no taller and no narrower than RESUME, so its caption is the size of the others.
TEST_F(ScreenFitTest, TheControlsButtonIsOneMoreButtonOfItsScreen) {
    for (const Screen& s : kScreens) {
        if (!s.paused && s.scene != 18) continue;
        open(s);
        if (HasFatalFailure()) return;
        for (const Window& w : kWindows) {
            if (w.density != 1.0f) continue; // the window asks with the display's own density
            SCOPED_TRACE(std::string(s.what) + " on " + w.what);
            const Vec2 size(w.width, w.height);
            const std::optional<Rect> entry = SettingsPanel::entryRect(game->engine(), size);
            ASSERT_TRUE(entry.has_value());
            EXPECT_GE(std::min(entry->width, entry->height), kThumb) << str(*entry);
            EXPECT_TRUE(inside(*entry, Rect{0.0f, 0.0f, w.width, w.height})) << str(*entry);
            for (const UiDrawItem& item : UiSystem::drawList(game->engine(), size)) {
                if (!item.button || item.canvas->renderMode != CanvasMode::Screen) continue;
                if (s.paused && !panelOf(item, size)) continue; // under the panel
                EXPECT_FALSE(overlap(*entry, item.rect)) << str(*entry) << " and " << item.object->name() << " " << str(item.rect);
                if (item.object->name() == "BtnPauseReturn") {
                    EXPECT_LE(entry->height, item.rect.height + 0.01f) << str(*entry) << " against " << str(item.rect);
                    EXPECT_GE(entry->width, item.rect.width - 0.01f) << str(*entry) << " against " << str(item.rect);
                }
            }
        }
    }
}

// The reference screen keeps the reference layout: what the pictures of the game at
// 1280 x 720 were taken with.
TEST_F(ScreenFitTest, TheReferenceScreenKeepsItsLayout) {
    struct Case {
        int scene;
        const char* name;
        Rect rect;
    };
    const Case cases[] = {
        {0, "PlayButton", {460, 170, 360, 56}},       {0, "CreditsButton", {460, 554, 360, 56}},
        {0, "AdsButton", {1044, 16, 220, 60}},        {1, "FireButton", {1080, 520, 160, 160}},
        {1, "WeaponButton", {950, 570, 110, 110}},    {1, "ScopeButton", {1130, 390, 110, 110}},
        {1, "PauseButton", {1192, 16, 72, 72}},       {1, "goldUI", {24, 16, 240, 40}},
        {15, "LevelButton1", {140, 230.83f, 110, 110}}, {15, "LevelButton14", {1030, 379.17f, 110, 110}},
        {16, "BuyButton", {520, 616, 240, 64}},       {16, "btnNext", {1144, 312, 96, 96}},
        {18, "ResetButton", {400, 390, 480, 60}},     {19, "MenuButton", {460, 438, 360, 60}}, {19, "ReplayButton", {460, 222, 360, 60}},
        {20, "ReplayButton", {460, 258, 360, 60}},
    };
    int open_ = -1;
    for (const Case& c : cases) {
        if (c.scene != open_) {
            open(Screen{"", c.scene, false});
            if (HasFatalFailure()) return;
            open_ = c.scene;
        }
        const GameObject* o = game->engine().Find(c.name);
        ASSERT_NE(o, nullptr) << c.name;
        const Rect r = RectLayout::rectOf(*o, Vec2(1280, 720));
        EXPECT_NEAR(r.x, c.rect.x, 0.05f) << c.name;
        EXPECT_NEAR(r.y, c.rect.y, 0.05f) << c.name;
        EXPECT_NEAR(r.width, c.rect.width, 0.05f) << c.name;
        EXPECT_NEAR(r.height, c.rect.height, 0.05f) << c.name;
    }
}

} // namespace
} // namespace zt
