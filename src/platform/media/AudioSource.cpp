/*
 * Turns an object's play and stop calls into voices of the engine's AudioSystem, which is looked
 * up at each call. The source remembers only the id of its last Play() voice. One-shot ids are
 * dropped, so Stop() has the system find those voices by their source.
 */
#include "platform/media/AudioSource.h"

#include "platform/core/Engine.h"
#include "platform/data/Fields.h"
#include "platform/media/AudioSystem.h"

namespace zt {

void AudioSource::Describe(Fields<AudioSource>& f) {
    f.field("clip", &AudioSource::clip)
        .field("mute", &AudioSource::mute)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .method("Play", &AudioSource::Play)
        .method("Stop", &AudioSource::Stop)
        .method("PlayOneShot", static_cast<void (AudioSource::*)(const AudioClipRef&)>(&AudioSource::PlayOneShot));
}

// voice_ is left out and stays 0, so a copy can neither stop nor report the original's voice.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      clip(other.clip),
      mute(other.mute),
      loop(other.loop),
      volume(other.volume),
      playOnAwake(other.playOnAwake) {}

void AudioSource::Play() {
    AudioSystem* audio = engine().module<AudioSystem>();
    if (!audio || !isActiveAndEnabled() || clip.empty()) return;
    // Harmless when voice_ is 0 or its voice has already ended: the system finds no match.
    audio->stop(voice_);
    voice_ = audio->start(*this, clip, false, 1.0f);
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot) { PlayOneShot(oneShot, 1.0f); }

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    AudioSystem* audio = engine().module<AudioSystem>();
    if (!audio || !isActiveAndEnabled() || oneShot.empty()) return;
    audio->start(*this, oneShot, true, volumeScale);
}

void AudioSource::Stop() {
    AudioSystem* audio = engine().module<AudioSystem>();
    voice_ = 0;
    if (audio) audio->stopAll(*this);
}

bool AudioSource::isPlaying() const {
    const AudioSystem* audio = engine().module<AudioSystem>();
    // A voice that ran out leaves its old id here, but the system no longer lists it, so the
    // answer turns false.
    return audio && audio->isPlaying(voice_);
}

void AudioSource::Start() {
    if (playOnAwake) Play();
}

} // namespace zt
