/*
 * Registers MeshRenderer and Environment with the registry passed in, each under the name of its
 * type.
 */
#include "platform/render/RenderComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/render/Environment.h"
#include "platform/render/MeshRenderer.h"

namespace zt {

void registerRenderComponents(ComponentRegistry& registry) {
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<Environment>("Environment");
}

} // namespace zt
