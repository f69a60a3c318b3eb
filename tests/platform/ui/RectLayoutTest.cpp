#include <cmath>
#include <limits>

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

// The reference screen fitted inside either way up, but never under 0.8 CSS pixels per
// reference pixel, unless the screen's shorter side would then hold under 400 of them.
TEST(UiScreenTest, ScaleHasATouchFloorAndShapeFollowsTheReferenceSize) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        UiScreen screen;
        float scale;
        LayoutShape shape;
    };
    const Case cases[] = {
        {"reference", UiScreen(Vec2(1280, 720), 1), 1.0f, LayoutShape::Wide},
        {"1080p", UiScreen(Vec2(1920, 1080), 1), 1.5f, LayoutShape::Wide},
        {"phone sideways", UiScreen(Vec2(844, 390), 1), 0.8f, LayoutShape::Short},
        {"phone sideways in device pixels", UiScreen(Vec2(2532, 1170), 3), 2.4f, LayoutShape::Short},
        {"phone upright", UiScreen(Vec2(390, 844), 1), 0.8f, LayoutShape::Tall},
        {"upright reference", UiScreen(Vec2(720, 1280), 1), 1.0f, LayoutShape::Tall},
        {"small desktop window", UiScreen(Vec2(800, 600), 1), 0.8f, LayoutShape::Wide},
        {"under 320 across: filled", UiScreen(Vec2(320, 240), 1), 0.6f, LayoutShape::Short},
        {"4k at density 2", UiScreen(Vec2(3840, 2160), 2), 3.0f, LayoutShape::Wide},
        {"a bad density counts as 1", UiScreen(Vec2(844, 390), nan), 0.8f, LayoutShape::Short},
        {"empty", UiScreen(Vec2(0, 720), 1), 0.0f, LayoutShape::Wide},
        {"not a number", UiScreen(Vec2(nan, 720), 1), 0.0f, LayoutShape::Wide},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.screen.scale(), c.scale) << c.what;
        EXPECT_EQ(c.screen.shape(), c.shape) << c.what;
    }
    EXPECT_EQ(UiScreen(Vec2(390, 844), 1).referenceSize(), Vec2(487.5f, 1055.0f));
}

// A layout takes the placement for the screen's shape, the parts it leaves unset from the
// reference one, and is kept inside its parent.
TEST_F(RectLayoutTest, ScreensTakeTheirShapesPlacementKeptInsideTheParent) {
    RectLayout& b = *pause.GetComponent<RectLayout>();
    b.compact.position = Vec2(-20, 20);
    b.portrait.anchorMin = b.portrait.anchorMax = b.portrait.pivot = Vec2(0.5f, 1.0f);
    b.portrait.position = Vec2(0, 0);
    b.portrait.size = Vec2(300, 100);
    const UiScreen low(Vec2(844, 390), 1), upright(Vec2(390, 844), 1);
    // Low: the panel is 16 in from each edge at scale 0.8; the button 20 in from its corner.
    expectRect(RectLayout::rectOf(pause, low), Rect{844 - 16 - 16 - 160, 16 + 16, 160, 64});
    // Upright: bottom middle of the panel, 300 x 100 reference pixels.
    expectRect(RectLayout::rectOf(pause, upright), Rect{195 - 120, 844 - 16 - 80, 240, 80});
    // The reference placement elsewhere.
    expectRect(RectLayout::rectOf(pause, {1280, 720}), Rect{1050, 30, 200, 80});

    // Larger than its parent: cut to it. Sticking out: moved back in.
    b.size = {5000, 40};
    expectRect(RectLayout::rectOf(pause, {1280, 720}), Rect{20, 30, 1240, 40});
    b.size = {200, 80};
    b.position = {300, 10};
    expectRect(RectLayout::rectOf(pause, {1280, 720}), Rect{1060, 30, 200, 80});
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
