#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <set>
#include <string>

#include "platform/media/AudioBackend.h"

namespace zt {

// What one voice did, as the recorder saw it.
struct PlayRecord {
    VoiceId voice = 0;
    std::string clip;
    std::string source; // object path of the audio source
    double gameTime = 0.0;
    bool oneShot = false;
    bool loop = false;
    bool mutedAtStart = false;
    float volumeAtStart = 1.0f;
    float listenerVolume = 1.0f; // the listener as the voice started
    bool listenerPaused = false;
    // Changes after the start.
    bool muted = false;
    float volume = 1.0f;
    bool stopped = false; // stopped by the game (not run out)
};

// The back end of headless runs and tests: plays nothing, remembers what was started, so
// a test can assert "the reload sound played twice" and a scripted session can serve
// `expect played CLIP` (was it started since the last check?) through takePlayed.
class RecordingAudioBackend : public AudioBackend {
public:
    // Keeps the latest `keep` records (a long headless run starts many thousands of
    // sounds); the since-last-check answers do not depend on it.
    explicit RecordingAudioBackend(std::size_t keep = 16384);

    void startVoice(const VoiceStart& voice) override;
    void stopVoice(VoiceId voice) override;
    void setVoiceMuted(VoiceId voice, bool muted) override;
    void setVoiceVolume(VoiceId voice, float volume) override;
    void setListener(const AudioListener& listener) override;

    const std::deque<PlayRecord>& plays() const { return plays_; }
    // The record of a voice still kept, or null.
    const PlayRecord* find(VoiceId voice) const;
    // Starts of that clip among the kept records.
    std::size_t count(const std::string& clip) const;
    // Every start since the recorder was made (or cleared).
    std::uint64_t totalStarts() const { return totalStarts_; }
    const AudioListener& listener() const { return listener_; }
    std::size_t listenerChanges() const { return listenerChanges_; }

    // Was the clip started since the last mark()?
    bool playedSince(const std::string& clip) const { return sinceMark_.count(clip) != 0; }
    void mark() { sinceMark_.clear(); }
    // playedSince, then mark(): one `expect played` check.
    bool takePlayed(const std::string& clip);

    void clear();

private:
    PlayRecord* findMutable(VoiceId voice);

    std::size_t keep_;
    std::deque<PlayRecord> plays_; // by voice id, ascending
    std::set<std::string> sinceMark_;
    std::uint64_t totalStarts_ = 0;
    AudioListener listener_;
    std::size_t listenerChanges_ = 0;
};

} // namespace zt
