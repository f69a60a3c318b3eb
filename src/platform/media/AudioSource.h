#pragma once

#include "platform/core/Component.h"
#include "platform/media/AudioBackend.h"
#include "platform/media/AudioClipRef.h"

namespace zt {

// Plays clips at its object through the engine's AudioSystem (without one it does nothing).
// Play() plays `clip` from its start, replacing what Play() played before; PlayOneShot
// layers a clip over whatever plays. A muted source keeps playing silently. Nothing plays
// from a source that is not active and enabled, nor from an empty clip.
class AudioSource : public ComponentOf<AudioSource> {
public:
    static void Describe(Fields<AudioSource>& f);

    AudioSource() = default;
    // A copy plays nothing yet.
    AudioSource(const AudioSource& other);

    AudioClipRef clip;
    bool mute = false;
    bool loop = false;   // read when Play() starts
    float volume = 1.0f; // 0..1
    bool playOnAwake = false; // plays `clip` before its first frame

    void Play();
    void PlayOneShot(const AudioClipRef& oneShot);
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale);
    // Stops what Play() played and every one-shot of this source.
    void Stop();
    // True while the clip started by Play() plays (one-shots do not count).
    bool isPlaying() const;

    void Start() override;

private:
    VoiceId voice_ = 0;
};

} // namespace zt
