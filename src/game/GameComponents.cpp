#include "game/GameComponents.h"

#include "ads/AdComponents.h"
#include "flow/FlowComponents.h"
#include "menus/MenuComponents.h"
#include "platform/data/ComponentRegistry.h"

namespace zt {

void registerGameComponents(ComponentRegistry& registry) {
    registerFlowComponents(registry);
    registerAdComponents(registry);
    registerMenuComponents(registry);
}

} // namespace zt
