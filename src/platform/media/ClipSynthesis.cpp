/*
 * Builds clips by adding tones and noise sample by sample into a float buffer. Each add() turns
 * seconds into frames, cuts the part to the buffer and multiplies its wave or noise by the
 * envelope's level. Sums may pass 1 while mixing; finish() scales the whole to the wanted peak and
 * gives the samples away, so it comes last.
 */
#include "platform/media/ClipSynthesis.h"

#include <algorithm>
#include <cmath>

namespace zt::ClipSynthesis {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// The three parts multiply. With attack 0.01, no decay, release 0.02 and duration 0.1, the level
// is 0.5 at 0.005 s and 0.5 again at 0.09 s.
double level(const Envelope& e, double t, double duration) {
    double a = e.attack > 0.0 ? std::min(1.0, t / e.attack) : 1.0;
    if (e.decay > 0.0 && t > e.attack) a *= std::exp(-e.decay * (t - e.attack));
    const double left = duration - t;
    if (e.release > 0.0 && left < e.release) a *= std::max(0.0, left / e.release);
    return a;
}

double wave(Wave w, double phase) {
    const double x = phase - std::floor(phase); // 0..1
    switch (w) {
    case Wave::Sine: return std::sin(kTwoPi * x);
    case Wave::Triangle: return x < 0.5 ? 4.0 * x - 1.0 : 3.0 - 4.0 * x;
    case Wave::Saw: return 2.0 * x - 1.0;
    case Wave::Square: return std::tanh(4.0 * std::sin(kTwoPi * x)); // softened: no harsh aliasing
    }
    return 0.0;
}

} // namespace

Buffer::Buffer(double seconds) : samples_(frame(seconds), 0.0f) {}

std::size_t Buffer::frame(double seconds) {
    // Rounds to the nearest frame, so 0.1 s is 2205; zero, negative and NaN lengths give 0.
    return seconds > 0.0 ? static_cast<std::size_t>(seconds * kSampleRate + 0.5) : 0;
}

void Buffer::add(const Tone& t) {
    const std::size_t first = frame(t.start);
    // The inner min keeps the unsigned subtraction from wrapping when the tone starts past the
    // end. In a buffer of 2205 frames, 1000 frames from frame 2000 are cut to 205.
    const std::size_t count = std::min(frame(t.duration), samples_.size() - std::min(first, samples_.size()));
    double phase = 0.0;
    double f = t.from;
    // The per-sample pitch ratio: multiplied in over the whole duration it comes to to / from, so
    // both must be above 0.
    const double glide = std::pow(t.to / t.from, 1.0 / (t.duration * kSampleRate));
    for (std::size_t i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        const double wobble = t.vibratoDepth > 0.0 ? 1.0 + t.vibratoDepth * std::sin(kTwoPi * t.vibratoRate * time) : 1.0;
        // Phase is summed step by step, so a changing pitch bends the wave without jumps.
        phase += f * wobble / kSampleRate;
        f *= glide;
        samples_[first + i] += static_cast<float>(t.amplitude * level(t.envelope, time, t.duration) * wave(t.wave, phase));
    }
}

void Buffer::add(const NoiseBurst& n) {
    const std::size_t first = frame(n.start);
    const std::size_t count = std::min(frame(n.duration), samples_.size() - std::min(first, samples_.size()));
    // A zero state would stay zero through every xorshift step.
    std::uint32_t state = n.seed ? n.seed : 1u;
    double filtered = 0.0;
    // Low-passed noise is quieter; lift it back so amplitudes mean the same.
    const double lift = 1.0 / std::sqrt(std::max(n.brightness, 0.01));
    for (std::size_t i = 0; i < count; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const double white = static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
        filtered += n.brightness * (white - filtered);
        const double time = static_cast<double>(i) / kSampleRate;
        samples_[first + i] += static_cast<float>(n.amplitude * lift * filtered * level(n.envelope, time, n.duration));
    }
}

AudioClip Buffer::finish(const std::string& name, float peak) {
    float highest = 0.0f;
    for (float s : samples_) highest = std::max(highest, std::abs(s));
    // A silent buffer is left alone, which avoids dividing by zero.
    if (highest > 0.0f) {
        for (float& s : samples_) s *= peak / highest;
    }
    return AudioClip(name, std::move(samples_), kSampleRate);
}

} // namespace zt::ClipSynthesis
