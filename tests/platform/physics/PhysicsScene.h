#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace zt::physicstest {

// An engine with a physics world and short ways to put shapes in it.
class PhysicsScene {
public:
    PhysicsScene();

    Engine engine;
    PhysicsWorld& world;

    GameObject& object(const std::string& name, const Vec3& position, GameObject* parent = nullptr);
    BoxCollider& box(GameObject& o, const Vec3& size, bool trigger = false);
    SphereCollider& sphere(GameObject& o, float radius, bool trigger = false);
    CapsuleCollider& capsule(GameObject& o, float radius, float height, bool trigger = false);
    Rigidbody& body(GameObject& o, bool kinematic = false, float mass = 1.0f);

    // The town floor: a static box 200 x 1 x 200 whose top is at y = 0.
    GameObject& ground();

    // One fixed step per call, through the engine's whole frame.
    void steps(int count);
};

} // namespace zt::physicstest
