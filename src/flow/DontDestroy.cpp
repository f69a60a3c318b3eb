/*
 * Passes each new object to claimSingleton together with the shared instance.
 */
#include "flow/DontDestroy.h"

#include "flow/Singleton.h"
#include "platform/core/Engine.h"

namespace zt {

Ref<DontDestroy> DontDestroy::instance;

void DontDestroy::Awake() {
    claimSingleton(*this, instance);
}

} // namespace zt
