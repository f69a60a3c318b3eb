/*
 * Compares the humans-left counter with the value of the frame before and turns a drop into a
 * sound and a timed flash of the label.
 */
#include "flow/HumanLossCue.h"

#include <algorithm>
#include <cmath>

#include "flow/ScoreManager.h"
#include "platform/core/Engine.h"
#include "platform/data/Fields.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Text.h"

namespace zt {

void HumanLossCue::Describe(Fields<HumanLossCue>& f) {
    f.field("clip", &HumanLossCue::clip)
        .field("counter", &HumanLossCue::counter)
        .field("flashColor", &HumanLossCue::flashColor)
        .field("flashLeft", &HumanLossCue::flashLeft);
}

void HumanLossCue::Update() {
    if (flashLeft > 0.0f) {
        flashLeft = std::max(0.0f, flashLeft - engine().time().deltaTime());
        showFlash();
    }
    const ScoreManager* score = ScoreManager::instance.get();
    if (!score) return;
    const std::int32_t now = score->m_humanLeft;
    // A fall from 5 to 3 within one frame gives one cue; a rise gives none.
    if (seen_ && now < last_) cue();
    last_ = now;
    seen_ = true;
}

void HumanLossCue::cue() {
    if (AudioSource* source = gameObject().GetComponent<AudioSource>()) source->PlayOneShot(clip);
    // Saved only when no flash is running, since during one the label may be showing flashColor.
    if (flashLeft <= 0.0f) {
        if (const Text* label = counter.get()) ownColor_ = label->color;
    }
    flashLeft = kFlashSeconds;
    showFlash();
}

void HumanLossCue::showFlash() {
    Text* label = counter.get();
    if (!label) return;
    if (flashLeft <= 0.0f) {
        label->color = ownColor_;
        return;
    }
    // Lit in the first half of each beat, counted from the flash's start.
    const float into = kFlashSeconds - flashLeft;
    // A full beat lasts 0.3 s: lit at 0.1 s, own colour at 0.2 s, lit again at 0.35 s.
    const bool lit = std::fmod(into, 2.0f * kBeatSeconds) < kBeatSeconds;
    label->color = lit ? flashColor : ownColor_;
}

} // namespace zt
