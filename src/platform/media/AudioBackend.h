#pragma once
#include <cstdint>
#include <string>

#include "platform/media/AudioClipRef.h"
#include "platform/media/AudioListener.h"

namespace zt {

using VoiceId = std::uint64_t;

// One sound started by an audio source.
struct VoiceStart {
    VoiceId id = 0;
    AudioClipRef clip;  // never empty
    std::string source; // the source's object path, "Player/Pistol"
    double gameTime = 0.0;
    bool oneShot = false;
    bool loop = false;  // only a Play() voice loops
    bool muted = false;
    float volume = 1.0f; // the source's volume (times the one-shot's scale), 0..1
};

// Where the sounds go: SDL_mixer in the window client, a recorder headless. The audio
// system calls it from the main thread only. Every stop the game decides is sent; a voice
// that simply reaches the end of its clip is not stopped: the back end lets it run out.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void startVoice(const VoiceStart& voice) = 0;
    virtual void stopVoice(VoiceId voice) = 0;
    virtual void setVoiceMuted(VoiceId voice, bool muted) = 0;
    virtual void setVoiceVolume(VoiceId voice, float volume) = 0;
    // Called once as the audio system starts, then at each change.
    virtual void setListener(const AudioListener& listener) = 0;
};

} // namespace zt
