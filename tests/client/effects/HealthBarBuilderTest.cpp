#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "client/effects/EffectsFixture.h"
#include "client/effects/HealthBarBuilder.h"
#include "combat/Gun.h"
#include "combat/Target.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"

namespace zt::effectstest {
namespace {

// A bar 1 m across and 0.2 m high (100 x 20 canvas pixels at 0.01 m each), 10 m ahead of
// the camera, turned away from it, with one horizontal fill image filling it.
class HealthBarBuilderTest : public EffectsFixture {
protected:
    HealthBarBuilderTest() {
        GameObject& carrier = engine.CreateObject("Carrier");
        carrier.transform().localPosition = Vec3{0.0f, 0.0f, 10.0f};
        carrier.transform().localRotation = eulerDegrees({0.0f, 180.0f, 0.0f});
        GameObject& c = engine.CreateObject("HealthCanvas", &carrier);
        c.transform().localPosition = Vec3{0.0f, 2.0f, 0.0f};
        canvas = &c.AddComponent<Canvas>();
        canvas->renderMode = CanvasMode::World;
        canvas->worldSize = Vec2{100.0f, 20.0f};
        canvas->unitsPerPixel = 0.01f;
        fill = &engine.CreateObject("Fill", &c).AddComponent<Image>();
        fill->fillMethod = FillMethod::Horizontal;
        frames(1);
    }
    // The inner width the fill spans when full: the bar less its border on both sides.
    static constexpr float kInner = 1.0f - 2.0f * 20.0f * HealthBarBuilder::kBorder * 0.01f;

    Canvas* canvas = nullptr;
    Image* fill = nullptr;
};

TEST_F(HealthBarBuilderTest, TheFillSpansItsShareOfTheBarFromTheLeft) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float amount, drawn;
    } cases[] = {{0.0f, 0.0f}, {0.25f, 0.25f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {-0.5f, 0.0f}, {1.7f, 1.0f}, {nan, 0.0f}};
    const Vec3 right = camera->transform().right();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        fill->setFillAmount(c.amount);
        const DrawList& l = draw();
        ASSERT_EQ(l.world.size(), c.drawn > 0.0f ? 2u : 1u) << "the backing, and the fill when there is any";
        const DrawItem& back = l.world[0];
        EXPECT_NEAR(width(back), 1.0f, 1e-4f);
        EXPECT_NEAR(height(back), 0.2f, 1e-4f);
        EXPECT_NEAR(glm::length(centre(back) - Vec3{0.0f, 2.0f, 10.0f}), 0.0f, 1e-4f);
        if (c.drawn == 0.0f) continue;
        const DrawItem& bar = l.world[1];
        EXPECT_NEAR(width(bar), kInner * c.drawn, 1e-4f);
        // Its left edge stays at the inner left edge of the backing, whatever the fill.
        const float left = glm::dot(centre(bar) - centre(back), right) - width(bar) * 0.5f;
        EXPECT_NEAR(left, -kInner * 0.5f, 1e-4f);
        EXPECT_FALSE(bar.lit);
        EXPECT_GT(glm::dot(facing(bar), glm::normalize(camera->transform().position() - centre(bar))), 0.99f)
            << "turned to the camera, not along the carrier";
        EXPECT_LT(glm::dot(centre(bar) - centre(back), camera->transform().forward()), 0.0f)
            << "the fill lies on the camera's side of its backing";
    }
}

TEST_F(HealthBarBuilderTest, TheBarHidesWithItsCanvas) {
    enum class Way { CanvasOff, OuterCanvasOff, ObjectInactive, ImageOff, ScreenCanvas };
    const struct {
        const char* what;
        Way way;
    } cases[] = {{"canvas off", Way::CanvasOff},
                 {"outer canvas off", Way::OuterCanvasOff},
                 {"object inactive", Way::ObjectInactive},
                 {"image off", Way::ImageOff},
                 {"screen canvas", Way::ScreenCanvas}};
    ASSERT_EQ(draw().world.size(), 2u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& carrier = canvas->gameObject().transform().parent()->gameObject();
        Canvas* outer = nullptr;
        if (c.way == Way::CanvasOff) canvas->enabled = false;
        if (c.way == Way::OuterCanvasOff) {
            outer = &carrier.AddComponent<Canvas>();
            outer->renderMode = CanvasMode::World;
            outer->enabled = false;
        }
        if (c.way == Way::ObjectInactive) fill->gameObject().SetActive(false);
        if (c.way == Way::ImageOff) fill->enabled = false;
        if (c.way == Way::ScreenCanvas) canvas->renderMode = CanvasMode::Screen;
        EXPECT_TRUE(draw().world.empty());

        canvas->enabled = true;
        canvas->renderMode = CanvasMode::World;
        fill->enabled = true;
        fill->gameObject().SetActive(true);
        if (outer) engine.Destroy(*outer);
        frames(1);
        EXPECT_EQ(draw().world.size(), 2u);
    }
}

TEST_F(HealthBarBuilderTest, AWhiteFillRunsFromRedToGreenAndAColouredOneKeepsItsColour) {
    fill->setFillAmount(0.1f);
    const Color low = draw().world.at(1).color;
    EXPECT_GT(low.r, 2.0f * low.g);
    fill->setFillAmount(0.9f);
    const Color high = draw().world.at(1).color;
    EXPECT_GT(high.g, 2.0f * high.r);
    fill->color = Color{0.1f, 0.3f, 0.9f, 1.0f};
    EXPECT_EQ(draw().world.at(1).color, fill->color);
}

TEST_F(HealthBarBuilderTest, AnImageWithALayoutTakesItsOwnRectangleOfTheCanvas) {
    GameObject& o = fill->gameObject();
    auto& layout = o.AddComponent<RectLayout>();
    layout.anchorMin = Vec2{0.0f, 0.5f};
    layout.anchorMax = Vec2{1.0f, 0.5f};
    layout.size = Vec2{-10.0f, 8.0f};
    layout.position = Vec2{0.0f, 4.0f};
    const Rect r = RectLayout::rectOf(o, Vec2{0.0f});
    ASSERT_EQ(draw().world.size(), 2u);
    const DrawItem& back = list.world[0];
    EXPECT_NEAR(width(back), r.width * 0.01f, 1e-5f);
    EXPECT_NEAR(height(back), r.height * 0.01f, 1e-5f);
    const Vec3 offset = centre(back) - canvas->transform().position();
    EXPECT_NEAR(glm::dot(offset, camera->transform().up()), -(r.center().y - 10.0f) * 0.01f, 1e-4f);
}

TEST_F(HealthBarBuilderTest, AShotZombiesBarShowsItsHealthLeft) {
    ZombieParts z = zombie({0.0f, 0.0f, 12.0f});
    Gun& gun = weapon("Pistol");
    frames(1);
    const auto barsNow = [this] { return draw().world.size(); };
    const std::size_t before = barsNow(); // the carrier's bar above only: the zombie's is off
    aimAt(*z.body);
    gun.Shoot();
    frames(1);
    ASSERT_EQ(barsNow(), before + 2u);
    EXPECT_FLOAT_EQ(z.target->healthBar.get()->fillAmount(), 0.9f);
    EXPECT_NEAR(width(list.world.back()) / width(list.world[list.world.size() - 2]), 0.9f * (1.0f - 2.0f * HealthBarBuilder::kBorder),
                1e-3f);
}

} // namespace
} // namespace zt::effectstest
