/*
 * Registers the physics, media, UI, app, path and render components in one registry; this must
 * precede reading scenes or templates, because ObjectBuilder refuses component types the registry
 * does not know.
 */
#include "platform/app/AppComponents.h"
#include "platform/app/PathComponents.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/media/MediaComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"

namespace zt {

void registerPlatformComponents(ComponentRegistry& registry) {
    registerPhysicsComponents(registry);
    registerMediaComponents(registry);
    registerUiComponents(registry);
    registerAppComponents(registry);
    registerPathComponents(registry);
    registerRenderComponents(registry);
}

} // namespace zt
