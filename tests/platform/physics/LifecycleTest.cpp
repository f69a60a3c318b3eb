/*
 * Follows colliders and bodies as they enter and leave the physics world: through templates and
 * their copies, activation, reparenting and engine shutdown. Mostly a ray is cast right after the
 * change with no step in between, so the world has to notice the change by the time of the query.
 */
#include <memory>

#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace zt::physicstest {
namespace {

TEST(PhysicsLifecycle, TemplatesTakeNoPartAndTheirCopiesJoinTheWorld) {
    PhysicsScene s;
    GameObject& zombie = s.engine.CreateTemplate("Zombie");
    s.body(zombie, true);
    s.capsule(zombie, 0.4f, 1.8f);
    // The head's underside is at y = 0.8, so the ray along y = 0 can meet only the capsule, while
    // the collider count below proves that the child was copied too.
    s.sphere(s.engine.CreateTemplate("Head", &zombie), 0.2f).center = {0, 1, 0};
    EXPECT_FALSE(s.world.Raycast({0, 0, -5}, {0, 0, 1}, 10.0f).has_value());

    GameObject& copy = s.engine.Instantiate(zombie, {0, 0, 3}, identityRotation());
    auto hit = s.world.Raycast({0, 0, -5}, {0, 0, 1}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, &copy);
    EXPECT_EQ(hit->rigidbody, copy.GetComponent<Rigidbody>());
    EXPECT_EQ(s.world.activeColliderCount(), 2u);
    EXPECT_EQ(s.world.activeBodyCount(), 1u);
}

TEST(PhysicsLifecycle, AnObjectCreatedInactiveJoinsWhenActivated) {
    PhysicsScene s;
    GameObject& crate = s.object("Crate", {0, 0, 3});
    // Deactivated before the box is added, so the collider first appears on an inactive object and
    // has to join on activation.
    crate.SetActive(false);
    s.box(crate, {1, 1, 1});
    EXPECT_FALSE(s.world.Raycast({0, 0, 0}, {0, 0, 1}, 10.0f).has_value());
    crate.SetActive(true);
    EXPECT_TRUE(s.world.Raycast({0, 0, 0}, {0, 0, 1}, 10.0f).has_value());
}

// The van has no collider of its own, so its rigidbody can be reported only through the sign.
TEST(PhysicsLifecycle, AColliderMovedUnderABodyJoinsItAndLeavesItWhenMovedOut) {
    PhysicsScene s;
    GameObject& van = s.object("Van", {0, 0, 10});
    Rigidbody& rb = s.body(van, true);
    GameObject& sign = s.object("Sign", {5, 0, 10});
    s.box(sign, {1, 1, 1});
    ASSERT_EQ(s.world.Raycast({5, 0, 0}, {0, 0, 1}, 20.0f)->rigidbody, nullptr);

    sign.transform().SetParent(&van.transform());
    EXPECT_EQ(s.world.Raycast({5, 0, 0}, {0, 0, 1}, 20.0f)->rigidbody, &rb);
    sign.transform().SetParent(nullptr);
    EXPECT_EQ(s.world.Raycast({5, 0, 0}, {0, 0, 1}, 20.0f)->rigidbody, nullptr);
}

TEST(PhysicsLifecycle, AnEngineClosesWithBodiesInContactAndObjectsDestroyedThatFrame) {
    auto s = std::make_unique<PhysicsScene>();
    s->ground();
    for (int i = 0; i < 5; ++i) {
        GameObject& o = s->object("Box", {0, 0.5f + static_cast<float>(i), 0});
        s->body(o);
        s->box(o, {1, 1, 1});
    }
    s->steps(10);
    // No step follows the Destroy, so the scene is torn down straight after the request, while the
    // stacked boxes rest on each other.
    s->engine.Destroy(*s->engine.Find("Box"));
    s.reset(); // no leak and no use after free under the sanitizers
    SUCCEED();
}

} // namespace
} // namespace zt::physicstest
