// Where the markers toward threats out of view sit: on the screen's inset border, on the
// side of the threat, pointing its way; none for a threat on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "client/ui/EdgeMarkers.h"
#include "platform/app/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectLayout.h"

namespace zt {
namespace {

class EdgeMarkersTest : public ::testing::Test {
protected:
    EdgeMarkersTest() : camera(engine.CreateObject("Main Camera").AddComponent<Camera>()) {}

    static std::vector<Threat> at(const Vec3& point) { return {{Threat::Kind::HumanAttacked, point, nullptr}}; }

    Engine engine;
    Camera& camera; // at the origin, looking along +z, 60 degrees high
};

TEST_F(EdgeMarkersTest, AMarkerSitsOnTheBorderOnTheThreatsSideAndPointsItsWay) {
    enum class Side { None, Left, Right, Top, Bottom };
    struct Case {
        const char* what;
        Vec3 point;
        Side side;
        Vec2 direction; // roughly; (0, 0): any
    };
    const Case cases[] = {
        {"ahead, on screen", {0, 0, 10}, Side::None, {0, 0}},
        {"ahead near the right edge, on screen", {7, 0, 10}, Side::None, {0, 0}},
        {"far right", {40, 0, 10}, Side::Right, {1, 0}},
        {"far left", {-40, 0, 10}, Side::Left, {-1, 0}},
        {"high above", {0, 40, 10}, Side::Top, {0, -1}},
        {"far below", {0, -40, 10}, Side::Bottom, {0, 1}},
        {"straight behind", {0, 0, -10}, Side::Bottom, {0, 1}},
        {"behind, on the left", {-10, 0, -10}, Side::Left, {-1, 0}},
        {"behind, on the right", {10, 0, -10}, Side::Right, {1, 0}},
        {"level with the eye, on the left", {-5, 0, 0}, Side::Left, {-1, 0}},
    };
    for (const Vec2 screen : {Vec2(1280, 720), Vec2(800, 600), Vec2(2560, 1080)}) {
        const float unit = RectLayout::scaleFactor(screen);
        const float inset = EdgeMarkers::kInset * unit;
        camera.aspect = screen.x / screen.y;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(screen.x));
            const auto markers = EdgeMarkers::layout(camera, at(c.point), screen, unit);
            if (c.side == Side::None) {
                EXPECT_TRUE(markers.empty());
                const Vec3 v = camera.WorldToViewportPoint(c.point);
                EXPECT_TRUE(v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f);
                continue;
            }
            ASSERT_EQ(markers.size(), 1u);
            const EdgeMarkers::Marker& m = markers[0];
            const Vec2 p = m.centre;
            switch (c.side) {
            case Side::Left:
                EXPECT_NEAR(p.x, inset, 0.01f);
                break;
            case Side::Right:
                EXPECT_NEAR(p.x, screen.x - inset, 0.01f);
                break;
            case Side::Top:
                EXPECT_NEAR(p.y, inset, 0.01f);
                break;
            case Side::Bottom:
                EXPECT_NEAR(p.y, screen.y - inset, 0.01f);
                break;
            case Side::None:
                break;
            }
            EXPECT_NEAR(glm::length(m.direction), 1.0f, 1e-4f);
            EXPECT_NEAR(m.direction.x, c.direction.x, 0.05f);
            EXPECT_NEAR(m.direction.y, c.direction.y, 0.05f);
            // The disc stays whole on the screen.
            EXPECT_GE(m.rect.x, 0.0f);
            EXPECT_GE(m.rect.y, 0.0f);
            EXPECT_LE(m.rect.x + m.rect.width, screen.x);
            EXPECT_LE(m.rect.y + m.rect.height, screen.y);
            EXPECT_NEAR(m.rect.width, 2.0f * EdgeMarkers::kRadius * unit, 0.01f);
        }
    }
}

// A threat off a corner gets one marker on the inset border, in the corner's quarter; the
// markers keep the threats' order and kinds.
TEST_F(EdgeMarkersTest, SeveralThreatsKeepTheirOrderAndKinds) {
    const Vec2 screen(1280, 720);
    camera.aspect = screen.x / screen.y;
    const std::vector<Threat> threats = {{Threat::Kind::VanStruck, {60, 60, 10}, nullptr},
                                         {Threat::Kind::HumanAttacked, {0, 0, 10}, nullptr},
                                         {Threat::Kind::HumanAttacked, {-60, -60, 10}, nullptr}};
    const auto markers = EdgeMarkers::layout(camera, threats, screen, 1.0f);
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0].kind, Threat::Kind::VanStruck);
    EXPECT_GT(markers[0].centre.x, screen.x * 0.5f);
    EXPECT_LT(markers[0].centre.y, screen.y * 0.5f);
    EXPECT_EQ(markers[1].kind, Threat::Kind::HumanAttacked);
    EXPECT_LT(markers[1].centre.x, screen.x * 0.5f);
    EXPECT_GT(markers[1].centre.y, screen.y * 0.5f);
    for (const EdgeMarkers::Marker& m : markers) {
        const float inset = EdgeMarkers::kInset;
        const bool onBorder = std::abs(m.centre.x - inset) < 0.01f ||
                              std::abs(m.centre.x - (screen.x - inset)) < 0.01f ||
                              std::abs(m.centre.y - inset) < 0.01f || std::abs(m.centre.y - (screen.y - inset)) < 0.01f;
        EXPECT_TRUE(onBorder) << m.centre.x << ", " << m.centre.y;
    }
}

// A marker that would cover a HUD control slides along its border past it, to the nearer
// free side, and past a neighbour it lands on; with no room either side it stays.
TEST_F(EdgeMarkersTest, AMarkerSlidesPastTheHudsControls) {
    const Vec2 screen(1280, 720);
    camera.aspect = screen.x / screen.y;
    const float inset = EdgeMarkers::kInset, radius = EdgeMarkers::kRadius;
    const Vec3 farRight{40, 0, 10}; // its marker at (1224, 360) on the right border
    struct Case {
        const char* what;
        std::vector<Rect> keepOut;
        float y; // where the marker ends on the right border
    };
    const Case cases[] = {
        {"nothing in the way", {}, 360.0f},
        {"a control a little below the middle: up past its top", {{1150, 340, 100, 120}}, 340.0f - radius},
        {"a control a little above the middle: down past its bottom", {{1150, 260, 100, 120}}, 380.0f + radius},
        {"up past one, onto a second above it, then past that",
         {{1150, 340, 100, 120}, {1150, 220, 100, 100}},
         220.0f - radius},
        {"the whole border taken: it stays", {{1150, 0, 130, 720}}, 360.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto markers = EdgeMarkers::layout(camera, at(farRight), screen, 1.0f, c.keepOut);
        ASSERT_EQ(markers.size(), 1u);
        EXPECT_NEAR(markers[0].centre.x, screen.x - inset, 0.01f);
        EXPECT_NEAR(markers[0].centre.y, c.y, 0.01f);
        EXPECT_NEAR(markers[0].rect.y, c.y - radius, 0.01f);
    }
}

TEST_F(EdgeMarkersTest, NoScreenOrABadPointGivesNoMarker) {
    EXPECT_TRUE(EdgeMarkers::layout(camera, at({40, 0, 10}), Vec2(0, 0), 1.0f).empty());
    EXPECT_TRUE(EdgeMarkers::layout(camera, at({NAN, 0, 10}), Vec2(1280, 720), 1.0f).empty());
    // The eye itself: straight behind, pointing down, not NaN.
    const auto markers = EdgeMarkers::layout(camera, at({0, 0, 0}), Vec2(1280, 720), 1.0f);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_FALSE(std::isnan(markers[0].centre.x));
    EXPECT_NEAR(markers[0].direction.y, 1.0f, 1e-4f);
}

} // namespace
} // namespace zt
