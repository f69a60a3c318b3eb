#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace zt {

// A sound: mono float samples in -1..1 at a sample rate. Clips are immutable once made and
// shared (through AudioClipRef) by every source that plays them. A clip without samples is
// a valid "nothing": playing it does nothing.
class AudioClip {
public:
    AudioClip() = default;
    // Non-finite samples become 0 and the rest are clamped to -1..1; a rate below 1 makes an
    // empty clip.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);

    const std::string& name() const { return name_; }
    std::span<const float> samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }
    std::size_t frames() const { return samples_.size(); }
    // Seconds.
    double length() const { return sampleRate_ > 0 ? static_cast<double>(samples_.size()) / sampleRate_ : 0.0; }
    bool empty() const { return samples_.empty(); }

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_ = 0;
};

} // namespace zt
