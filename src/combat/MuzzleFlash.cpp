#include "combat/MuzzleFlash.h"

#include <algorithm>

#include "platform/app/Random.h"
#include "platform/core/Engine.h"
#include "platform/data/Fields.h"
#include "platform/ui/SpriteRenderer.h"

namespace zt {

namespace {
// A delay of 0 still hides the flash in the next frame, not in the one that showed it
// (a delayed call made during a frame that is already due would run before it is drawn).
constexpr float kShortestFlash = 1.0e-6f;
} // namespace

void MuzzleFlash::Describe(Fields<MuzzleFlash>& f) {
    f.field("flashHolder", &MuzzleFlash::flashHolder)
        .field("flashSprites", &MuzzleFlash::flashSprites)
        .field("spriteRenderers", &MuzzleFlash::spriteRenderers)
        .field("flashTime", &MuzzleFlash::flashTime)
        .method("Activate", &MuzzleFlash::Activate)
        .method("Deactivate", &MuzzleFlash::Deactivate);
}

void MuzzleFlash::Start() { Deactivate(); }

void MuzzleFlash::Activate() {
    if (flashSprites.empty()) return;
    if (GameObject* holder = flashHolder.get()) holder->SetActive(true);

    const int count = static_cast<int>(flashSprites.size());
    const std::string& picture = flashSprites[static_cast<std::size_t>(Random::Range(engine(), 0, count))];
    for (const Ref<SpriteRenderer>& r : spriteRenderers) {
        if (SpriteRenderer* renderer = r.get()) renderer->sprite = picture;
    }
    Invoke(&MuzzleFlash::Deactivate, std::max(flashTime, kShortestFlash));
}

void MuzzleFlash::Deactivate() {
    if (GameObject* holder = flashHolder.get()) holder->SetActive(false);
}

} // namespace zt
