/*
 * Tests components that carry an object along a Bezier path, turn it toward a smoothed point or
 * pass a speed to its animator. The fixture lays a straight track, so expected positions can be
 * worked out by hand, and builds a train and the trigger boxes it passes through. The train is
 * advanced in fixed steps, the other components in frames of 1/60 s. Several tests write the path
 * parameter or the speed directly to reach a late state without simulating all the time before it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actors/ActorScene.h"
#include "actors/BezierController.h"
#include "actors/LookAtTarget01.h"
#include "actors/SpeedController.h"
#include "actors/TrajetoTrem.h"
#include "platform/app/BezierPath.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ClipBank.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace zt::actortest {
namespace {

// The step counts below rely on a step of 0.02 s: at speed 1, 100 steps add 2 to the path
// parameter.
constexpr float kDt = Time::kFixedStep;

class PathScene : public ActorScene {
protected:
    // A straight track of `points` points 10 m apart along +x, at y = 1.
    BezierPath& track(int points) {
        auto& p = object("Track", {0, 0, 0}).AddComponent<BezierPath>();
        // N points make N - 1 curves, so three points give two curves and a 20 m track ending at x
        // = 20.
        for (int i = 0; i < points; ++i) p.points.push_back({10.0f * static_cast<float>(i), 1, 0});
        return p;
    }
    // Speed is in curves per second by default, so 0.5 on this track is 5 m/s; with byDist it is
    // in metres per second.
    GameObject& train(BezierPath& path, float speed, bool byDist = false) {
        GameObject& t = object("Trem", {0, 1, 0});
        box(t, {2, 2, 2});
        // A kinematic body is not pushed by forces, so the path alone moves the train, yet it
        // still sets off the stations' triggers.
        body(t, true);
        // Added before the TrajetoTrem, which is expected to hold its audio source before the
        // first step.
        t.AddComponent<AudioSource>();
        auto& c = t.AddComponent<TrajetoTrem>();
        c.path = &path;
        c.speed = speed;
        c.byDist = byDist;
        c.somDoTremClip = ClipBank::Load(engine, "train");
        return t;
    }
    GameObject& station(float x, const std::string& tag) {
        GameObject& s = object(tag, {x, 1, 0}, tag);
        // A trigger lets the train run through instead of colliding. It is only 1 m long along the
        // track.
        box(s, {1, 4, 4}, true);
        return s;
    }
};

TEST_F(PathScene, TheTrainRunsItsTrackByParameterAndWrapsAboveFive) {
    BezierPath& path = track(8); // longer than five curves: the wrap cuts it short
    GameObject& t = train(path, 1.0f);
    t.transform().localRotation = eulerDegrees(Vec3{0, 40, 0});
    auto& c = *t.GetComponent<TrajetoTrem>();
    EXPECT_EQ(c.audiosource.get(), t.GetComponent<AudioSource>());
    steps(10);
    EXPECT_NEAR(c.t, 10 * kDt, 1e-5f);
    EXPECT_NEAR(glm::length(t.transform().position() - path.PositionAt(c.t)), 0.0f, 1e-4f);

    c.t = 5.0f - kDt; // the next step reaches exactly 5: no wrap yet
    steps();
    EXPECT_NEAR(c.t, 5.0f, 1e-5f);
    steps();
    EXPECT_EQ(c.t, 0.0f) << "passed 5";
    // Shows the order within a step: the parameter is advanced, the train is placed, and only then
    // is the parameter reset. So t already reads 0 while the train stands at the point for 5.02,
    // and it jumps to the start of the track one step later.
    EXPECT_NEAR(glm::length(t.transform().position() - path.PositionAt(5.0f + kDt)), 0.0f, 1e-4f)
        << "drawn at the value above 5 for that step";
    steps();
    EXPECT_NEAR(c.t, kDt, 1e-6f);
    EXPECT_NEAR(glm::length(t.transform().position() - path.PositionAt(kDt)), 0.0f, 1e-4f);
    EXPECT_TRUE(Facing(t.transform().forward(), eulerDegrees(Vec3{0, 40, 0}) * kForward)) << "never turned";
}

TEST_F(PathScene, OnAShortTrackTheTrainWaitsAtTheEndUntilTheWrap) {
    BezierPath& path = track(3); // two curves
    GameObject& t = train(path, 1.0f);
    auto& c = *t.GetComponent<TrajetoTrem>();
    // The two curves end at parameter 2, so the train starts out already past the end and is held
    // at the last point.
    c.t = 2.5f;
    steps(100); // t = 4.5
    EXPECT_EQ(t.transform().position(), path.points.back());
    int more = 0;
    // The limit of 30 keeps the loop from running forever if the wrap never comes. From 4.5, about
    // 25 steps of 0.02 reach 5, and rounding decides whether one more is needed to pass it, hence
    // the tolerance of 1.
    while (c.t != 0.0f && more < 30) {
        EXPECT_EQ(t.transform().position(), path.points.back());
        steps();
        ++more;
    }
    EXPECT_NEAR(more, 25, 1);
    steps();
    EXPECT_NEAR(glm::length(t.transform().position() - path.PositionAt(kDt)), 0.0f, 1e-4f);
}

TEST_F(PathScene, ByDistanceTheTrainWrapsAfterFiveWorldUnits) {
    BezierPath& path = track(3); // 20 m long
    GameObject& t = train(path, 50.0f, true); // a metre a step
    auto& c = *t.GetComponent<TrajetoTrem>();
    steps(2);
    EXPECT_NEAR(glm::length(t.transform().position() - Vec3(2, 1, 0)), 0.0f, 1e-3f);
    // The parameter now counts metres, against the same limit of 5. From 2 it goes to 3, 4, 5 (not
    // yet above the limit) and 6, which places the train at x = 6 and then resets it; the next
    // step starts again at x = 1.
    steps(4);
    EXPECT_EQ(c.t, 0.0f);
    EXPECT_NEAR(glm::length(t.transform().position() - Vec3(6, 1, 0)), 0.0f, 1e-3f);
    steps();
    EXPECT_NEAR(glm::length(t.transform().position() - Vec3(1, 1, 0)), 0.0f, 1e-3f);
}

// Each station is tested at every contact: the train station slows it to 0.01 and blows
// the horn once per pass; the central stations set 0.07; none stops it.
struct StationCase {
    const char* tag;
    float speedAfter;
    // How many times the horn sounds for one station.
    std::size_t horns;
};

class Stations : public PathScene, public ::testing::WithParamInterface<StationCase> {};

TEST_P(Stations, SetTheTrainsSpeedAsItPasses) {
    const StationCase& c = GetParam();
    BezierPath& path = track(6);
    GameObject& t = train(path, 0.5f); // 5 m a second
    station(2.0f, c.tag);
    station(12.0f, c.tag);
    auto& trem = *t.GetComponent<TrajetoTrem>();
    // The train reaches 1 m ahead of its centre and the station 0.5 m back from its own, so they
    // first touch with the train near x = 0.5, about five steps in at 0.1 m a step.
    steps(static_cast<int>(0.6f / kDt)); // past the first station
    EXPECT_FLOAT_EQ(trem.speed, c.speedAfter);
    EXPECT_EQ(recorder->count("train"), c.horns);
    // Put back by hand because the slowed train would not get to the second station in time. At 5
    // m/s, 2.2 s cover about 11 m, enough to touch the second box near x = 10.5.
    trem.speed = 0.5f;
    steps(static_cast<int>(2.2f / kDt)); // past the second
    EXPECT_FLOAT_EQ(trem.speed, c.speedAfter);
    // The recorder's count runs on from the first station, so two passes give twice the horns of
    // one.
    EXPECT_EQ(recorder->count("train"), 2 * c.horns);
}

// "Fixo" is the control case: a tag that is no station must leave the speed at 0.5 and the horn
// silent.
INSTANTIATE_TEST_SUITE_P(Tags, Stations,
                         ::testing::Values(StationCase{"EstacaoTrem", 0.01f, 1}, StationCase{"EstacaoCentral", 0.07f, 0},
                                           StationCase{"EstacaoCentral3", 0.07f, 0}, StationCase{"Fixo", 0.5f, 0}),
                         [](const ::testing::TestParamInfo<StationCase>& param) { return std::string(param.param.tag); });

TEST_F(PathScene, ABezierControllerRunsItsPathOnceEveryFrameAndStaysAtTheEnd) {
    BezierPath& path = track(3);
    GameObject& still = object("Still", {5, 5, 5});
    auto& s = still.AddComponent<BezierController>();
    s.path = &path;
    // Even at speed 0 the object is moved from (5, 5, 5) to the start of the path, because the
    // position is set from the path rather than added to.
    s.speed = 0.0f;
    GameObject& mover = object("Mover", {5, 5, 5});
    auto& m = mover.AddComponent<BezierController>();
    m.path = &path;
    m.byDist = true;
    m.speed = 6.0f;

    frames(1);
    EXPECT_EQ(still.transform().position(), path.points.front());
    EXPECT_NEAR(glm::length(mover.transform().position() - path.PositionAtDistance(6.0f / 60.0f)), 0.0f, 1e-4f);
    frames(179); // 18 m of a 20 m path
    EXPECT_NEAR(mover.transform().position().x, 18.0f, 1e-2f);
    // Another 6 m would make 24 m on a 20 m path; the mover must stop at the last point and not
    // wrap as the train does.
    frames(60);
    EXPECT_EQ(mover.transform().position(), path.points.back());
    EXPECT_EQ(still.transform().position(), path.points.front());
}

TEST_F(PathScene, LookAtTarget01StartsAtTheOriginAndTurnsSlowlyToItsTarget) {
    GameObject& watcher = object("Watcher", {0, 0, -10});
    GameObject& target = object("Target", {20, 0, -10});
    auto& look = watcher.AddComponent<LookAtTarget01>();
    look._target = &target;
    frames(1);
    // The point watched starts at the origin and covers a fraction 0.5 * dt of the remaining way
    // each frame. After one frame that is 1/120 of (20, 0, -10), about (0.167, 0, -0.083), so the
    // watcher still faces almost straight along +z.
    const Vec3 point = lerp(Vec3(0.0f), target.transform().position(), 0.5f / 60.0f);
    EXPECT_NEAR(glm::length(look._lookAtTarget - point), 0.0f, 1e-5f);
    EXPECT_TRUE(Facing(watcher.transform().forward(), point - watcher.transform().position()));
    EXPECT_GT(watcher.transform().forward().z, 0.99f) << "still looking nearly at the origin";

    // After 1200 frames the gap has shrunk by (1 - 1/120)^1200, about 4e-5, leaving the point
    // about a millimetre from the target, well within the wider tolerance.
    frames(60 * 20);
    EXPECT_TRUE(Facing(watcher.transform().forward(), Vec3(1, 0, 0), 1e-3f));
}

TEST_F(PathScene, LookAtTarget01OnItsPointKeepsItsHeading) {
    GameObject& watcher = object("Watcher", {0, 0, 0});
    watcher.transform().localRotation = eulerDegrees(Vec3{0, 45, 0});
    // No target is set, so the watched point stays at the origin, exactly where the watcher
    // stands, and the direction to it is zero.
    watcher.AddComponent<LookAtTarget01>();
    frames(3);
    EXPECT_TRUE(Finite(watcher.transform()));
    EXPECT_TRUE(Facing(watcher.transform().forward(), eulerDegrees(Vec3{0, 45, 0}) * kForward));
}

TEST_F(PathScene, SpeedControllerFeedsSpeedToItsAnimatorEveryFrame) {
    GameObject& o = object("Walker", {0, 0, 0});
    Animator& a = animator(o, "speed");
    auto& c = o.AddComponent<SpeedController>();
    c.Speed = 2.5f;
    frames(1);
    EXPECT_EQ(c._controller.get(), &a);
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 2.5f);
    // Changing the value between frames shows that it is copied again each frame and not just at
    // the start.
    c.Speed = 0.25f;
    frames(1);
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0.25f);
}

} // namespace
} // namespace zt::actortest
