#include <gtest/gtest.h>

#include <string>

#include "client/effects/EffectsFixture.h"
#include "combat/DestroyHole.h"
#include "combat/Gun.h"
#include "platform/ui/SpriteRenderer.h"

namespace zt::effectstest {
namespace {

// The weapon's hole template as the game ships it: the hole picture and its DestroyHole.
class SpriteBuilderTest : public EffectsFixture {
protected:
    SpriteBuilderTest() {
        holeTemplate->AddComponent<SpriteRenderer>().sprite = "bullet_hole";
        holeTemplate->AddComponent<DestroyHole>();
        gun = &weapon("Pistol");
        frames(1);
    }
    Gun* gun = nullptr;
};

struct SurfaceCase {
    const char* name;
    Vec3 wallAt, wallSize;
    Vec3 aim;
    Vec3 normal;     // of the face the shot meets
    float faceOffset; // that face's distance along the normal from the origin
};

class BulletHoleSurfaceTest : public SpriteBuilderTest, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(BulletHoleSurfaceTest, AHoleLiesFlatOnTheSurfaceItWasShotInto) {
    const SurfaceCase& c = GetParam();
    wall(c.wallAt, c.wallSize);
    frames(1);
    aimAlong(c.aim);
    gun->Shoot();
    const DrawList& l = step();
    ASSERT_EQ(l.world.size(), 2u) << "a rim and a core";
    // Where the line of fire meets the face.
    const Vec3 eye = camera->transform().position();
    const Vec3 along = glm::normalize(c.aim);
    const float t = (c.faceOffset - glm::dot(eye, c.normal)) / glm::dot(along, c.normal);
    const Vec3 hit = eye + along * t;
    for (const DrawItem& q : l.world) {
        EXPECT_EQ(q.shape, Primitive::Quad);
        EXPECT_TRUE(q.blend);
        EXPECT_GT(glm::dot(facing(q), c.normal), 0.999f) << "faces out of the surface";
        const float lift = glm::dot(centre(q), c.normal) - c.faceOffset;
        EXPECT_GT(lift, 0.001f) << "off the surface, so it never fights it for depth";
        EXPECT_LT(lift, 0.02f);
        EXPECT_LT(glm::length(centre(q) - (hit + c.normal * lift)), 1e-3f);
        EXPECT_NEAR(width(q), height(q), 1e-6f);
        EXPECT_GT(width(q), 0.03f);
        EXPECT_LT(width(q), 0.2f);
    }
    EXPECT_LT(width(l.world[1]), width(l.world[0])) << "the dark core lies within the rim";
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, BulletHoleSurfaceTest,
    ::testing::Values(SurfaceCase{"WallAhead", {0, 1, 10}, {10, 10, 1}, {0, 0, 1}, {0, 0, -1}, -9.5f},
                      SurfaceCase{"Floor", {0, -0.5f, 5}, {20, 1, 20}, {0, -1, 1}, {0, 1, 0}, 0.0f},
                      SurfaceCase{"WallAside", {6, 1, 0}, {1, 10, 20}, {1, 0.1f, 0.2f}, {-1, 0, 0}, -5.5f}),
    [](const ::testing::TestParamInfo<SurfaceCase>& i) { return std::string(i.param.name); });

TEST_F(SpriteBuilderTest, AHoleFadesOverItsLastSecondAndGoesWithItsObject) {
    wall({0, 1, 10}, {10, 10, 1});
    frames(1);
    gun->Shoot();
    step();
    ASSERT_EQ(list.world.size(), 2u);
    const float fresh = list.world[0].color.a;
    stepFor(3.9f);
    ASSERT_EQ(list.world.size(), 2u);
    EXPECT_FLOAT_EQ(list.world[0].color.a, fresh);
    stepFor(0.6f);
    ASSERT_EQ(list.world.size(), 2u);
    EXPECT_NEAR(list.world[0].color.a, fresh * 0.5f, fresh * 0.05f);
    stepFor(0.6f);
    EXPECT_TRUE(list.world.empty());
}

TEST_F(SpriteBuilderTest, EachHoleKeepsItsOwnAge) {
    wall({0, 1, 10}, {10, 10, 1});
    frames(1);
    gun->Shoot();
    step();
    const float fresh = list.world[0].color.a;
    stepFor(2.0f);
    aimAlong({0.1f, 0.0f, 1.0f});
    gun->Shoot();
    stepFor(2.5f); // the first at 4.5 s, halfway out; the second at 2.5 s
    ASSERT_EQ(list.world.size(), 4u);
    EXPECT_LT(list.world[0].color.a, list.world[2].color.a);
    stepFor(1.0f);
    ASSERT_EQ(list.world.size(), 2u) << "the first has gone, the second stays whole";
    EXPECT_FLOAT_EQ(list.world[0].color.a, fresh);
}

TEST_F(SpriteBuilderTest, AnotherSpriteIsAFlatQuadInItsColourAlongItsForwardAxis) {
    GameObject& o = engine.CreateObject("Flash");
    o.transform().localPosition = Vec3{0, 1, 3};
    o.transform().localRotation = eulerDegrees({0, 90, 0});
    auto& s = o.AddComponent<SpriteRenderer>();
    s.sprite = "flash_1";
    s.color = Color{1.0f, 0.8f, 0.2f, 1.0f};
    const DrawList& l = step();
    ASSERT_EQ(l.world.size(), 1u);
    EXPECT_EQ(l.world[0].color, s.color);
    EXPECT_GT(glm::dot(glm::normalize(Vec3{l.world[0].model[2]}), o.transform().forward()), 0.999f);
    s.sprite.clear();
    EXPECT_TRUE(draw().world.empty()) << "no picture, nothing shown";
}

} // namespace
} // namespace zt::effectstest
