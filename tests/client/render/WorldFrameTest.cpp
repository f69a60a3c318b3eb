/*
 * Sets up objects in an engine, collects them into a frame and checks which list each look ends
 * in: solid instances by shape, see-through ones, static shapes for the merged scenery, or lines.
 * Colliders stand in for the look only in trees that have no model. The frame is refilled by each
 * collect, so a test can change the world and collect again. The last test fills the instance
 * lists straight from draw items, without a world.
 */
#include "client/render/WorldFrame.h"

#include <gtest/gtest.h>

#include "platform/app/DebugLines.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Environment.h"
#include "platform/render/MeshRenderer.h"

namespace zt {
namespace {

class WorldFrameTest : public ::testing::Test {
protected:
    void collect(bool dev = false) {
        WorldFrame::Settings s;
        s.devView = dev;
        frame.collect(engine, s);
    }
    std::size_t count(UnitShape s) const { return frame.instances().opaque[static_cast<std::size_t>(s)].size(); }

    Engine engine;
    WorldFrame frame;
};

TEST_F(WorldFrameTest, TreesWithoutAModelAreDrawnFromTheirSolidColliders) {
    GameObject& wall = engine.CreateObject("Wall");
    wall.AddComponent<BoxCollider>().size = Vec3(4, 2, 1);
    GameObject& waypoint = engine.CreateObject("Ponto1");
    // A trigger is no solid thing, so this box must not add to the single one counted below.
    waypoint.AddComponent<BoxCollider>().isTrigger = true;

    // A model anywhere in a tree, even switched off on an inactive child, means its
    // colliders are not the look.
    GameObject& zombie = engine.CreateObject("Zombie");
    zombie.AddComponent<SphereCollider>();
    GameObject& model = engine.CreateObject("Model", &zombie);
    model.AddComponent<MeshRenderer>().enabled = false;
    model.SetActive(false);

    collect();
    EXPECT_EQ(count(UnitShape::Box), 1u);
    EXPECT_EQ(count(UnitShape::Sphere), 0u);
    EXPECT_EQ(frame.colliderShapes(), 1u);
    EXPECT_TRUE(frame.lines().empty());
    const glm::mat4& m = frame.instances().opaque[static_cast<std::size_t>(UnitShape::Box)][0].model;
    // The first column holds the x scale: the unit box is stretched to the collider's width of 4.
    EXPECT_NEAR(m[0][0], 4.0f, 1e-5f);

    // The development view lines out every collider, triggers too, and the debug lines.
    engine.addModule(std::make_unique<DebugLines>(engine));
    DebugLines::DrawRay(engine, Vec3(0), Vec3(0, 0, 10), kGreen, 0.0f);
    collect(true);
    // Counted in line ends, two to a line: a box has 12 edges, a sphere three circles of 16
    // pieces. Two boxes (the wall and the trigger), the zombie's sphere and the ray make 48 + 96 +
    // 2 = 146.
    const std::size_t boxEdges = 12 * 2, sphereCircles = 3 * 16 * 2;
    EXPECT_EQ(frame.lines().size(), 2 * boxEdges + sphereCircles + 2);
    EXPECT_EQ(count(UnitShape::Box), 1u); // the solid look stays as it was
}

TEST_F(WorldFrameTest, ModelsAreDrawnFromTheirShapesAndGlowOnlyWhenTheLampsAreLit) {
    GameObject& lamp = engine.CreateObject("Lamp");
    lamp.transform().localPosition = Vec3(3, 0, 0);
    MeshRenderer& pole = lamp.AddComponent<MeshRenderer>();
    pole.shape = MeshShape::Cylinder;
    pole.color = Color{0.3f, 0.3f, 0.3f, 1.0f};
    MeshRenderer& bulb = lamp.AddComponent<MeshRenderer>();
    bulb.color = Color{0.8f, 0.8f, 0.7f, 1.0f};
    bulb.glow = Color{1.0f, 0.9f, 0.6f, 1.0f};
    MeshRenderer& pool = lamp.AddComponent<MeshRenderer>();
    // With a clear colour this shape shows nothing by day; lit, it takes the glow's colour, whose
    // alpha of 0.2 puts it among the blended ones.
    pool.color = kClear;
    pool.glow = Color{1.0f, 0.8f, 0.4f, 0.2f};
    lamp.AddComponent<BoxCollider>();

    collect();
    ASSERT_EQ(count(UnitShape::Box), 1u); // the bulb; the pool is clear by day; no collider
    EXPECT_EQ(count(UnitShape::Cylinder), 1u);
    EXPECT_TRUE(frame.instances().blended.empty());
    // This refers into the frame's own list, so it must be read before the next collect refills
    // that list.
    const Instance& day = frame.instances().opaque[static_cast<std::size_t>(UnitShape::Box)][0];
    EXPECT_EQ(day.lit, 1.0f);
    EXPECT_FLOAT_EQ(day.color.r, 0.8f);
    EXPECT_FLOAT_EQ(day.model[3][0], 3.0f);

    engine.CreateObject("Night").AddComponent<Environment>().lampsLit = true;
    collect();
    const Instance& night = frame.instances().opaque[static_cast<std::size_t>(UnitShape::Box)][0];
    // A glowing shape gives its own light: it takes the glow colour unshaded, where by day it had
    // its plain colour and lit was 1.
    EXPECT_EQ(night.lit, 0.0f);
    EXPECT_FLOAT_EQ(night.color.r, 1.0f);
    ASSERT_EQ(frame.instances().blended.size(), 1u); // the pool of light, see-through
    EXPECT_FLOAT_EQ(frame.instances().blended[0].instance.color.a, 0.2f);
}

TEST_F(WorldFrameTest, StaticShapesGoToTheMergedSceneryExceptSeeThroughOnes) {
    GameObject& town = engine.CreateObject("Town");
    MeshRenderer& wall = town.AddComponent<MeshRenderer>();
    wall.isStatic = true;
    MeshRenderer& shadow = town.AddComponent<MeshRenderer>();
    shadow.isStatic = true;
    shadow.color = Color{0, 0, 0, 0.3f};
    collect();
    ASSERT_EQ(frame.statics().size(), 1u);
    // The list holds pointers to the components themselves, not copies, so an entry is good only
    // as long as its component lives.
    EXPECT_EQ(frame.statics()[0], &wall);
    // The alpha of 0.3 outweighs isStatic: the shadow is blended with the moving things, while the
    // wall, left to the scenery, adds no opaque instance.
    EXPECT_EQ(frame.instances().blended.size(), 1u);
    EXPECT_EQ(frame.instances().opaqueCount(), 0u);
}

TEST(InstanceListsTest, EffectItemsKeepTheirOrderAmongTheBlendedOnes) {
    DrawList list;
    DrawItem solid;
    solid.shape = Primitive::Cylinder;
    DrawItem spark;
    spark.shape = Primitive::Quad;
    spark.blend = true;
    spark.lit = false;
    DrawItem smoke = spark;
    smoke.shape = Primitive::Sphere;
    // The two quads stand apart on purpose. Sorting the blended items by shape would bring them
    // together and change what is drawn over what; the solid one between them goes to its own list
    // and leaves no gap.
    list.world = {spark, solid, smoke, spark};
    InstanceLists out;
    out.add(list.world);
    EXPECT_EQ(out.opaque[static_cast<std::size_t>(UnitShape::Cylinder)].size(), 1u);
    ASSERT_EQ(out.blended.size(), 3u);
    EXPECT_EQ(out.blended[0].shape, UnitShape::Quad);
    EXPECT_EQ(out.blended[1].shape, UnitShape::Sphere);
    EXPECT_EQ(out.blended[2].shape, UnitShape::Quad);
    EXPECT_EQ(out.blended[0].instance.lit, 0.0f);
}

} // namespace
} // namespace zt
