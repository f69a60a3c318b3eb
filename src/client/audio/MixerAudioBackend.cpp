#include "client/audio/MixerAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/core/ErrorLine.h"
#include "platform/media/AudioClip.h"

namespace zt {
namespace {

float unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

void put16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

void putTag(std::vector<unsigned char>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(tag[i]));
}

} // namespace

std::vector<unsigned char> MixerAudioBackend::wavImage(const AudioClip& clip) {
    const auto samples = clip.samples();
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(std::max(clip.sampleRate(), 1));
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, rate);
    put32(out, rate * 2); // bytes a second
    put16(out, 2);        // bytes a frame
    put16(out, 16);       // bits a sample
    putTag(out, "data");
    put32(out, dataBytes);
    for (float s : samples) {
        // The clip's samples are already finite and within -1..1.
        const auto v = static_cast<std::int16_t>(std::lround(s * 32767.0f));
        put16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

MixerAudioBackend::MixerAudioBackend(Report report) : MixerAudioBackend(std::move(report), Settings{}) {}

MixerAudioBackend::MixerAudioBackend(Report report, Settings settings)
    : report_(std::move(report)), settings_(settings) {
    if (!report_) report_ = [](const std::string& m) { writeErrorLine(m); };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        report_(std::string("no sound device (") + SDL_GetError() + "): the game plays silently");
        return;
    }
    if (Mix_OpenAudio(settings_.frequency, AUDIO_S16SYS, 2, settings_.chunkFrames) != 0) {
        report_(std::string("no sound device (") + Mix_GetError() + "): the game plays silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    const int channels = Mix_AllocateChannels(std::max(settings_.channels, 1));
    channelVoice_.assign(static_cast<std::size_t>(channels), 0);
}

MixerAudioBackend::~MixerAudioBackend() {
    if (!open_) return;
    // Chunks may be freed only once no channel plays them.
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The last of SDL (a back end without a window, as in tests) closes what else SDL opened.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

Mix_Chunk* MixerAudioBackend::chunkFor(const AudioClipRef& clip) {
    if (clip.empty()) return nullptr;
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) return it->second.chunk;
    const std::vector<unsigned char> wav = wavImage(*clip.get());
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    // A clip the mixer cannot take plays nothing, now and later, without asking again.
    chunks_.emplace(clip.get(), Chunk{clip, chunk});
    return chunk;
}

int MixerAudioBackend::freeChannel() {
    const int count = static_cast<int>(channelVoice_.size());
    for (int ch = 0; ch < count; ++ch) {
        if (Mix_Playing(ch) == 0) return ch;
    }
    if (count >= settings_.maxChannels) return -1; // that many at once: this one is dropped
    const int grown = Mix_AllocateChannels(std::min(count * 2, settings_.maxChannels));
    if (grown <= count) return -1;
    channelVoice_.resize(static_cast<std::size_t>(grown), 0);
    return count;
}

int MixerAudioBackend::gainOf(const Voice& v) const {
    if (v.muted) return 0;
    const float gain = listener_.volume * (v.music ? musicGain_ : effectsGain_) * v.volume;
    return static_cast<int>(std::lround(unit(gain) * MIX_MAX_VOLUME));
}

void MixerAudioBackend::play(const VoiceStart& start) {
    Mix_Chunk* chunk = chunkFor(start.clip);
    if (!chunk) return;
    const int ch = freeChannel();
    if (ch < 0) return;
    // The voice that had this channel ran out by itself; nobody will ask for it again.
    const auto slot = static_cast<std::size_t>(ch);
    if (VoiceId old = channelVoice_[slot]; old != 0) {
        if (auto it = voices_.find(old); it != voices_.end() && it->second.channel == ch) voices_.erase(it);
    }
    Voice v;
    v.channel = ch;
    v.music = start.loop;
    v.muted = start.muted;
    v.volume = unit(start.volume);
    // The volume is set before the channel starts, so no buffer plays at the old one.
    Mix_Volume(ch, gainOf(v));
    if (Mix_PlayChannel(ch, chunk, start.loop ? -1 : 0) < 0) return;
    channelVoice_[slot] = start.id;
    voices_[start.id] = v;
}

void MixerAudioBackend::startVoice(const VoiceStart& voice) {
    if (!open_ || voice.clip.empty()) return;
    if (holding()) {
        pending_.push_back(voice);
        return;
    }
    play(voice);
}

void MixerAudioBackend::stopVoice(VoiceId voice) {
    if (!open_) return;
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [voice](const VoiceStart& s) { return s.id == voice; }),
                   pending_.end());
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    const int ch = it->second.channel;
    if (ch >= 0 && channelVoice_[static_cast<std::size_t>(ch)] == voice) {
        Mix_HaltChannel(ch);
        channelVoice_[static_cast<std::size_t>(ch)] = 0;
    }
    voices_.erase(it);
}

const MixerAudioBackend::Voice* MixerAudioBackend::find(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return nullptr;
    const int ch = it->second.channel;
    // A channel since handed to another voice no longer carries this one.
    if (ch < 0 || channelVoice_[static_cast<std::size_t>(ch)] != voice) return nullptr;
    return &it->second;
}

MixerAudioBackend::Voice* MixerAudioBackend::find(VoiceId voice) {
    return const_cast<Voice*>(static_cast<const MixerAudioBackend*>(this)->find(voice));
}

void MixerAudioBackend::setVoiceMuted(VoiceId voice, bool muted) {
    if (!open_) return;
    for (VoiceStart& s : pending_) {
        if (s.id == voice) s.muted = muted;
    }
    if (Voice* v = find(voice)) {
        v->muted = muted;
        Mix_Volume(v->channel, gainOf(*v));
    }
}

void MixerAudioBackend::setVoiceVolume(VoiceId voice, float volume) {
    if (!open_) return;
    for (VoiceStart& s : pending_) {
        if (s.id == voice) s.volume = volume;
    }
    if (Voice* v = find(voice)) {
        v->volume = unit(volume);
        Mix_Volume(v->channel, gainOf(*v));
    }
}

void MixerAudioBackend::applyGains() {
    for (auto& [id, v] : voices_) {
        if (v.channel >= 0 && channelVoice_[static_cast<std::size_t>(v.channel)] == id) Mix_Volume(v.channel, gainOf(v));
    }
}

void MixerAudioBackend::setGroupVolumes(float music, float effects) {
    const float m = unit(music), e = unit(effects);
    musicGain_ = m * m;
    effectsGain_ = e * e;
    if (open_) applyGains();
}

void MixerAudioBackend::holdChanged(bool wasHolding) {
    if (!open_ || holding() == wasHolding) return;
    if (holding()) {
        Mix_Pause(-1);
        return;
    }
    Mix_Resume(-1);
    std::vector<VoiceStart> waiting;
    waiting.swap(pending_);
    for (const VoiceStart& s : waiting) play(s);
}

void MixerAudioBackend::setListener(const AudioListener& listener) {
    const bool wasHolding = holding();
    listener_ = listener;
    listener_.volume = unit(listener.volume);
    if (open_) applyGains();
    holdChanged(wasHolding);
}

void MixerAudioBackend::setSuspended(bool suspended) {
    const bool wasHolding = holding();
    suspended_ = suspended;
    holdChanged(wasHolding);
}

bool MixerAudioBackend::isSounding(VoiceId voice) const {
    const Voice* v = find(voice);
    return v && Mix_Playing(v->channel) != 0;
}

bool MixerAudioBackend::isWaiting(VoiceId voice) const {
    return std::any_of(pending_.begin(), pending_.end(), [voice](const VoiceStart& s) { return s.id == voice; });
}

int MixerAudioBackend::channelVolume(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? Mix_Volume(v->channel, -1) : -1;
}

bool MixerAudioBackend::isChannelPaused(VoiceId voice) const {
    const Voice* v = find(voice);
    return v && Mix_Paused(v->channel) != 0;
}

} // namespace zt
