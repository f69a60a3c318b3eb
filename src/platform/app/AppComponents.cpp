/*
 * Ties the scene-file name "Camera" to the Camera type.
 */
#include "platform/app/AppComponents.h"

#include "platform/app/Camera.h"
#include "platform/data/ComponentRegistry.h"

namespace zt {

void registerAppComponents(ComponentRegistry& registry) { registry.add<Camera>("Camera"); }

} // namespace zt
