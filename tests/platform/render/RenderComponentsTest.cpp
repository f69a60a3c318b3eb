/*
 * Loads objects from scene-file JSON and checks the render components that come out, then the
 * messages for bad input, and lastly how an Environment is picked from an engine. The fixture
 * registers the render components for each test and sends each text through ObjectBuilder, which
 * gives either an object or an error message. Builds within one test go through the same engine
 * and registry.
 */
#include "platform/render/RenderComponents.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/ObjectBuilder.h"
#include "platform/render/Environment.h"
#include "platform/render/MeshRenderer.h"

namespace zt {
namespace {

// Builds one object from its scene-file text with the render components registered.
class RenderComponentsTest : public ::testing::Test {
protected:
    RenderComponentsTest() { registerRenderComponents(registry_); }
    // The path given to the builder turns up in load errors, in front of the object's name, and
    // the test of bad fields relies on it.
    Result<GameObject*> build(const std::string& text) {
        ObjectBuilder builder(engine_, registry_, nullptr, "data/scenes/test.json");
        return builder.buildOne(Json::parse(text));
    }

    ComponentRegistry registry_;
    Engine engine_;
};

TEST_F(RenderComponentsTest, SceneFilesSetEveryMeshField) {
    auto o = build(R"({ "name": "Zombie", "components": [
        { "type": "MeshRenderer", "shape": "capsule", "size": [0.3, 0.9, 0.3], "offset": [0.1, 0.5, 0],
          "rotation": [0, 90, 0], "color": [0.4, 0.6, 0.5], "glow": "#FF2010", "part": "LeftArm",
          "pivot": [-0.3, 1.5, 0], "static": true, "enabled": false },
        { "type": "MeshRenderer" } ] })");
    ASSERT_TRUE(o.ok()) << o.message();
    // Both components have the same type and come back in the order of the file, so index 0 is the
    // one with its fields written out.
    const auto meshes = o.value()->GetComponents<MeshRenderer>();
    ASSERT_EQ(meshes.size(), 2u);
    const MeshRenderer& m = *meshes[0];
    EXPECT_EQ(m.shape, MeshShape::Capsule);
    EXPECT_EQ(m.size, Vec3(0.3f, 0.9f, 0.3f));
    EXPECT_EQ(m.offset, Vec3(0.1f, 0.5f, 0.0f));
    // A quarter turn about y carries forward onto +x, so x near 1 shows that the angles were read
    // as degrees.
    EXPECT_NEAR((m.rotation * kForward).x, 1.0f, 1e-5f);
    // Three numbers in the file give an opaque colour: alpha is filled in as 1.
    EXPECT_EQ(m.color, (Color{0.4f, 0.6f, 0.5f, 1.0f}));
    EXPECT_TRUE(m.glows());
    EXPECT_FLOAT_EQ(m.glow.r, 1.0f);
    EXPECT_EQ(m.part, ModelPart::LeftArm);
    EXPECT_EQ(m.pivot, Vec3(-0.3f, 1.5f, 0.0f));
    EXPECT_TRUE(m.isStatic);
    EXPECT_FALSE(m.enabled);

    // The defaults: a white unit box, not posed, not static, no glow.
    const MeshRenderer& d = *meshes[1];
    EXPECT_EQ(d.shape, MeshShape::Box);
    EXPECT_EQ(d.size, Vec3(1.0f));
    EXPECT_EQ(d.color, kWhite);
    EXPECT_EQ(d.part, ModelPart::None);
    EXPECT_FALSE(d.isStatic || d.glows());
}

// The JSON is written with the names from shapeName and modelPartName, so this fails when the
// writing and the reading side disagree about a name.
TEST_F(RenderComponentsTest, EveryShapeAndPartNameReadsBack) {
    for (MeshShape s : {MeshShape::Box, MeshShape::Plane, MeshShape::Cylinder, MeshShape::Capsule, MeshShape::Sphere}) {
        auto o = build(std::string(R"({ "name": "T", "components": [ { "type": "MeshRenderer", "shape": ")") +
                       MeshRenderer::shapeName(s) + R"(" } ] })");
        ASSERT_TRUE(o.ok()) << o.message();
        EXPECT_EQ(o.value()->GetComponent<MeshRenderer>()->shape, s);
    }
    // Starts at 1, leaving out the part whose value is 0.
    for (std::size_t i = 1; i < kModelPartCount; ++i) {
        const auto part = static_cast<ModelPart>(i);
        auto o = build(std::string(R"({ "name": "T", "components": [ { "type": "MeshRenderer", "part": ")") +
                       modelPartName(part) + R"(" } ] })");
        ASSERT_TRUE(o.ok()) << o.message();
        EXPECT_EQ(o.value()->GetComponent<MeshRenderer>()->part, part);
    }
}

TEST_F(RenderComponentsTest, BadFieldsAreLoadErrorsThatNameTheField) {
    // component is placed inside an object called Thing, and problem is only searched for within
    // the message, so a longer text, such as one that goes on listing part names, still matches.
    struct Case {
        const char* component;
        const char* problem;
    };
    const Case cases[] = {
        {R"({ "type": "MeshRenderer", "shape": "cube" })",
         R"(field "shape": expected "box", "plane", "cylinder", "capsule" or "sphere")"},
        {R"({ "type": "MeshRenderer", "part": "Hed" })", R"(field "part": expected a part: "Root", "Body", "Head")"},
        {R"({ "type": "MeshRenderer", "size": [1, 2] })", R"(field "size": expected [x, y, z])"},
        {R"({ "type": "MeshRenderer", "color": [1, 2, 0] })", R"(field "color": colour parts go from 0 to 1)"},
        {R"({ "type": "MeshRenderer", "sise": [1, 1, 1] })", R"(unknown field "sise")"},
        {R"({ "type": "Environment", "fogDensity": -1 })", R"(field "fogDensity": expected a density from 0 to 1)"},
        {R"({ "type": "Environment", "lampsLit": 1 })", R"(field "lampsLit": expected true or false)"},
        {R"({ "type": "Environment", "rain": 1.5 })", R"(field "rain": expected rain from 0 (dry) to 1 (a downpour))"},
        {R"({ "type": "Environment", "rain": "heavy" })", R"(field "rain": expected a number)"},
    };
    for (const Case& c : cases) {
        auto o = build(std::string(R"({ "name": "Thing", "components": [ )") + c.component + " ] }");
        ASSERT_FALSE(o.ok()) << c.component;
        EXPECT_NE(o.message().find("data/scenes/test.json: Thing"), std::string::npos) << o.message();
        EXPECT_NE(o.message().find(c.problem), std::string::npos) << o.message();
    }
}

TEST_F(RenderComponentsTest, TheFirstActiveEnabledEnvironmentLightsTheScene) {
    EXPECT_EQ(Environment::find(engine_), nullptr);
    // Each object before Night is unusable for a different reason: a disabled component, then an
    // inactive object. Later is usable but was created after Night, so finding Night shows that
    // the earlier one wins.
    auto& off = engine_.CreateObject("Off").AddComponent<Environment>();
    off.enabled = false;
    auto& hidden = engine_.CreateObject("Hidden");
    hidden.AddComponent<Environment>();
    hidden.SetActive(false);
    auto& night = engine_.CreateObject("Night").AddComponent<Environment>();
    engine_.CreateObject("Later").AddComponent<Environment>();
    EXPECT_EQ(Environment::find(engine_), &night);

    // A sun with no direction shines straight down instead of giving NaN light.
    night.sunDirection = Vec3(0.0f);
    EXPECT_EQ(night.sunTravel(), Vec3(0.0f, -1.0f, 0.0f));
    // A direction of length 2 must come back with length 1, so the result does not depend on how
    // long a vector the scene gives.
    night.sunDirection = Vec3(0.0f, -2.0f, 0.0f);
    EXPECT_NEAR(glm::length(night.sunTravel()), 1.0f, 1e-6f);
}

} // namespace
} // namespace zt
