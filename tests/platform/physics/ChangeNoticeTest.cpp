#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace zt::physicstest {
namespace {

constexpr float kTol = 1.0e-3f;

// A crate two levels down (Town / Street / Crate, 10 m ahead of the origin) and a spare
// street off to the side: each case changes something by code, and the very next ray must
// see it, with no step in between.
struct Street {
    PhysicsScene s;
    GameObject& town = s.object("Town", {0, 0, 0});
    GameObject& street = s.object("Street", {0, 0, 0}, &town);
    GameObject& crate = s.object("Crate", {0, 0, 10}, &street);
    BoxCollider& box = s.box(crate, {2, 2, 2});
    GameObject& side = s.object("SideStreet", {0, 0, 20});

    // Where a ray from the origin along +z meets the crate, if it does.
    std::optional<float> distance() {
        auto hit = s.world.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f);
        if (!hit) return std::nullopt;
        return hit->distance;
    }
};

struct ChangeCase {
    const char* label;
    std::function<void(Street&)> change;
    std::optional<float> distance; // after the change
};

class ChangeNotice : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeNotice, IsSeenByTheNextQuery) {
    const ChangeCase& c = GetParam();
    Street st;
    ASSERT_NEAR(st.distance().value_or(-1.0f), 9.0f, kTol);
    c.change(st);
    const std::optional<float> got = st.distance();
    ASSERT_EQ(got.has_value(), c.distance.has_value());
    if (got) {
        EXPECT_NEAR(*got, *c.distance, kTol);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeNotice,
    ::testing::Values(
        ChangeCase{"GrandparentMoved", [](Street& st) { st.town.transform().localPosition = {0, 0, 5}; }, 14.0f},
        ChangeCase{"ParentTurned", [](Street& st) { st.street.transform().localRotation = eulerDegrees({0, 90, 0}); },
                   std::nullopt},
        ChangeCase{"ParentScaled", [](Street& st) { st.street.transform().localScale = {1, 1, 2}; }, 18.0f},
        ChangeCase{"ParentMovedByItsSetter", [](Street& st) { st.street.transform().setPosition({0, 0, -4}); }, 5.0f},
        ChangeCase{"ReparentedInPlace", [](Street& st) { st.crate.transform().SetParent(&st.side.transform(), true); },
                   9.0f},
        ChangeCase{"ReparentedAndCarried", [](Street& st) { st.crate.transform().SetParent(&st.side.transform(), false); },
                   29.0f},
        ChangeCase{"ReparentedThenTheNewParentMoved",
                   [](Street& st) {
                       st.crate.transform().SetParent(&st.side.transform(), true);
                       st.side.transform().localPosition = {0, 0, 25};
                   },
                   14.0f},
        ChangeCase{"TheOldParentMovedAfterTheCrateLeft",
                   [](Street& st) {
                       st.crate.transform().SetParent(&st.side.transform(), true);
                       st.street.transform().localPosition = {0, 50, 0};
                   },
                   9.0f},
        ChangeCase{"GrandparentDeactivated", [](Street& st) { st.town.SetActive(false); }, std::nullopt},
        ChangeCase{"GrandparentDeactivatedAndBack",
                   [](Street& st) {
                       st.town.SetActive(false);
                       st.distance();
                       st.town.SetActive(true);
                   },
                   9.0f},
        ChangeCase{"MovedUnderAnInactiveParent",
                   [](Street& st) {
                       st.side.SetActive(false);
                       st.crate.transform().SetParent(&st.side.transform(), true);
                   },
                   std::nullopt},
        ChangeCase{"DisabledAndEnabledAgain",
                   [](Street& st) {
                       st.box.enabled = false;
                       st.distance();
                       st.box.enabled = true;
                   },
                   9.0f},
        ChangeCase{"ColliderDestroyed", [](Street& st) { st.s.engine.Destroy(st.box); }, std::nullopt},
        ChangeCase{"StreetDestroyed", [](Street& st) { st.s.engine.Destroy(st.street); }, std::nullopt},
        ChangeCase{"SizeWritten", [](Street& st) { st.box.size = {2, 2, 6}; }, 7.0f},
        ChangeCase{"CentreWritten", [](Street& st) { st.box.center = {0, 0, 3}; }, 12.0f},
        ChangeCase{"MovedAwayAndBackBetweenQueries",
                   [](Street& st) {
                       st.crate.transform().localPosition = {0, 0, 30};
                       st.crate.transform().localPosition = {0, 0, 10};
                   },
                   9.0f},
        ChangeCase{"ABodyAddedAboveMovesWithItsObject",
                   [](Street& st) {
                       Rigidbody& rb = st.s.body(st.street, true);
                       rb.useGravity = false;
                       st.distance();
                       st.street.transform().localPosition = {0, 0, 2};
                   },
                   11.0f}),
    [](const ::testing::TestParamInfo<ChangeCase>& c) { return std::string(c.param.label); });

// The watch a transform keeps for the world goes when its last collider or body goes: a
// freed object's parent and children go on moving and being hit without it.
TEST(ChangeNotice, CollidersComeAndGoUnderAMovingParentAcrossFrames) {
    Street st;
    GameObject& lamp = st.s.object("Lamp", {0, 0, 4}, &st.street);
    BoxCollider& post = st.s.box(lamp, {1, 1, 1});
    ASSERT_NEAR(st.distance().value_or(-1.0f), 3.5f, kTol);
    st.s.engine.Destroy(post);
    st.s.steps(1); // freed at the end of the frame
    EXPECT_NEAR(st.distance().value_or(-1.0f), 9.0f, kTol);
    st.s.box(lamp, {1, 1, 1});
    st.s.engine.Destroy(st.crate);
    st.s.steps(1);
    st.street.transform().localPosition = {0, 0, 2};
    EXPECT_NEAR(st.distance().value_or(-1.0f), 5.5f, kTol);
    st.s.engine.Destroy(lamp);
    st.s.steps(1);
    st.town.transform().localPosition = {0, 0, 1};
    EXPECT_FALSE(st.distance().has_value());
}

// A zombie's frame: its body moves, probes, then turns before the next one probes. The turn
// must reach the next ray whether or not it takes the body's box out of the broadphase's
// fattened box for it: a plank 4 m long and 1 m high turned about its middle, met by rays
// straight down onto a spot 1.9 m along it, and onto where that spot was.
struct TurnCase {
    const char* label;
    float degrees;
    bool oldSpotStillCovered;
};

class TurnBetweenQueries : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnBetweenQueries, IsSeenByTheNextRay) {
    PhysicsScene s;
    GameObject& plank = s.object("Plank", {0, 0, 0});
    s.box(plank, {0.2f, 1.0f, 4.0f});
    Rigidbody& rb = s.body(plank, true);
    rb.useGravity = false;
    s.steps(1);
    const auto down = [&](float x, float z) { return s.world.Raycast({x, 5, z}, {0, -1, 0}, 100.0f); };
    plank.transform().localPosition = {0, 0, 0.01f};
    ASSERT_NEAR(down(0.0f, 1.91f).value_or(RaycastHit{}).distance, 4.5f, kTol);

    const TurnCase& c = GetParam();
    plank.transform().localRotation = eulerDegrees({0, c.degrees, 0});
    const float t = c.degrees * 3.14159265f / 180.0f;
    auto hit = down(1.9f * std::sin(t), 0.01f + 1.9f * std::cos(t));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 4.5f, kTol);
    EXPECT_EQ(&hit->collider->gameObject(), &plank);
    EXPECT_EQ(down(0.0f, 1.91f).has_value(), c.oldSpotStillCovered);
}

INSTANTIATE_TEST_SUITE_P(Turns, TurnBetweenQueries,
                         ::testing::Values(TurnCase{"ADegree", 1.0f, true}, TurnCase{"TenDegrees", 10.0f, false},
                                           TurnCase{"AnEighth", 45.0f, false}),
                         [](const ::testing::TestParamInfo<TurnCase>& c) { return std::string(c.param.label); });

} // namespace
} // namespace zt::physicstest
