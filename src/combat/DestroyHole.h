#pragma once
#include "platform/core/Component.h"

namespace zt {

// Removes its object 5 seconds of game time after it is made (a bullet hole).
class DestroyHole : public ComponentOf<DestroyHole> {
public:
    void Awake() override;
};

} // namespace zt
