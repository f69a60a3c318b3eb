/*
 * Checks how a world canvas with a fill image becomes flat quads: a backing in up to four strips
 * round the fill, then the fill itself as the last quad. The tests set the fill amount, distance,
 * canvas state or layout, rebuild with draw() and measure the quads in metres. Several of them
 * rely on that order, reading the fill from the back of the list and the backing from the front.
 * One test calls backingAround() directly with plain rectangles and needs no scene.
 */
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
        // The half turn sets the canvas's own direction apart from the one the quads should take,
        // so the test can tell turning to the camera from following the carrier.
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
    // A full bar: the fill, and its border as four strips round it.
    static constexpr std::size_t kFullBarQuads = 5;

    Canvas* canvas = nullptr;
    Image* fill = nullptr;
};

// A quad of the bar as a rectangle in the bar's plane: metres right and up of the canvas's
// centre, and its distance toward the camera.
struct Flat {
    float x0, y0, x1, y1, toward;
};

TEST_F(HealthBarBuilderTest, TheFillSpansItsShareOfTheBarFromTheLeftWithTheBackingRoundIt) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Amounts outside 0 to 1 are drawn as the nearest end, and NaN as empty, so a bad health ratio
    // cannot stretch the bar or put NaN in its matrices.
    const struct {
        float amount, drawn;
    } cases[] = {{0.0f, 0.0f}, {0.25f, 0.25f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {-0.5f, 0.0f}, {1.7f, 1.0f}, {nan, 0.0f}};
    // The bar is turned to the camera, so measuring along the camera's axes gives its flat
    // rectangle. The middle is the carrier at z = 10 plus the canvas's 2 m rise.
    const Vec3 right = camera->transform().right(), up = camera->transform().up(), toCamera = -camera->transform().forward();
    const Vec3 middle{0.0f, 2.0f, 10.0f};
    const auto flat = [&](const DrawItem& q) {
        const Vec3 d = centre(q) - middle;
        const float x = glm::dot(d, right), y = glm::dot(d, up);
        return Flat{x - width(q) * 0.5f, y - height(q) * 0.5f, x + width(q) * 0.5f, y + height(q) * 0.5f, glm::dot(d, toCamera)};
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        fill->setFillAmount(c.amount);
        const DrawList& l = draw();
        ASSERT_FALSE(l.world.empty());
        const bool any = c.drawn > 0.0f;
        // The fill, when there is one, is the last quad, and what comes before it is backing. An
        // empty bar has no fill quad, so the whole list is backing.
        const std::size_t backing = any ? l.world.size() - 1 : l.world.size();
        float area = 0.0f;
        for (const DrawItem& q : l.world) {
            const Flat f = flat(q);
            area += (f.x1 - f.x0) * (f.y1 - f.y0);
            EXPECT_GE(f.x0, -0.5f - 1e-4f);
            EXPECT_LE(f.x1, 0.5f + 1e-4f);
            EXPECT_GE(f.y0, -0.1f - 1e-4f);
            EXPECT_LE(f.y1, 0.1f + 1e-4f);
            EXPECT_FALSE(q.lit);
            EXPECT_GT(glm::dot(facing(q), glm::normalize(camera->transform().position() - centre(q))), 0.99f)
                << "turned to the camera, not along the carrier";
        }
        // The quads were each held inside the bar above, so overlap would push the sum over 0.2
        // square metres and a gap would leave it short.
        EXPECT_NEAR(area, 1.0f * 0.2f, 1e-4f) << "backing and fill cover the bar once";
        for (std::size_t i = 0; i < backing; ++i) EXPECT_EQ(l.world[i].color, HealthBarBuilder::kBacking);
        if (!any) {
            ASSERT_EQ(l.world.size(), 1u) << "an empty bar is its backing alone";
            continue;
        }
        const DrawItem& bar = l.world.back();
        EXPECT_NEAR(width(bar), kInner * c.drawn, 1e-4f);
        // Its left edge stays at the inner left edge of the backing, whatever the fill.
        const Flat f = flat(bar);
        EXPECT_NEAR(f.x0, -kInner * 0.5f, 1e-4f);
        for (std::size_t i = 0; i < backing; ++i) {
            const Flat b = flat(l.world[i]);
            // An overlap of zero or less on one axis means the rectangles are apart, even if they
            // share a range on the other: strips above and below the fill overlap it in x but not
            // in y.
            const float overlapX = std::min(b.x1, f.x1) - std::max(b.x0, f.x0);
            const float overlapY = std::min(b.y1, f.y1) - std::max(b.y0, f.y0);
            EXPECT_TRUE(overlapX <= 1e-4f || overlapY <= 1e-4f) << "no backing under the fill, piece " << i;
            EXPECT_NEAR(b.toward, f.toward, 1e-5f) << "one plane: nothing for the depth test to decide";
        }
    }
}

TEST_F(HealthBarBuilderTest, AFarBarGrowsTallerToStayPixelsHighAndNeverWider) {
    GameObject& carrier = canvas->gameObject().transform().parent()->gameObject();
    // kLeastRise is the least height for each metre of distance. Up to 40 m the bar's own 0.2 m is
    // enough; at 100 m and 300 m the floor takes over, and the second height is three times the
    // first.
    const struct {
        float distance, height;
    } cases[] = {{10.0f, 0.2f}, {40.0f, 0.2f}, {100.0f, 100.0f * HealthBarBuilder::kLeastRise},
                 {300.0f, 300.0f * HealthBarBuilder::kLeastRise}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        carrier.transform().localPosition = Vec3{0.0f, 0.0f, c.distance};
        frames(1);
        // Empty, the bar is a single backing quad, so its size is that of the whole bar.
        fill->setFillAmount(0.0f);
        const DrawList& empty = draw();
        ASSERT_EQ(empty.world.size(), 1u);
        EXPECT_NEAR(height(empty.world[0]), c.height, 1e-4f);
        EXPECT_NEAR(width(empty.world[0]), 1.0f, 1e-4f);
        // Full, the fill keeps its share of the height: the rows a far bar covers are green.
        fill->setFillAmount(1.0f);
        EXPECT_NEAR(height(draw().world.back()), c.height * (1.0f - 2.0f * HealthBarBuilder::kBorder), 1e-4f);
    }
}

// Rectangles here have y growing downward: the fill from the bottom starts at 8 and ends at 12.6,
// a border of 1.4 above the lower edge at 14. For the full fill the hole takes 97.2 x 11.2 =
// 1088.64 of the bar's 1400, which leaves 311.36 for its four pieces.
TEST(HealthBarBackingTest, PiecesCoverTheBarRoundTheHoleOnce) {
    const Rect bar{0.0f, 0.0f, 100.0f, 14.0f};
    const struct {
        const char* what;
        Rect hole;
        std::size_t pieces;
    } cases[] = {{"full fill inside a border", {1.4f, 1.4f, 97.2f, 11.2f}, 4},
                 {"part fill", {1.4f, 1.4f, 30.0f, 11.2f}, 4},
                 {"vertical fill from the bottom", {1.4f, 8.0f, 97.2f, 4.6f}, 4},
                 {"hole on the left edge", {0.0f, 0.0f, 40.0f, 14.0f}, 1},
                 {"the whole bar", bar, 0},
                 {"no hole", {10.0f, 5.0f, 0.0f, 0.0f}, 1},
                 {"a hole reaching past the bar", {50.0f, -5.0f, 80.0f, 30.0f}, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t n = 0;
        float area = 0.0f;
        for (const Rect& p : HealthBarBuilder::backingAround(bar, c.hole)) {
            // Pieces without width are unused places in the result and do not count. Written this
            // way round, the test skips a NaN width too.
            if (!(p.width > 0.0f)) continue;
            ++n;
            area += p.width * p.height;
            EXPECT_GE(p.x, bar.x);
            EXPECT_LE(p.x + p.width, bar.x + bar.width + 1e-4f);
            EXPECT_GE(p.y, bar.y);
            EXPECT_LE(p.y + p.height, bar.y + bar.height + 1e-4f);
        }
        EXPECT_EQ(n, c.pieces);
        // The hole is clipped to the bar before its area is added. The last case runs from 50 to
        // 130 across and -5 to 25 down, so 50 x 14 = 700 counts, and the one piece left of it
        // covers the other 700.
        const float hx = std::max(0.0f, std::min(c.hole.x + c.hole.width, 100.0f) - std::max(c.hole.x, 0.0f));
        const float hy = std::max(0.0f, std::min(c.hole.y + c.hole.height, 14.0f) - std::max(c.hole.y, 0.0f));
        EXPECT_NEAR(area + hx * hy, 100.0f * 14.0f, 1e-2f);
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
    // The full bar is seen before anything is switched off, so an empty list later comes from the
    // switch and not from a bar that was never drawn.
    ASSERT_EQ(draw().world.size(), kFullBarQuads);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& carrier = canvas->gameObject().transform().parent()->gameObject();
        Canvas* outer = nullptr;
        if (c.way == Way::CanvasOff) canvas->enabled = false;
        if (c.way == Way::OuterCanvasOff) {
            // The outer canvas sits on the carrier, the parent of the bar's own canvas, which
            // stays enabled: a disabled canvas higher up has to hide the bar as well.
            outer = &carrier.AddComponent<Canvas>();
            outer->renderMode = CanvasMode::World;
            outer->enabled = false;
        }
        if (c.way == Way::ObjectInactive) fill->gameObject().SetActive(false);
        if (c.way == Way::ImageOff) fill->enabled = false;
        if (c.way == Way::ScreenCanvas) canvas->renderMode = CanvasMode::Screen;
        EXPECT_TRUE(draw().world.empty());

        // Everything is put back whichever case ran, and the count checked again, so each case
        // starts from a visible bar. The frame after Destroy lets the outer canvas go before that
        // check.
        canvas->enabled = true;
        canvas->renderMode = CanvasMode::World;
        fill->enabled = true;
        fill->gameObject().SetActive(true);
        if (outer) engine.Destroy(*outer);
        frames(1);
        EXPECT_EQ(draw().world.size(), kFullBarQuads);
    }
}

TEST_F(HealthBarBuilderTest, AWhiteFillRunsFromRedToGreenAndAColouredOneKeepsItsColour) {
    fill->setFillAmount(0.1f);
    const Color low = draw().world.back().color;
    EXPECT_GT(low.r, 2.0f * low.g);
    fill->setFillAmount(0.9f);
    const Color high = draw().world.back().color;
    EXPECT_GT(high.g, 2.0f * high.r);
    // The amount is still 0.9, so a builder that ignored the image's colour would give green here
    // and fail.
    fill->color = Color{0.1f, 0.3f, 0.9f, 1.0f};
    EXPECT_EQ(draw().world.back().color, fill->color);
}

TEST_F(HealthBarBuilderTest, AnImageWithALayoutTakesItsOwnRectangleOfTheCanvas) {
    GameObject& o = fill->gameObject();
    auto& layout = o.AddComponent<RectLayout>();
    layout.anchorMin = Vec2{0.0f, 0.5f};
    layout.anchorMax = Vec2{1.0f, 0.5f};
    layout.size = Vec2{-10.0f, 8.0f};
    layout.position = Vec2{0.0f, 4.0f};
    // The expected rectangle comes from the layout code itself, so this checks that the builder
    // uses it and not how the layout works it out.
    const Rect r = RectLayout::rectOf(o, Vec2{0.0f});
    fill->setFillAmount(0.0f); // the backing alone: the image's whole rectangle
    ASSERT_EQ(draw().world.size(), 1u);
    const DrawItem& back = list.world[0];
    EXPECT_NEAR(width(back), r.width * 0.01f, 1e-5f);
    EXPECT_NEAR(height(back), r.height * 0.01f, 1e-5f);
    const Vec3 offset = centre(back) - canvas->transform().position();
    // The canvas is 20 pixels high, so its middle is at 10, and the sign turns because canvas y
    // grows downward: a rectangle centred at y = 6 lies 4 pixels, or 0.04 m, above the middle.
    EXPECT_NEAR(glm::dot(offset, camera->transform().up()), -(r.center().y - 10.0f) * 0.01f, 1e-4f);
}

TEST_F(HealthBarBuilderTest, AShotZombiesBarShowsItsHealthLeft) {
    ZombieParts z = zombie({0.0f, 0.0f, 12.0f});
    Gun& gun = weapon("Pistol");
    frames(1);
    // Each call rebuilds the list, so the reads of list.world further down see the state of the
    // last call.
    const auto barsNow = [this] { return draw().world.size(); };
    const std::size_t before = barsNow(); // the carrier's bar above only: the zombie's is off
    aimAt(*z.body);
    gun.Shoot();
    frames(1);
    ASSERT_EQ(barsNow(), before + kFullBarQuads);
    EXPECT_FLOAT_EQ(z.target->healthBar.get()->fillAmount(), 0.9f);
    // The first strip of the backing runs along the bar's whole width.
    EXPECT_NEAR(width(list.world.back()) / width(list.world[before]), 0.9f * (1.0f - 2.0f * HealthBarBuilder::kBorder), 1e-3f);
}

} // namespace
} // namespace zt::effectstest
