/*
 * Passes one registry through five registration functions, flow, ads, menus, combat and actors in
 * that order, so the game's components end up in the caller's registry.
 */
#include "game/GameComponents.h"

#include "actors/ActorComponents.h"
#include "ads/AdComponents.h"
#include "combat/CombatComponents.h"
#include "flow/FlowComponents.h"
#include "menus/MenuComponents.h"
#include "platform/data/ComponentRegistry.h"

namespace zt {

void registerGameComponents(ComponentRegistry& registry) {
    registerFlowComponents(registry);
    registerAdComponents(registry);
    registerMenuComponents(registry);
    registerCombatComponents(registry);
    registerActorComponents(registry);
}

} // namespace zt
