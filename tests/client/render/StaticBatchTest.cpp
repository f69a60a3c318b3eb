/*
 * Loads small scenes into an engine, collects the world and hands its static shapes to a batch,
 * then checks when the merged mesh is built anew and when the old one is kept. A change shows only
 * after the next frame() call, whose answer tells whether that frame rebuilt. The mesh builder
 * tests need no engine: they feed shapes in directly and check the cutting, the winding and the
 * split into unit pieces.
 */
#include "client/render/StaticBatch.h"

#include <memory>

#include <gtest/gtest.h>

#include "client/render/WorldFrame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TestSceneBuilder.h"
#include "platform/render/Environment.h"
#include "platform/render/MeshRenderer.h"

namespace zt {
namespace {

// Two scenes of the same shape (one static box at a different place): a new scene reuses
// the old one's slots, so only the generations tell the sets apart.
class StaticBatchTest : public ::testing::Test {
protected:
    StaticBatchTest() {
        engine.scenes().setBuildList({{0, "A", "scenes/a.json"}, {1, "B", "scenes/b.json"}});
        engine.scenes().setBuilder(builder);
        builder->set(0, town(0.0f));
        builder->set(1, town(50.0f));
    }
    coretest::TestSceneBuilder::BuildFn town(float x) {
        // The place is captured by value, because the function runs when the scene is loaded, long
        // after town() has returned.
        return [x](Engine& e) -> Result<coretest::TestSceneBuilder::Roots> {
            GameObject& root = e.CreateTemplate("Town");
            root.transform().localPosition = Vec3(x, 0, 0);
            MeshRenderer& m = root.AddComponent<MeshRenderer>();
            m.isStatic = true;
            m.size = Vec3(2.0f);
            return coretest::TestSceneBuilder::Roots{&root};
        };
    }
    // The tick comes first so that the collect sees the scene as the tick left it, and the batch
    // gets the statics of this frame. The light is the default one each time, so it causes no
    // rebuild between two calls.
    bool frame() {
        engine.Tick(1.0f / 60);
        WorldFrame::Settings s;
        world.collect(engine, s);
        return batch.update(world.statics(), world.lampsLit(), Lighting{});
    }
    // Needs a batch that is not empty. The box is 2 wide, so its first corner lies 1 to the left
    // of the town: -1 for the town at 0, 49 for the one at 50.
    float firstX() const { return batch.vertices().front().position.x; }

    Engine engine;
    std::shared_ptr<coretest::TestSceneBuilder> builder = std::make_shared<coretest::TestSceneBuilder>();
    WorldFrame world;
    StaticBatch batch;
};

TEST_F(StaticBatchTest, TheSceneryIsMergedOnceAndRebuiltWhenTheSceneChanges) {
    engine.scenes().LoadScene(0);
    EXPECT_TRUE(frame());
    EXPECT_EQ(batch.builds(), 1u);
    EXPECT_EQ(batch.shapeCount(), 1u);
    EXPECT_NEAR(firstX(), -1.0f, 1e-5f);
    EXPECT_EQ(batch.indices().size(), 36u); // a box: six faces of two triangles
    EXPECT_FALSE(frame());
    EXPECT_FALSE(frame());
    EXPECT_EQ(batch.builds(), 1u);

    engine.scenes().LoadScene(1);
    EXPECT_TRUE(frame());
    EXPECT_EQ(batch.builds(), 2u);
    EXPECT_NEAR(firstX(), 49.0f, 1e-5f);

    // The same scene again is new objects: built again.
    engine.scenes().LoadScene(1);
    EXPECT_TRUE(frame());
    EXPECT_FALSE(frame());
    EXPECT_EQ(batch.builds(), 3u);
}

TEST_F(StaticBatchTest, SwitchingAShapeTheLampsOrTheLightRebuilds) {
    engine.scenes().LoadScene(0);
    // Uses up the first build, so that the rebuilds below come from the switches and not from the
    // scene being new.
    frame();
    MeshRenderer* m = engine.Find("Town")->GetComponent<MeshRenderer>();
    m->enabled = false;
    EXPECT_TRUE(frame());
    // Losing the last shape counts as a rebuild too; otherwise the old wall would go on being
    // drawn.
    EXPECT_TRUE(batch.vertices().empty());
    m->enabled = true;
    EXPECT_TRUE(frame());

    Environment& night = engine.CreateObject("Night").AddComponent<Environment>();
    night.lampsLit = true;
    EXPECT_TRUE(frame());
    EXPECT_FALSE(frame());
    // Called directly because frame() has no way to pass another light. The statics and the lit
    // lamps are those of the frame before, so only the shade differs.
    EXPECT_TRUE(batch.update(world.statics(), true, Lighting{.groundShade = 0.5f}));

    engine.Destroy(*engine.Find("Town"));
    EXPECT_TRUE(frame());
    EXPECT_EQ(batch.shapeCount(), 0u);
}

TEST(MeshBuilderTest, LargeFacesAreCutForTheFogAndEveryTriangleFacesOut) {
    MeshBuilder b;
    const Lighting light;
    // A 40 x 40 plane in cells of at most 16: three by three.
    b.append(UnitShape::Plane, glm::scale(glm::mat4(1.0f), glm::vec3(40, 1, 40)), glm::vec4(1), true, light, 16.0f);
    // 40 / 16 is 2.5, rounded up to 3 cells a side. Neighbouring cells share corners, giving 4 x 4
    // = 16 vertices, and 9 cells of two triangles make 54 indices.
    EXPECT_EQ(b.vertices().size(), 16u);
    EXPECT_EQ(b.indices().size(), 54u);
    b.clear();
    // A turned, stretched box: every triangle's winding points away from the box's centre.
    const glm::mat4 m = glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(5, 1, -3)), 0.7f,
                                               glm::vec3(0.3f, 1.0f, 0.2f)),
                                   glm::vec3(30, 2, 4));
    b.append(UnitShape::Box, m, glm::vec4(1), true, light, 16.0f);
    ASSERT_EQ(b.indices().size() % 3, 0u);
    for (std::size_t i = 0; i < b.indices().size(); i += 3) {
        const glm::vec3 p0 = b.vertices()[b.indices()[i]].position, p1 = b.vertices()[b.indices()[i + 1]].position,
                        p2 = b.vertices()[b.indices()[i + 2]].position;
        // The box is turned and stretched before it is moved, so its centre is the translation
        // itself. For a convex shape the way from there to a triangle's middle points outward, and
        // a positive dot product means the corners run counter-clockwise seen from outside.
        const glm::vec3 outward = (p0 + p1 + p2) / 3.0f - glm::vec3(5, 1, -3);
        EXPECT_GT(glm::dot(glm::cross(p1 - p0, p2 - p0), outward), 0.0f) << i;
    }
}

TEST(MeshBuilderTest, ShapesBecomeTheirUnitPieces) {
    struct Case {
        MeshShape shape;
        Vec3 size;
        int pieces;
    };
    // A size of zero, below zero or NaN gives no pieces, but only where the shape uses that axis:
    // the plane's height and the capsule's depth may be 0.
    const Case cases[] = {
        {MeshShape::Box, {1, 2, 3}, 1},     {MeshShape::Plane, {4, 0, 4}, 1},    {MeshShape::Sphere, {1, 1, 1}, 1},
        {MeshShape::Cylinder, {1, 2, 1}, 1}, {MeshShape::Capsule, {0.6f, 1.8f, 0}, 3},
        {MeshShape::Capsule, {1, 0.8f, 0}, 1}, // shorter than wide: a squat ball
        {MeshShape::Box, {1, 0, 1}, 0},     {MeshShape::Plane, {-1, 0, 1}, 0},   {MeshShape::Sphere, {NAN, 1, 1}, 0},
    };
    for (const Case& c : cases) {
        MeshRenderer m;
        m.shape = c.shape;
        m.size = c.size;
        std::array<PlacedShape, 3> out;
        EXPECT_EQ(MeshBuilder::pieces(m, out), c.pieces) << MeshRenderer::shapeName(c.shape);
    }
    // A capsule's caps end where its height does.
    MeshRenderer capsule;
    capsule.shape = MeshShape::Capsule;
    capsule.size = Vec3(0.6f, 1.8f, 0.6f);
    capsule.offset = Vec3(0, 0.9f, 0);
    std::array<PlacedShape, 3> out;
    ASSERT_EQ(MeshBuilder::pieces(capsule, out), 3);
    // Piece 1 is the upper cap and piece 2 the lower. With the centre lifted to 0.9 and a half
    // height of 0.9, they must end at 1.8 and at 0.
    EXPECT_NEAR((out[1].local * glm::vec4(0, 1, 0, 1)).y, 1.8f, 1e-5f);
    EXPECT_NEAR((out[2].local * glm::vec4(0, -1, 0, 1)).y, 0.0f, 1e-5f);
}

} // namespace
} // namespace zt
