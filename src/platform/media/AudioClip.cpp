#include "platform/media/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace zt {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {
    if (sampleRate_ < 1) {
        sampleRate_ = 0;
        samples_.clear();
    }
    for (float& s : samples_) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

} // namespace zt
