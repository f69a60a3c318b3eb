/*
 * Checks that an agent only stores its speed, that copying an object copies it, and that scene
 * data can set it. The scene test goes through the component registry: find the type by name, make
 * a component, then read JSON into its field.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/app/NavAgent.h"
#include "platform/app/PathComponents.h"
#include "platform/core/Engine.h"
#include "platform/data/ComponentRegistry.h"

namespace zt::apptest {
namespace {

// The agent holds a speed for the vehicles to read; it never moves its object itself.
TEST(NavAgent, HoldsItsSpeedAndLeavesTheObjectWhereItIs) {
    Engine engine;
    GameObject& van = engine.CreateObject("Furgao");
    van.transform().localPosition = {1, 0, 2};
    NavAgent& agent = van.AddComponent<NavAgent>();
    agent.speed = 12.0f;
    // Two seconds at speed 12 would cover 24 units if the agent moved its object.
    for (int i = 0; i < 120; ++i) engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(van.transform().position(), Vec3(1, 0, 2));

    GameObject& copy = engine.Instantiate(van);
    ASSERT_NE(copy.GetComponent<NavAgent>(), nullptr);
    EXPECT_EQ(copy.GetComponent<NavAgent>()->speed, 12.0f);
}

TEST(NavAgent, ASceneSetsASpeedOfZeroOrMore) {
    ComponentRegistry registry;
    registerPathComponents(registry);
    const ComponentType* type = registry.find("NavAgent");
    ASSERT_NE(type, nullptr);
    const FieldBinding* speed = type->field("speed");
    ASSERT_NE(speed, nullptr);

    Engine engine;
    Component& made = engine.CreateObject("Furgao").AddComponent(type->make());
    // The cast is unchecked; it relies on the type having been looked up as "NavAgent".
    auto& agent = static_cast<NavAgent&>(made);
    FieldContext ctx(engine, nullptr, "scenes/Level1.json");
    ctx.at("Furgao", "NavAgent", "speed");

    struct Case {
        const char* json;
        const char* error; // empty when accepted
        float after;
    };
    const Case cases[] = {
        {"6.5", "", 6.5f},
        {"0", "", 0.0f},
        {"-1", "scenes/Level1.json: Furgao (NavAgent): field \"speed\": expected a speed of 0 or more", 0.0f},
        {"\"fast\"", "scenes/Level1.json: Furgao (NavAgent): field \"speed\": expected a number", 0.0f},
    };
    // One agent takes the cases in order, so each starts from the last one's value. The accepted
    // "0" replaces 6.5, and the agent must still read 0 after both refusals.
    for (const Case& c : cases) {
        const Status s = speed->read(made, Json::parse(c.json), ctx);
        EXPECT_EQ(s.message(), c.error) << c.json;
        EXPECT_EQ(agent.speed, c.after) << c.json;
    }
}

} // namespace
} // namespace zt::apptest
