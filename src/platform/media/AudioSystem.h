#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioBackend.h"
#include "platform/media/AudioListener.h"

namespace zt {

class AudioSource;

// The game's sound: the global listener and every voice the audio sources start, handed
// to a back end. Sounds run on real time (a paused game's menus still click) and stand
// still while the listener is paused. At the end of each frame it sends the sources'
// mute and volume changes on, ends voices that ran out, and stops the voices of sources
// that were destroyed, deactivated or disabled.
class AudioSystem : public EngineModule {
public:
    // `engine` must outlive this module (it owns it). A null `backend` is a programming
    // error (asserted); release builds then record instead of playing.
    AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend);

    AudioBackend& backend() { return *backend_; }
    // Hands every sound to `backend` from now on and gives back the one used until now (a
    // null `backend` changes nothing and gives back null). The new back end is told the
    // listener, and each voice still playing starts again on it from the beginning of its
    // clip (a back end cannot take over another's position): a window that opens its sound
    // device after the game's first frame still hears the music that frame started.
    std::unique_ptr<AudioBackend> setBackend(std::unique_ptr<AudioBackend> backend);

    const AudioListener& listener() const { return listener_; }
    // Clamped to 0..1 (a non-number is 0).
    void setListenerVolume(float volume);
    void setListenerPaused(bool paused);

    // Used by AudioSource. A voice id is never 0, so 0 reads as "none".
    VoiceId start(AudioSource& source, const AudioClipRef& clip, bool oneShot, float volumeScale);
    void stop(VoiceId voice);
    void stopAll(const AudioSource& source);
    bool isPlaying(VoiceId voice) const;
    std::size_t voiceCount() const { return voices_.size(); }

    void endFrame() override;

private:
    struct Voice {
        VoiceId id;
        Ref<AudioSource> source;
        AudioClipRef clip;
        bool oneShot;
        bool loop;
        bool muted;
        float scale;  // a one-shot's volume scale
        float volume; // last sent
        double position = 0.0; // seconds played
        std::uint64_t startFrame;
    };
    void changeListener(const AudioListener& next);
    std::vector<Voice>::iterator erase(std::vector<Voice>::iterator it, bool tellBackend);

    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    AudioListener listener_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 0;
};

} // namespace zt
