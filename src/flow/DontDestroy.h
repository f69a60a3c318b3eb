#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zt {

// Keeps exactly one object of its kind across scene changes: the first one registers and
// survives, every later one destroys its own object on creation.
class DontDestroy : public ComponentOf<DontDestroy> {
public:
    static Ref<DontDestroy> instance;

    void Awake() override;
};

} // namespace zt
