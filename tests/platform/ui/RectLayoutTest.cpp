#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"

namespace zt::uitest {
namespace {

void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

// Hud (screen canvas) > Panel (stretched, 20 reference pixels in from every edge)
//   > Pause (200 x 80, its top-right corner 10 pixels in from the panel's) > Label (no layout)
//   > Badge (centred, default size)
class RectLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        hud.AddComponent<Canvas>();
        RectLayout& p = panel.AddComponent<RectLayout>();
        p.anchorMin = {0, 0};
        p.anchorMax = {1, 1};
        p.size = {-40, -40};
        RectLayout& b = pause.AddComponent<RectLayout>();
        b.anchorMin = b.anchorMax = {1, 0};
        b.pivot = {1, 0};
        b.position = {-10, 10};
        b.size = {200, 80};
        badge.AddComponent<RectLayout>();
    }

    Engine engine;
    GameObject& hud = engine.CreateObject("Hud");
    GameObject& panel = engine.CreateObject("Panel", &hud);
    GameObject& pause = engine.CreateObject("Pause", &panel);
    GameObject& label = engine.CreateObject("Label", &pause);
    GameObject& badge = engine.CreateObject("Badge", &panel);
};

struct ScreenCase {
    const char* label;
    Vec2 screen;
    Rect panel;
    Rect pause;
    Rect badge;
};

// The reference screen; the same shape 1.5 times larger; and a wider one, where the
// reference pixels scale by the height (1.5) and the stretched panel takes the extra width.
TEST_F(RectLayoutTest, RectanglesFollowTheParentChainOnEachScreen) {
    const ScreenCase cases[] = {
        {"reference", {1280, 720}, {20, 20, 1240, 680}, {1050, 30, 200, 80}, {590, 310, 100, 100}},
        {"larger", {1920, 1080}, {30, 30, 1860, 1020}, {1575, 45, 300, 120}, {885, 465, 150, 150}},
        {"wider", {2560, 1080}, {30, 30, 2500, 1020}, {2215, 45, 300, 120}, {1205, 465, 150, 150}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.label);
        expectRect(RectLayout::rectOf(hud, c.screen), Rect{0, 0, c.screen.x, c.screen.y});
        expectRect(RectLayout::rectOf(panel, c.screen), c.panel);
        expectRect(RectLayout::rectOf(pause, c.screen), c.pause);
        expectRect(RectLayout::rectOf(label, c.screen), c.pause); // no layout: fills its parent
        expectRect(RectLayout::rectOf(badge, c.screen), c.badge);
    }
}

TEST_F(RectLayoutTest, ScaleFitsTheReferenceScreenInside) {
    EXPECT_FLOAT_EQ(RectLayout::scaleFactor({1280, 720}), 1.0f);
    EXPECT_FLOAT_EQ(RectLayout::scaleFactor({2560, 1080}), 1.5f);
    EXPECT_FLOAT_EQ(RectLayout::scaleFactor({720, 1280}), 1.0f); // the reference screen stood on end
    EXPECT_FLOAT_EQ(RectLayout::scaleFactor({0, 720}), 0.0f);
    EXPECT_FLOAT_EQ(RectLayout::scaleFactor({NAN, 720}), 0.0f);
}

TEST_F(RectLayoutTest, ASpanSmallerThanNothingIsEmptyAndNaNLayoutIsEmpty) {
    panel.GetComponent<RectLayout>()->size = {-5000, -40};
    const Rect squeezed = RectLayout::rectOf(panel, {1280, 720});
    EXPECT_FLOAT_EQ(squeezed.width, 0.0f);
    EXPECT_FALSE(squeezed.contains(squeezed.center()));

    pause.GetComponent<RectLayout>()->position = {NAN, 0};
    EXPECT_EQ(RectLayout::rectOf(pause, {1280, 720}), Rect{});
}

// A world-space canvas lays its widgets out in its own pixels, whatever the screen, and
// stands at its object's transform.
TEST(RectLayoutWorld, AWorldCanvasIgnoresTheScreenAndStandsAtItsObject) {
    Engine engine;
    GameObject& zombie = engine.CreateObject("Zombie");
    zombie.transform().localPosition = {4, 0, 9};
    GameObject& bar = engine.CreateObject("HealthCanvas", &zombie);
    bar.transform().localPosition = {0, 2.8f, 0};
    Canvas& canvas = bar.AddComponent<Canvas>();
    canvas.renderMode = CanvasMode::World;
    canvas.worldSize = {100, 10};
    canvas.unitsPerPixel = 0.01f;
    GameObject& fill = engine.CreateObject("Fill", &bar);
    RectLayout& f = fill.AddComponent<RectLayout>();
    f.anchorMin = {0, 0};
    f.anchorMax = {1, 1};
    f.size = {-4, -4};

    for (Vec2 screen : {Vec2{1280, 720}, Vec2{640, 1136}}) {
        expectRect(RectLayout::rectOf(fill, screen), Rect{2, 2, 96, 6});
        EXPECT_FLOAT_EQ(RectLayout::scaleOf(fill, screen), 1.0f);
    }

    const Vec3 centre = canvas.worldPoint({50, 5});
    EXPECT_NEAR(glm::length(centre - Vec3(4, 2.8f, 9)), 0.0f, 1e-5f);
    const Vec3 topLeft = canvas.worldPoint({0, 0});
    EXPECT_NEAR(glm::length(topLeft - Vec3(3.5f, 2.85f, 9)), 0.0f, 1e-5f);

    zombie.transform().localRotation = eulerDegrees({0, 180, 0}); // turned round: its left is +x
    EXPECT_NEAR(glm::length(canvas.worldPoint({0, 0}) - Vec3(4.5f, 2.85f, 9)), 0.0f, 1e-5f);
}

} // namespace
} // namespace zt::uitest
