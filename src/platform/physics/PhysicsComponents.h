#pragma once

namespace zt {

class ComponentRegistry;

// The physics components scene files may carry: "BoxCollider", "SphereCollider",
// "CapsuleCollider", "SceneryCollider" and "Rigidbody".
void registerPhysicsComponents(ComponentRegistry& registry);

} // namespace zt
