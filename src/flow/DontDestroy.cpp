#include "flow/DontDestroy.h"

#include "platform/core/Engine.h"

namespace zt {

Ref<DontDestroy> DontDestroy::instance;

void DontDestroy::Awake() {
    if (instance) {
        engine().Destroy(gameObject());
        return;
    }
    instance = this;
    engine().DontDestroyOnLoad(gameObject());
}

} // namespace zt
