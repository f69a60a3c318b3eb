/*
 * Checks the link between scene data and the physics components: which names and fields the
 * registry offers, and how a SceneryCollider's box list is read from JSON. The fixture registers
 * the components once per test and passes JSON text through the same field binding that the
 * registry exposes, so parsing and error messages are tested without a scene file.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/FieldContext.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/SceneryCollider.h"

namespace zt {
namespace {

// The lists are compared as whole vectors, so a field added, renamed or registered in another
// order fails here and the table must change with it.
TEST(PhysicsComponents, RegistersEveryComponentWithItsSceneFields) {
    ComponentRegistry registry;
    registerPhysicsComponents(registry);
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"BoxCollider", {"isTrigger", "center", "size"}},
        {"SphereCollider", {"isTrigger", "center", "radius"}},
        {"CapsuleCollider", {"isTrigger", "center", "radius", "height"}},
        {"SceneryCollider", {"isTrigger", "center", "boxes"}},
        {"Rigidbody", {"mass", "isKinematic", "useGravity", "freezeRotation"}},
    };
    for (const auto& [name, fields] : expected) {
        const ComponentType* type = registry.find(name);
        ASSERT_NE(type, nullptr) << name;
        std::vector<std::string> names;
        for (const FieldBinding& f : type->fields) names.push_back(f.name);
        EXPECT_EQ(names, fields) << name;
    }
}

class SceneryBoxes : public ::testing::Test {
protected:
    Engine engine;
    ComponentRegistry registry;
    FieldContext ctx{engine, nullptr, "scenes/town.json"};
    SceneryCollider collider;

    SceneryBoxes() { registerPhysicsComponents(registry); }
    // Reads into the fixture's one collider, so a test inspects the result in collider.boxes after
    // the call, and the Status tells whether the text was accepted.
    Status read(const char* text) {
        return registry.find("SceneryCollider")->field("boxes")->read(collider, Json::parse(text), ctx);
    }
};

// The first entry gives a size alone, which shows that center may be omitted and is then zero.
// Rotation is written in degrees, while the angle is compared in radians.
TEST_F(SceneryBoxes, AreReadWithCentreSizeAndRotation) {
    ASSERT_TRUE(read(R"([ {"size": [10, 4, 10]}, {"center": [0, 5, 2], "size": [1, 2, 3], "rotation": [0, 90, 0]} ])").ok());
    ASSERT_EQ(collider.boxes.size(), 2u);
    EXPECT_EQ(collider.boxes[0].center, Vec3(0.0f));
    EXPECT_EQ(collider.boxes[0].size, Vec3(10, 4, 10));
    EXPECT_EQ(collider.boxes[1].center, Vec3(0, 5, 2));
    EXPECT_NEAR(glm::angle(collider.boxes[1].rotation), glm::radians(90.0f), 1.0e-5f);
}

// Each text breaks one rule: no enclosing list, an entry that is not an object, a missing size, an
// unknown key, and a vector with two numbers. Only a fragment of the message is matched, so its
// wording may change as long as it still names the problem.
TEST_F(SceneryBoxes, RejectBadEntriesWithAMessageNamingTheProblem) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({"size": [1, 1, 1]})", "list"},
        {R"([ [1, 1, 1] ])", "box"},
        {R"([ {"center": [0, 0, 0]} ])", "size"},
        {R"([ {"size": [1, 1, 1], "colour": "red"} ])", "colour"},
        {R"([ {"size": [1, 1]} ])", "[x, y, z]"},
    };
    for (const auto& [text, mention] : cases) {
        const Status s = read(text);
        EXPECT_FALSE(s.ok()) << text;
        EXPECT_NE(s.message().find(mention), std::string::npos) << s.message();
    }
}

} // namespace
} // namespace zt
