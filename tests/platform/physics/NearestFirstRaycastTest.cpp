#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/physics/PhysicsWorldProbe.h"
#include "platform/physics/SceneryCollider.h"

namespace zt::physicstest {
namespace {

// Raycast walks the broadphase nearest box first and stops once the next box lies beyond the
// nearest hit; it must find what one Bullet cast over the whole reach finds: the same
// collider, and the same point but for Bullet's own precision. Bullet's convex cast stops
// once it is close to the surface, where the world meets boxes, balls and capsules in closed
// form: so the points agree to about a centimetre measured across the surface.

constexpr float kWeaponReach = 2040.0f;
// Bullet's cast stops within a centimetre or two of a face, most on the huge ground box.
constexpr float kBulletStop = 0.02f;
constexpr float kTol = 1.0e-4f;

// A street: ground, houses (plain boxes and multi-box scenery), a long wall, waypoint
// triggers across the street, and a crowd of zombies (capsule bodies with a head ball on a
// child object) standing on a 2 m grid.
struct Street : PhysicsScene {
    Collider* longHall = nullptr;
    Collider* crateAtSeam = nullptr;
    Collider* crateBehindHall = nullptr;

    Street() {
        ground();
        for (int i = 0; i < 6; ++i) {
            const float x = -60.0f + 24.0f * static_cast<float>(i);
            box(object("House" + std::to_string(i), {x, 4.0f, 40.0f}), {10, 8, 10});
            GameObject& block = object("Block" + std::to_string(i), {x, 0.0f, -40.0f});
            block.transform().localRotation = eulerDegrees({0.0f, 17.0f * static_cast<float>(i), 0.0f});
            auto& scenery = block.AddComponent<SceneryCollider>();
            scenery.boxes.push_back({{0, 3, 0}, {8, 6, 8}, identityRotation()});
            scenery.boxes.push_back({{5, 1, 2}, {2, 2, 6}, eulerDegrees({0, 30, 0})});
        }
        for (int i = 0; i < 5; ++i) {
            box(object("Waypoint" + std::to_string(i), {0.0f, 1.0f, -20.0f + 10.0f * static_cast<float>(i)}), {40, 2, 1}, true);
        }
        for (int row = 0; row < 12; ++row) {
            for (int col = 0; col < 12; ++col) {
                GameObject& z = object("Zombie", {-11.0f + 2.0f * static_cast<float>(col), 0.9f, 60.0f + 2.0f * static_cast<float>(row)});
                capsule(z, 0.4f, 1.8f);
                body(z, false, 70.0f).freezeRotation = true;
                sphere(object("Head", {0.0f, 0.8f, 0.1f}, &z), 0.2f);
            }
        }
        // Along the x axis at the far side: a hall 40 m long the ray starts inside, a crate
        // whose face lies exactly 8 m along the ray, and one behind the hall.
        longHall = &box(object("Hall", {200.0f, 2.0f, 0.0f}), {40, 4, 6});
        crateAtSeam = &box(object("SeamCrate", {-300.0f + 9.0f, 1.0f, 0.0f}), {2, 2, 2});
        crateBehindHall = &box(object("FarCrate", {260.0f, 2.0f, 0.0f}), {2, 2, 2});
        steps(5);
    }
};

void expectSameHit(const std::optional<RaycastHit>& walked, const std::optional<RaycastHit>& single, const Vec3& direction) {
    ASSERT_EQ(walked.has_value(), single.has_value());
    if (!single) return;
    EXPECT_EQ(walked->collider, single->collider);
    EXPECT_EQ(walked->rigidbody, single->rigidbody);
    EXPECT_EQ(walked->body, single->body);
    // Both points lie on the ray: how far apart they are across the surface is the gap
    // along the ray times the cosine of the angle it meets the surface at.
    const Vec3 dir = glm::normalize(direction);
    EXPECT_LE(std::abs((walked->distance - single->distance) * glm::dot(dir, walked->normal)), kBulletStop);
    EXPECT_GE(walked->distance, single->distance - kTol) << "Bullet stops short of the surface, never beyond it";
    // The normal faces the ray and is a unit vector. Bullet's may name the other face where a
    // ray meets a box near an edge, and leans where it stopped short: it is not compared.
    EXPECT_NEAR(glm::length(walked->normal), 1.0f, kTol);
    EXPECT_LT(glm::dot(walked->normal, dir), 0.0f);
}

struct NamedRay {
    const char* label;
    Vec3 origin;
    Vec3 direction;
    float reach;
    const char* expected; // the name of the object hit, or null for none
};

TEST(NearestFirstRaycast, ChosenRaysFindWhatOneCastFinds) {
    Street s;
    const PhysicsWorldProbe probe(s.world);
    const NamedRay rays[] = {
        {"a face 8 m along", {-300, 1, 0}, {1, 0, 0}, kWeaponReach, "SeamCrate"},
        {"a face 8 m along, reach ending just past it", {-300, 1, 0}, {1, 0, 0}, 8.01f, "SeamCrate"},
        {"face exactly at the end of the reach", {-300, 1, 0}, {1, 0, 0}, 8.0f, nullptr},
        {"reach just short of the face", {-300, 1, 0}, {1, 0, 0}, 7.99f, nullptr},
        {"starting inside a hall 40 m long", {185, 2, 0}, {1, 0, 0}, kWeaponReach, "FarCrate"},
        {"down the crowd through the waypoints", {1.1f, 1.2f, -30}, {0, 0, 1}, kWeaponReach, "Zombie"},
        {"from inside a house down the crowd at head height", {-11.0f, 1.85f, 40}, {0, 0, 1}, kWeaponReach, "Head"},
        {"starting inside a zombie", {-11.0f, 0.9f, 60}, {0, 0, 1}, kWeaponReach, "Zombie"},
        {"only triggers in the way, then nothing", {0, 1.5f, -25}, {0, 0.01f, 1}, 30.0f, nullptr},
        {"up into the sky", {0, 2, 0}, {0.1f, 1, 0}, kWeaponReach, nullptr},
        {"down at the ground far away", {0, 50, 0}, {1, -0.6f, 0.2f}, kWeaponReach, "Ground"},
        {"infinite reach", {-300, 1, 0}, {1, 0, 0}, std::numeric_limits<float>::infinity(), "SeamCrate"},
    };
    for (const NamedRay& r : rays) {
        SCOPED_TRACE(r.label);
        const auto walked = s.world.Raycast(r.origin, r.direction, r.reach);
        expectSameHit(walked, probe.singleCastRaycast(r.origin, r.direction, r.reach), r.direction);
        ASSERT_EQ(walked.has_value(), r.expected != nullptr);
        if (walked) {
            EXPECT_EQ(walked->collider->gameObject().name(), r.expected);
        }
    }
}

// The same rays on every library (std distributions differ between them).
float uniform(std::uint64_t& state, float lo, float hi) {
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return lo + (hi - lo) * static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

TEST(NearestFirstRaycast, RandomRaysThroughTheStreetFindWhatOneCastFinds) {
    Street s;
    const PhysicsWorldProbe probe(s.world);
    std::uint64_t state = 7;
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        const Vec3 origin{uniform(state, -70, 70), uniform(state, 0.1f, 12), uniform(state, -60, 90)};
        const Vec3 direction{uniform(state, -1, 1), uniform(state, -0.3f, 0.3f), uniform(state, -1, 1)};
        // Mostly the weapons' reach, some short enough to end among the boxes.
        const float reach = i % 4 == 0 ? uniform(state, 1, 60) : kWeaponReach;
        SCOPED_TRACE(i);
        const auto walked = s.world.Raycast(origin, direction, reach);
        expectSameHit(walked, probe.singleCastRaycast(origin, direction, reach), direction);
        hits += walked.has_value();
        if (::testing::Test::HasFailure()) return;
    }
    // Most rays must meet something, or the comparison says little.
    EXPECT_GT(hits, 1000);
}

} // namespace
} // namespace zt::physicstest
