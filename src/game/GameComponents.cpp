#include "game/GameComponents.h"

#include "platform/data/ComponentRegistry.h"

namespace zt {

void registerGameComponents(ComponentRegistry& registry) {
    // Each game folder adds its classes here as they arrive.
    (void)registry;
}

} // namespace zt
