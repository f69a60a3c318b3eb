#pragma once
#include "platform/core/Engine.h"

namespace zt {

// The game's singletons take their place on creation: the first registers itself in its
// class-wide instance and survives scene changes; any later one destroys its own object.
// Returns whether `self` is the registered one (a later copy then takes no further part).
template <class T>
bool claimSingleton(T& self, Ref<T>& instance) {
    if (instance) {
        self.engine().Destroy(self.gameObject());
        return false;
    }
    instance = &self;
    self.engine().DontDestroyOnLoad(self.gameObject());
    return true;
}

} // namespace zt
