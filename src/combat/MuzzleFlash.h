#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zt {

template <class T> class Fields;
class GameObject;
class SpriteRenderer;

// A flash picture shown for `flashTime` seconds of game time: Activate() shows the holder
// with a picture chosen at random for every renderer and hides it again later. A second
// flash during the first picks a new picture; the first hide still ends the flash at its
// own time. With no pictures to choose from, Activate() does nothing.
class MuzzleFlash : public ComponentOf<MuzzleFlash> {
public:
    static void Describe(Fields<MuzzleFlash>& f);

    Ref<GameObject> flashHolder;
    std::vector<std::string> flashSprites; // sprite names
    std::vector<Ref<SpriteRenderer>> spriteRenderers;
    float flashTime = 0.0f;

    void Activate();
    void Deactivate();

    void Start() override;
};

} // namespace zt
