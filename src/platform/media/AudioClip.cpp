#include "platform/media/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

namespace zt {

// Shared by the copies of a clip given by its maker, so the maker runs once for all of them
// (and once when two threads ask at the same time).
struct AudioClip::Pending {
    explicit Pending(Maker m) : make(std::move(m)) {}
    std::once_flag once;
    Maker make;
    AudioClip clip;
    std::atomic<bool> done{false};
};

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {
    if (sampleRate_ < 1) {
        sampleRate_ = 0;
        samples_.clear();
    }
    for (float& s : samples_) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

AudioClip::AudioClip(std::string name, Maker make)
    : name_(std::move(name)), pending_(make ? std::make_shared<Pending>(std::move(make)) : nullptr) {}

bool AudioClip::made() const { return !pending_ || pending_->done.load(std::memory_order_acquire); }

const AudioClip& AudioClip::sound() const {
    if (!pending_) return *this;
    Pending& p = *pending_;
    std::call_once(p.once, [&p] {
        AudioClip made = p.make();
        // What it made stands as a clip given by its samples (its own maker, if any, run).
        const AudioClip& sound = made.sound();
        p.clip.samples_ = &sound == &made ? std::move(made.samples_) : sound.samples_;
        p.clip.sampleRate_ = sound.sampleRate_;
        p.make = nullptr;
        p.done.store(true, std::memory_order_release);
    });
    return p.clip;
}

} // namespace zt
