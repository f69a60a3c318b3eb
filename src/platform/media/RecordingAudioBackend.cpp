/*
 * Turns each voice start into a record at the back of a queue, which later stop, mute and volume
 * calls change by voice id. The oldest records drop off past the limit, while the total and the
 * set of clips since the last mark are kept apart from them. Lookup is a binary search, so voices
 * must start in ascending id order.
 */
#include "platform/media/RecordingAudioBackend.h"

#include <algorithm>

namespace zt {

// A keep of 0 becomes 1, so the latest start can still be found.
RecordingAudioBackend::RecordingAudioBackend(std::size_t keep) : keep_(std::max<std::size_t>(keep, 1)) {}

void RecordingAudioBackend::startVoice(const VoiceStart& voice) {
    PlayRecord r;
    r.voice = voice.id;
    r.clip = voice.clip.name();
    r.source = voice.source;
    r.gameTime = voice.gameTime;
    r.oneShot = voice.oneShot;
    r.loop = voice.loop;
    r.mutedAtStart = r.muted = voice.muted;
    r.volumeAtStart = r.volume = voice.volume;
    r.listenerVolume = listener_.volume;
    r.listenerPaused = listener_.pause;
    sinceMark_.insert(r.clip);
    ++totalStarts_;
    plays_.push_back(std::move(r));
    while (plays_.size() > keep_) plays_.pop_front();
}

PlayRecord* RecordingAudioBackend::findMutable(VoiceId voice) {
    auto it = std::lower_bound(plays_.begin(), plays_.end(), voice,
                               [](const PlayRecord& r, VoiceId id) { return r.voice < id; });
    // With ids 5 and 9 kept, a search for 7 lands on 9 and gives null.
    return it != plays_.end() && it->voice == voice ? &*it : nullptr;
}

const PlayRecord* RecordingAudioBackend::find(VoiceId voice) const {
    return const_cast<RecordingAudioBackend*>(this)->findMutable(voice);
}

void RecordingAudioBackend::stopVoice(VoiceId voice) {
    if (PlayRecord* r = findMutable(voice)) r->stopped = true;
}

void RecordingAudioBackend::setVoiceMuted(VoiceId voice, bool muted) {
    if (PlayRecord* r = findMutable(voice)) r->muted = muted;
}

void RecordingAudioBackend::setVoiceVolume(VoiceId voice, float volume) {
    if (PlayRecord* r = findMutable(voice)) r->volume = volume;
}

void RecordingAudioBackend::setListener(const AudioListener& listener) {
    listener_ = listener;
    ++listenerChanges_;
}

std::size_t RecordingAudioBackend::count(const std::string& clip) const {
    return static_cast<std::size_t>(
        std::count_if(plays_.begin(), plays_.end(), [&clip](const PlayRecord& r) { return r.clip == clip; }));
}

bool RecordingAudioBackend::takePlayed(const std::string& clip) {
    // Read before mark() empties the set, or the answer would be false every time.
    const bool played = playedSince(clip);
    mark();
    return played;
}

// The listener and its change count stay as they were.
void RecordingAudioBackend::clear() {
    plays_.clear();
    sinceMark_.clear();
    totalStarts_ = 0;
}

} // namespace zt
