/*
 * Schedules removal in Awake, so the five seconds run from creation.
 */
#include "combat/DestroyHole.h"

#include "platform/core/Engine.h"

namespace zt {

namespace {
constexpr float kLifeSeconds = 5.0f;
}

void DestroyHole::Awake() { engine().Destroy(gameObject(), kLifeSeconds); }

} // namespace zt
