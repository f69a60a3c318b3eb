#pragma once
#include "flow/SaveKeys.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSystem.h"
#include "platform/store/Prefs.h"

namespace zt {

// What weapons and targets do with the stored sound flag as they are made: only a flag
// stored as off silences the listener (volume 0, paused); an absent flag counts as on,
// because a fresh install has not yet been to the options screen.
inline void applyStoredSoundSetting(Engine& engine) {
    AudioSystem* audio = engine.module<AudioSystem>();
    if (!audio) return;
    PrefStore* store = Prefs::of(engine);
    const bool off = store && store->HasKey(SaveKeys::kSound) && !store->GetBool(SaveKeys::kSound);
    audio->setListenerVolume(off ? 0.0f : 1.0f);
    audio->setListenerPaused(off);
}

} // namespace zt
