#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/app/BezierPath.h"
#include "platform/app/PathComponents.h"
#include "platform/core/Engine.h"
#include "platform/data/ComponentRegistry.h"

namespace zt::apptest {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Two curves bending the same way: their midpoints are worked out by hand from the
// control points, (P0 + 3 H0 + 3 H1 + P1) / 8.
BezierPath& track(Engine& engine) {
    BezierPath& path = engine.CreateObject("Track").AddComponent<BezierPath>();
    path.points = {{0, 0, 0}, {8, 0, 0}, {8, 0, 8}};
    path.handles = {{0, 0, 4}, {8, 0, 4}, {16, 0, 0}, {16, 0, 8}};
    return path;
}

struct ParameterCase {
    const char* label;
    float t;
    Vec3 expected;
};

// The parameter rule: t <= 0 the start, inside the point at fraction t - k of curve k, at
// N - 1 and beyond the end.
TEST(BezierPath, PositionByParameter) {
    const ParameterCase cases[] = {
        {"far before the start", -3.0f, {0, 0, 0}},
        {"at 0", 0.0f, {0, 0, 0}},
        {"NaN", kNaN, {0, 0, 0}},
        {"minus infinity", -kInf, {0, 0, 0}},
        {"middle of curve 0", 0.5f, {4, 0, 3}},
        {"start of curve 1", 1.0f, {8, 0, 0}},
        {"middle of curve 1", 1.5f, {14, 0, 4}},
        {"at N - 1", 2.0f, {8, 0, 8}},
        {"beyond the end", 2.5f, {8, 0, 8}},
        {"far beyond the end", 1e9f, {8, 0, 8}},
        {"infinity", kInf, {8, 0, 8}},
    };
    Engine engine;
    const BezierPath& path = track(engine);
    for (const ParameterCase& c : cases) {
        const Vec3 p = path.PositionAt(c.t);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << c.label;
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << c.label;
        EXPECT_NEAR(p.z, c.expected.z, 1e-5f) << c.label;
    }
    // Just short of a curve's end is on that curve, next to the point.
    EXPECT_NEAR(path.PositionAt(0.9999f).x, 8.0f, 1e-3f);
    EXPECT_NEAR(path.PositionAt(1.9999f).z, 8.0f, 1e-3f);
}

struct DistanceCase {
    const char* label;
    float d;
    Vec3 expected;
};

// A straight line measures exactly, so points by distance are known: the corner path is
// 3 along x, then 4 along z.
TEST(BezierPath, PositionByDistanceAlongStraightSegments) {
    const DistanceCase cases[] = {
        {"before the start", -1.0f, {0, 0, 0}}, {"at 0", 0.0f, {0, 0, 0}},      {"NaN", kNaN, {0, 0, 0}},
        {"on the first leg", 2.0f, {2, 0, 0}},  {"at the corner", 3.0f, {3, 0, 0}}, {"on the second leg", 5.0f, {3, 0, 2}},
        {"at the length", 7.0f, {3, 0, 4}},     {"beyond the end", 100.0f, {3, 0, 4}}, {"infinity", kInf, {3, 0, 4}},
    };
    Engine engine;
    BezierPath& path = engine.CreateObject("Corner").AddComponent<BezierPath>();
    path.points = {{0, 0, 0}, {3, 0, 0}, {3, 0, 4}}; // no handles: straight
    EXPECT_NEAR(path.length(), 7.0f, 1e-5f);
    for (const DistanceCase& c : cases) {
        const Vec3 p = path.PositionAtDistance(c.d);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.label;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.label;
        EXPECT_NEAR(p.z, c.expected.z, 1e-4f) << c.label;
    }
}

// Handles at the ends ease the curve in and out: the parameter runs slow at the ends, the
// distance does not.
TEST(BezierPath, DistanceIsNotTheParameter) {
    Engine engine;
    BezierPath& path = engine.CreateObject("Eased").AddComponent<BezierPath>();
    path.points = {{0, 0, 0}, {9, 0, 0}};
    path.handles = {{0, 0, 0}, {9, 0, 0}};
    EXPECT_NEAR(path.PositionAt(0.25f).x, 9.0f * (3.0f * 0.0625f - 2.0f * 0.015625f), 1e-5f); // 1.40625
    EXPECT_NEAR(path.length(), 9.0f, 1e-4f);
    for (float d : {1.0f, 3.0f, 4.5f, 8.0f}) EXPECT_NEAR(path.PositionAtDistance(d).x, d, 0.01f) << d;
}

// On a curved track the distance query moves at a steady pace: equal steps of distance give
// equal chords, and the chords add up to the path's length.
TEST(BezierPath, EqualStepsOfDistanceCoverEqualLengthsOfACurvedPath) {
    Engine engine;
    BezierPath& path = engine.CreateObject("S-bend").AddComponent<BezierPath>();
    // Smooth where the curves meet: the handles either side of (10, 0, 0) are in line with it.
    path.points = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};
    path.handles = {{2, 0, 6}, {7, 0, 4}, {13, 0, -4}, {18, 0, -6}};
    // The length by a measure much finer than the path's own.
    double fine = 0.0;
    Vec3 previous = path.PositionAt(0.0f);
    for (int i = 1; i <= 20000; ++i) {
        const Vec3 next = path.PositionAt(2.0f * static_cast<float>(i) / 20000.0f);
        fine += static_cast<double>(glm::length(next - previous));
        previous = next;
    }
    EXPECT_NEAR(path.length(), fine, fine * 1e-4);

    const int steps = 500;
    const float step = path.length() / steps;
    double walked = 0.0;
    previous = path.PositionAtDistance(0.0f);
    for (int i = 1; i <= steps; ++i) {
        const Vec3 next = path.PositionAtDistance(step * static_cast<float>(i));
        const float chord = glm::length(next - previous);
        ASSERT_NEAR(chord, step, step * 0.02f) << "step " << i;
        walked += static_cast<double>(chord);
        previous = next;
    }
    EXPECT_NEAR(walked, path.length(), path.length() * 1e-3);
    EXPECT_EQ(path.PositionAtDistance(path.length()), path.points.back());
}

TEST(BezierPath, PathsOfNoneOrOnePointStayPut) {
    Engine engine;
    BezierPath& path = engine.CreateObject("Stub").AddComponent<BezierPath>();
    EXPECT_EQ(path.PositionAt(0.5f), Vec3(0.0f));
    EXPECT_EQ(path.PositionAtDistance(3.0f), Vec3(0.0f));
    EXPECT_EQ(path.length(), 0.0f);
    path.points = {{1, 2, 3}};
    for (float v : {-1.0f, 0.0f, 0.5f, 7.0f}) {
        EXPECT_EQ(path.PositionAt(v), Vec3(1, 2, 3)) << v;
        EXPECT_EQ(path.PositionAtDistance(v), Vec3(1, 2, 3)) << v;
    }
}

TEST(BezierPath, AMovedPointIsMeasuredAnew) {
    Engine engine;
    BezierPath& path = engine.CreateObject("Line").AddComponent<BezierPath>();
    path.points = {{0, 0, 0}, {0, 0, 10}};
    EXPECT_NEAR(path.length(), 10.0f, 1e-5f);
    path.points[1] = {0, 0, 20};
    EXPECT_NEAR(path.length(), 20.0f, 1e-5f);
    EXPECT_NEAR(path.PositionAtDistance(15.0f).z, 15.0f, 1e-4f);
}

TEST(BezierPath, AHandleCountThatDoesNotFitIsReportedAndTheBareCurveIsStraight) {
    std::vector<std::string> reports;
    Engine engine{EngineSettings{8, [&reports](const std::string& m) { reports.push_back(m); }}};
    GameObject& object = engine.CreateTemplate("Rail");
    BezierPath& path = object.AddComponent<BezierPath>();
    path.points = {{0, 0, 0}, {6, 0, 0}, {6, 0, 6}};
    path.handles = {{0, 0, 3}, {6, 0, 3}, {9, 0, 0}}; // curve 1 lacks its second handle
    engine.Instantiate(object);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "Rail (BezierPath): 3 points need 4 handles (two per curve), got 3; "
                          "curves without both handles are drawn straight");
    EXPECT_NEAR(path.PositionAt(0.5f).z, 2.25f, 1e-5f); // curve 0 keeps its handles
    EXPECT_NEAR(path.PositionAt(1.5f).x, 6.0f, 1e-5f);  // curve 1 is the straight segment
    EXPECT_NEAR(path.PositionAt(1.5f).z, 3.0f, 1e-5f);
}

TEST(PathComponents, ScenesCarryAPathsPointsAndHandles) {
    ComponentRegistry registry;
    registerPathComponents(registry);
    const ComponentType* type = registry.find("BezierPath");
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->field("points"), nullptr);
    ASSERT_NE(type->field("handles"), nullptr);

    Engine engine;
    GameObject& object = engine.CreateObject("Track");
    Component& made = object.AddComponent(type->make());
    FieldContext ctx(engine, nullptr, "scenes/Town.json");
    ctx.at("Track", "BezierPath", "points");
    ASSERT_TRUE(type->field("points")->read(made, Json::parse("[[0, 0, 0], [2, 0, 0]]"), ctx).ok());
    ctx.at("Track", "BezierPath", "handles");
    ASSERT_TRUE(type->field("handles")->read(made, Json::parse("[[0, 1, 0], [2, 1, 0]]"), ctx).ok());
    auto& path = static_cast<BezierPath&>(made);
    ASSERT_EQ(path.points.size(), 2u);
    EXPECT_NEAR(path.PositionAt(0.5f).y, 0.75f, 1e-5f); // (0 + 3 + 3 + 0) / 8

    ctx.at("Track", "BezierPath", "points");
    const Status bad = type->field("points")->read(made, Json::parse("[[0, 0]]"), ctx);
    EXPECT_EQ(bad.message(), "scenes/Town.json: Track (BezierPath): field \"points\": expected [x, y, z]");
}

} // namespace
} // namespace zt::apptest
