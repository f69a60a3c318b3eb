/*
 * Keeps the list of live voices and passes each change on to the back end. Sources add voices
 * through start() and remove them through stop() and stopAll(); endFrame() then compares each
 * voice with its source, sends what differs and advances its position. The back end reports
 * nothing back, so a voice's end is worked out here from the seconds counted against its clip's
 * length.
 */
#include "platform/media/AudioSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/media/AudioSource.h"
#include "platform/media/RecordingAudioBackend.h"

namespace zt {

namespace {

// The finite test comes first because std::clamp lets a NaN through; infinity also gives 0, not 1.
float clampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

} // namespace

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {
    assert(backend_ && "AudioSystem needs a back end (RecordingAudioBackend headless)");
    if (!backend_) backend_ = std::make_unique<RecordingAudioBackend>();
    backend_->setListener(listener_);
}

std::unique_ptr<AudioBackend> AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return nullptr;
    // After the swap the parameter holds the old back end, which goes back to the caller; its
    // voices are sent no stop here.
    std::swap(backend, backend_);
    backend_->setListener(listener_);
    for (Voice& v : voices_) {
        const AudioSource* source = v.source.get();
        if (!source) continue; // ends at this frame's end without a sound
        v.position = 0.0; // what the new back end plays from
        VoiceStart s;
        s.id = v.id;
        s.clip = v.clip;
        s.source = source->gameObject().path();
        s.gameTime = engine_.time().time();
        s.oneShot = v.oneShot;
        s.loop = v.loop;
        s.muted = v.muted;
        // This is the last volume sent; if the source's has changed since, endFrame() sends the
        // new one.
        s.volume = v.volume;
        backend_->startVoice(s);
    }
    return backend;
}

void AudioSystem::changeListener(const AudioListener& next) {
    if (next == listener_) return;
    listener_ = next;
    backend_->setListener(listener_);
}

void AudioSystem::setListenerVolume(float volume) {
    AudioListener next = listener_;
    next.volume = clampVolume(volume);
    changeListener(next);
}

void AudioSystem::setListenerPaused(bool paused) {
    AudioListener next = listener_;
    next.pause = paused;
    changeListener(next);
}

VoiceId AudioSystem::start(AudioSource& source, const AudioClipRef& clip, bool oneShot, float volumeScale) {
    if (clip.empty()) return 0;
    Voice v{};
    // Counting up before use makes the first id 1, which keeps 0 free for "none".
    v.id = ++nextId_;
    v.source = Ref<AudioSource>(source);
    v.clip = clip;
    v.oneShot = oneShot;
    v.loop = !oneShot && source.loop;
    v.muted = source.mute;
    v.scale = clampVolume(volumeScale);
    // A source at 0.5 with a scale of 0.5 starts at 0.25. The scale is kept apart so endFrame()
    // can work out the volume again when the source's changes.
    v.volume = clampVolume(source.volume) * v.scale;
    v.startFrame = engine_.time().frameCount();

    VoiceStart s;
    s.id = v.id;
    s.clip = clip;
    s.source = source.gameObject().path();
    s.gameTime = engine_.time().time();
    s.oneShot = v.oneShot;
    s.loop = v.loop;
    s.muted = v.muted;
    s.volume = v.volume;
    voices_.push_back(std::move(v));
    backend_->startVoice(s);
    return s.id;
}

std::vector<AudioSystem::Voice>::iterator AudioSystem::erase(std::vector<Voice>::iterator it, bool tellBackend) {
    // Copied first, because erasing leaves the iterator no longer valid for this voice.
    const VoiceId id = it->id;
    auto next = voices_.erase(it);
    if (tellBackend) backend_->stopVoice(id);
    return next;
}

void AudioSystem::stop(VoiceId voice) {
    if (voice == 0) return;
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it != voices_.end()) erase(it, true);
}

void AudioSystem::stopAll(const AudioSource& source) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->source.get() == &source) it = erase(it, true);
        else ++it;
    }
}

bool AudioSystem::isPlaying(VoiceId voice) const {
    if (voice == 0) return false;
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

void AudioSystem::endFrame() {
    const Time& time = engine_.time();
    const double dt = time.unscaledDeltaTime();
    for (auto it = voices_.begin(); it != voices_.end();) {
        AudioSource* source = it->source.get();
        if (!source || !source->isActiveAndEnabled()) {
            // Ended early rather than run out, so the back end must be told.
            it = erase(it, true);
            continue;
        }
        if (source->mute != it->muted) {
            it->muted = source->mute;
            backend_->setVoiceMuted(it->id, it->muted);
        }
        const float volume = clampVolume(source->volume) * it->scale;
        if (volume != it->volume) {
            it->volume = volume;
            backend_->setVoiceVolume(it->id, volume);
        }
        // A voice started this frame has not played yet; the listener's pause holds all.
        if (!listener_.pause && it->startFrame != time.frameCount()) it->position += dt;
        // With steps of 0.25 s, a 1 s clip started in frame 10 stays at 0 that frame and ends in
        // frame 14. A looping voice's position just keeps growing and never ends it.
        if (!it->loop && it->position >= it->clip->length()) {
            // No stop is sent: the back end plays the clip's tail out by itself, and a stop could
            // cut it short.
            it = erase(it, false);
            continue;
        }
        ++it;
    }
}

} // namespace zt
