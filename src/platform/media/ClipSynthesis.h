#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/AudioClip.h"

namespace zt {

// Sounds made by code: tones and bursts of noise, each with its own loudness envelope, mixed
// into a buffer and scaled to a peak. The game describes its clips with these pieces and
// hands the clips to the ClipBank; nothing here knows any clip of the game.
namespace ClipSynthesis {

inline constexpr int kSampleRate = 22050;

enum class Wave { Sine, Triangle, Saw, Square };

// Shape of a sound's loudness over its own time.
struct Envelope {
    double attack = 0.002; // seconds to full level
    double decay = 0.0;    // exponential fall per second after the attack (0 = none)
    double release = 0.01; // linear fade to silence over the sound's last seconds
};

struct Tone {
    double start = 0.0;
    double duration = 0.1;
    double from = 440.0; // Hz at the start
    double to = 440.0;   // Hz at the end (exponential glide)
    float amplitude = 0.5f;
    Wave wave = Wave::Sine;
    Envelope envelope;
    double vibratoRate = 0.0;  // Hz
    double vibratoDepth = 0.0; // fraction of the pitch
};

struct NoiseBurst {
    double start = 0.0;
    double duration = 0.1;
    float amplitude = 0.5f;
    // One-pole low-pass coefficient: 1 keeps the hiss, small values leave a rumble.
    double brightness = 1.0;
    Envelope envelope;
    std::uint32_t seed = 1;
};

// A struck sound: at once to full level, then falling.
inline Envelope hit(double decay, double release = 0.02) { return Envelope{0.001, decay, release}; }
// A played note: a soft attack.
inline Envelope note(double decay, double release = 0.05, double attack = 0.01) {
    return Envelope{attack, decay, release};
}

// Silence of a length, to which tones and noise are added; parts past its end are cut.
class Buffer {
public:
    explicit Buffer(double seconds);

    void add(const Tone& t);
    void add(const NoiseBurst& n);
    // The clip, scaled so that its loudest sample reaches `peak`.
    AudioClip finish(const std::string& name, float peak);

private:
    static std::size_t frame(double seconds);
    std::vector<float> samples_;
};

} // namespace ClipSynthesis

} // namespace zt
