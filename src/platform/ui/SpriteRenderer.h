#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/ui/Color.h"

namespace zt {

// A flat picture standing in the world at its object's transform, facing along its
// forward axis (muzzle flashes). Drawn while enabled, its object active and `sprite` set.
class SpriteRenderer : public ComponentOf<SpriteRenderer> {
public:
    static void Describe(Fields<SpriteRenderer>& f);

    std::string sprite;
    Color color = kWhite;
};

} // namespace zt
