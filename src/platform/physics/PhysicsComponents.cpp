/*
 * Binds each physics component class to a name in the registry it is given.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SceneryCollider.h"
#include "platform/physics/SphereCollider.h"

namespace zt {

void registerPhysicsComponents(ComponentRegistry& registry) {
    // These strings must match what scene files carry, so renaming one breaks the scenes that use
    // it.
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<CapsuleCollider>("CapsuleCollider");
    registry.add<SceneryCollider>("SceneryCollider");
    registry.add<Rigidbody>("Rigidbody");
}

} // namespace zt
