#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/media/AudioBackend.h"

struct Mix_Chunk;

namespace zt {

class AudioClip;

// The game's sound through SDL_mixer: each voice on a mixer channel of its own, the
// clips turned into mixer chunks once (on their first play) and kept.
//
// Looping voices are the music, every other voice an effect; the player's music and
// effects volumes scale the two groups. A voice's loudness is the listener's volume times
// its group's volume times its own (0 while muted). The listener's pause holds every
// channel where it is; a voice started while paused waits and starts when the pause ends.
// `setSuspended` does the same for the window's own reasons (the window in the
// background) without touching the game's listener.
//
// Without a sound device the back end reports that once and plays nothing; the game is
// unaffected. Main thread only, as every AudioBackend; one at a time (SDL_mixer's device
// and channels are the process's).
class MixerAudioBackend : public AudioBackend {
public:
    struct Settings {
        int frequency = 44100;
        int channels = 32;   // mixer channels to start with; more are made when all are busy
        int maxChannels = 256;
        int chunkFrames = 1024; // the device's buffer: ~23 ms at 44.1 kHz
    };
    using Report = std::function<void(const std::string&)>;

    // Opens the sound device. `report` (stderr when empty) gets one line when there is none.
    explicit MixerAudioBackend(Report report = {});
    MixerAudioBackend(Report report, Settings settings);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    // False when no device opened: every call then does nothing.
    bool ok() const { return open_; }

    // The player's settings, 0..1 each (a non-number is 0). The slider positions are
    // squared into gains, so half way sounds about half as loud.
    void setGroupVolumes(float music, float effects);
    void setSuspended(bool suspended);
    bool suspended() const { return suspended_; }

    void startVoice(const VoiceStart& voice) override;
    void stopVoice(VoiceId voice) override;
    void setVoiceMuted(VoiceId voice, bool muted) override;
    void setVoiceVolume(VoiceId voice, float volume) override;
    void setListener(const AudioListener& listener) override;

    // What the device is doing, for tests: whether the voice's channel is still sounding
    // (held by a pause counts), whether it waits for a pause to end, and its channel's
    // mixer volume (0..128; -1 without a channel).
    bool isSounding(VoiceId voice) const;
    bool isWaiting(VoiceId voice) const;
    int channelVolume(VoiceId voice) const;
    bool isChannelPaused(VoiceId voice) const;
    std::size_t chunkCount() const { return chunks_.size(); }

    // Mono float samples as a 16-bit PCM WAV file image, which SDL_mixer converts to the
    // device's format as it loads it.
    static std::vector<unsigned char> wavImage(const AudioClip& clip);

private:
    struct Voice {
        int channel = -1; // -1 while waiting for the pause to end
        bool music = false;
        bool muted = false;
        float volume = 1.0f;
    };
    bool holding() const { return listener_.pause || suspended_; }
    // Pauses every channel, or resumes them and starts the voices that waited.
    void holdChanged(bool wasHolding);
    Mix_Chunk* chunkFor(const AudioClipRef& clip);
    int freeChannel();
    void play(const VoiceStart& voice);
    int gainOf(const Voice& v) const;
    void applyGains();
    const Voice* find(VoiceId voice) const;
    Voice* find(VoiceId voice);

    Report report_;
    Settings settings_;
    bool open_ = false;
    bool suspended_ = false;
    AudioListener listener_;
    float musicGain_ = 1.0f, effectsGain_ = 1.0f;
    // Clips are immutable and shared; the ref keeps the clip's address from being reused.
    struct Chunk {
        AudioClipRef clip;
        Mix_Chunk* chunk = nullptr;
    };
    std::unordered_map<const AudioClip*, Chunk> chunks_;
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<VoiceId> channelVoice_; // the voice last started on each channel
    std::vector<VoiceStart> pending_;   // started while held, in order
};

} // namespace zt
