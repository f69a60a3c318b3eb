#pragma once
#include "platform/core/MathUtil.h"

namespace zt {

class GameObject;

// Something in the level that needs the player's eyes now (ThreatWatch finds them; the
// window reads them through GameView).
struct Threat {
    enum class Kind { HumanAttacked, VanStruck };
    Kind kind = Kind::HumanAttacked;
    Vec3 point{0.0f}; // where to look: a human's chest, a van's middle
    const GameObject* object = nullptr; // valid until the engine's next frame
};

} // namespace zt
