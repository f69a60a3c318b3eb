/*
 * Ties scene type names to component classes; the strings must match what scene files contain.
 */
#include "platform/app/PathComponents.h"

#include "platform/app/BezierPath.h"
#include "platform/app/NavAgent.h"
#include "platform/data/ComponentRegistry.h"

namespace zt {

void registerPathComponents(ComponentRegistry& registry) {
    registry.add<BezierPath>("BezierPath");
    registry.add<NavAgent>("NavAgent");
}

} // namespace zt
