/*
 * Checks raycasts against exact geometry, to within 1e-4. One layout of boxes, balls and capsules
 * is built afresh for each test, and a table of rays with hand-derived distances and normals is
 * run against it, including near misses and reach limits. The second test covers rays that begin
 * inside or on a shape. The objects stand far enough apart that a ray aimed at one is not stopped
 * by another.
 */
#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace zt::physicstest {
namespace {

// Rays against boxes, balls and capsules, alone and as the pieces of one body, are answered
// in closed form: each hit lands exactly on the surface, with its exact normal.

constexpr float kTol = 1.0e-4f;

struct Shapes : PhysicsScene {
    Shapes() {
        GameObject& turned = object("TurnedCrate", {0, 1, 20});
        turned.transform().localRotation = eulerDegrees({0.0f, 30.0f, 0.0f});
        box(turned, {2, 2, 2});
        sphere(object("Ball", {10, 1, 0}), 0.5f);
        capsule(object("Standing", {-10, 0.9f, 0}), 0.4f, 1.8f);
        GameObject& lying = object("Lying", {0, 5, -10});
        // A quarter turn about z lays the capsule along x, from -0.9 to 0.9, which is why a ray
        // from x = -10 travels 9.1 to its end.
        lying.transform().localRotation = eulerDegrees({0.0f, 0.0f, 90.0f});
        capsule(lying, 0.4f, 1.8f);
        // A body of two pieces: a capsule and a head ball on a child object.
        GameObject& walker = object("Walker", {20, 0.9f, 0});
        capsule(walker, 0.4f, 1.8f);
        body(walker, true);
        // In the world the head is centred at (20, 1.7, 0.3), so it sticks out in front of the
        // trunk and above it, with its top at 1.9.
        sphere(object("Head", {0.0f, 0.8f, 0.3f}, &walker), 0.2f);
        steps(1);
    }
};

struct ExactRay {
    const char* label;
    Vec3 origin;
    Vec3 direction;
    float reach;
    const char* expected; // the collider's object, or null for none
    float distance;
    // All zeros means the case gives no normal, and only the unit length of the hit's normal is
    // checked.
    Vec3 normal;
};

TEST(ShapeRay, HitsLandExactlyOnTheSurface) {
    Shapes s;
    const float c30 = std::cos(glm::radians(30.0f));
    // The top ball's centre is at 0.9 + 0.9 - 0.4 = 1.4. At 0.2 off the axis its surface lies
    // sqrt(0.12) = 0.346 higher, so cap is about 1.746.
    const float cap = 1.4f + std::sqrt(0.16f - 0.04f); // the top ball's height 0.2 m off the axis
    // Two derivations serve as patterns. Turned 30 degrees, the crate's face is met 1 / cos 30 =
    // 1.155 before its centre, so at 18.845. The ball met 0.3 off centre has a depth there of
    // sqrt(0.25 - 0.09) = 0.4, so the hit is at 10 - 0.4 = 9.6 with normal (0.3, 0, -0.4) / 0.5.
    const ExactRay rays[] = {
        {"a face of a crate turned 30 degrees", {0, 1, 0}, {0, 0, 1}, 100, "TurnedCrate", 20.0f - 1.0f / c30, {}},
        {"a ball dead centre", {10, 1, -10}, {0, 0, 1}, 100, "Ball", 9.5f, {0, 0, -1}},
        {"a ball off centre", {10.3f, 1, -10}, {0, 0, 1}, 100, "Ball", 9.6f, {0.6f, 0, -0.8f}},
        {"a ball just missed", {10.501f, 1, -10}, {0, 0, 1}, 100, nullptr, 0, {}},
        {"a ball just met", {10.499f, 1, -10}, {0, 0, 1}, 100, "Ball", 10.0f - std::sqrt(0.25f - 0.499f * 0.499f), {}},
        {"a ball beyond the reach", {10, 1, -10}, {0, 0, 1}, 9.49f, nullptr, 0, {}},
        {"a ball just within the reach", {10, 1, -10}, {0, 0, 1}, 9.51f, "Ball", 9.5f, {0, 0, -1}},
        {"a standing capsule's side", {-10, 1, -10}, {0, 0, 1}, 100, "Standing", 9.6f, {0, 0, -1}},
        {"a standing capsule's top", {-10, 10, 0}, {0, -1, 0}, 100, "Standing", 8.2f, {0, 1, 0}},
        {"a standing capsule's top off the axis", {-10.2f, 10, 0}, {0, -1, 0}, 100, "Standing", 10.0f - cap, {-0.5f, std::sqrt(0.75f), 0}},
        {"a standing capsule from below the ground line", {-10, -5, 0}, {0, 1, 0}, 100, "Standing", 5.0f, {0, -1, 0}},
        {"a lying capsule's end", {-10, 5, -10}, {1, 0, 0}, 100, "Lying", 9.1f, {-1, 0, 0}},
        {"a lying capsule's side from above", {0.3f, 10, -10}, {0, -1, 0}, 100, "Lying", 4.6f, {0, 1, 0}},
        {"the head of a two-piece body", {20, 1.7f, 10}, {0, 0, -1}, 100, "Head", 9.5f, {0, 0, 1}},
        {"the trunk of a two-piece body", {20, 0.9f, 10}, {0, 0, -1}, 100, "Walker", 9.6f, {0, 0, 1}},
        {"the head over the trunk from above", {20, 10, 0.3f}, {0, -1, 0}, 100, "Head", 10.0f - 1.9f, {0, 1, 0}},
    };
    for (const ExactRay& r : rays) {
        SCOPED_TRACE(r.label);
        const auto hit = s.world.Raycast(r.origin, r.direction, r.reach);
        ASSERT_EQ(hit.has_value(), r.expected != nullptr);
        if (!hit) continue;
        EXPECT_EQ(hit->collider->gameObject().name(), r.expected);
        EXPECT_NEAR(hit->distance, r.distance, kTol);
        const Vec3 dir = glm::normalize(r.direction);
        const Vec3 point = r.origin + dir * r.distance;
        EXPECT_NEAR(hit->point.x, point.x, kTol);
        EXPECT_NEAR(hit->point.y, point.y, kTol);
        EXPECT_NEAR(hit->point.z, point.z, kTol);
        if (glm::length(r.normal) > 0.0f) {
            EXPECT_NEAR(hit->normal.x, r.normal.x, kTol);
            EXPECT_NEAR(hit->normal.y, r.normal.y, kTol);
            EXPECT_NEAR(hit->normal.z, r.normal.z, kTol);
        } else {
            EXPECT_NEAR(glm::length(hit->normal), 1.0f, kTol);
        }
    }
    // The turned crate's face meets the ray at 30 degrees.
    const auto turned = s.world.Raycast({0, 1, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(turned);
    EXPECT_NEAR(glm::dot(turned->normal, Vec3{0, 0, -1}), c30, kTol);
    EXPECT_NEAR(turned->normal.y, 0.0f, kTol);
}

TEST(ShapeRay, ARayStartingInsideAShapeOrOnItsSurfaceMeetsNothingThere) {
    Shapes s;
    const struct {
        const char* label;
        Vec3 origin;
        Vec3 direction;
    } rays[] = {
        {"inside a ball", {10, 1.2f, 0}, {0, 0, 1}},
        {"inside a capsule's top ball", {-10, 1.7f, 0}, {0, 1, 0}},
        {"inside a turned crate, out through a corner", {0, 1, 20}, {1, 0, 1}},
        {"on a ball's surface, heading in", {10, 1, -0.5f}, {0, 0, 1}},
    };
    for (const auto& r : rays) {
        SCOPED_TRACE(r.label);
        // The reach of 5 ends before any other shape, so a hit could only be on the shape the ray
        // starts in or on.
        const auto hit = s.world.Raycast(r.origin, r.direction, 5.0f);
        // gtest evaluates the streamed text only when the expectation fails, which is when hit
        // holds a value to read.
        EXPECT_FALSE(hit) << hit->collider->gameObject().name();
    }
}

} // namespace
} // namespace zt::physicstest
