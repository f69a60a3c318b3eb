/*
 * Gives physics tests an engine with a PhysicsWorld module, and attaches objects, colliders and
 * bodies to it with their fields set in one call. The references handed back point at components
 * inside the engine, so a test can go on changing them, and steps() then drives the engine frame
 * by frame.
 */
#include "PhysicsScene.h"

namespace zt::physicstest {

// The module is added through engine, so engine has to stay declared before world in the class.
PhysicsScene::PhysicsScene() : world(engine.addModule(std::make_unique<PhysicsWorld>())) {}

GameObject& PhysicsScene::object(const std::string& name, const Vec3& position, GameObject* parent) {
    GameObject& o = engine.CreateObject(name, parent);
    o.transform().localPosition = position;
    return o;
}

BoxCollider& PhysicsScene::box(GameObject& o, const Vec3& size, bool trigger) {
    auto& c = o.AddComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
}

SphereCollider& PhysicsScene::sphere(GameObject& o, float radius, bool trigger) {
    auto& c = o.AddComponent<SphereCollider>();
    c.radius = radius;
    c.isTrigger = trigger;
    return c;
}

CapsuleCollider& PhysicsScene::capsule(GameObject& o, float radius, float height, bool trigger) {
    auto& c = o.AddComponent<CapsuleCollider>();
    c.radius = radius;
    c.height = height;
    c.isTrigger = trigger;
    return c;
}

Rigidbody& PhysicsScene::body(GameObject& o, bool kinematic, float mass) {
    auto& b = o.AddComponent<Rigidbody>();
    b.isKinematic = kinematic;
    b.mass = mass;
    return b;
}

GameObject& PhysicsScene::ground() {
    GameObject& g = object("Ground", {0.0f, -0.5f, 0.0f});
    box(g, {200.0f, 1.0f, 200.0f});
    return g;
}

void PhysicsScene::steps(int count) {
    for (int i = 0; i < count; ++i) engine.Tick(Time::kFixedStep);
}

} // namespace zt::physicstest
