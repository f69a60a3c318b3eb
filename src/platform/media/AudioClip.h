#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zt {

// A sound: mono float samples in -1..1 at a sample rate. Clips are immutable once made and
// shared (through AudioClipRef) by every source that plays them. A clip without samples is
// a valid "nothing": playing it does nothing.
//
// A clip may also be given as its maker, run the first time its samples, rate or length
// are asked for (and by make()): the game's sounds are made by code, and most are not
// heard for a while after the game starts. Until then such a clip counts as not empty.
class AudioClip {
public:
    using Maker = std::function<AudioClip()>;

    AudioClip() = default;
    // Non-finite samples become 0 and the rest are clamped to -1..1; a rate below 1 makes an
    // empty clip.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);
    // A clip named `name` whose sound `make` gives when first needed (its name is this one).
    AudioClip(std::string name, Maker make);

    const std::string& name() const { return name_; }
    std::span<const float> samples() const { return sound().samples_; }
    int sampleRate() const { return sound().sampleRate_; }
    std::size_t frames() const { return sound().samples_.size(); }
    // Seconds.
    double length() const {
        const AudioClip& s = sound();
        return s.sampleRate_ > 0 ? static_cast<double>(s.samples_.size()) / s.sampleRate_ : 0.0;
    }
    bool empty() const { return made() && sound().samples_.empty(); }
    // Runs the maker now if it has not run (nothing for a clip given by its samples).
    void make() const { (void)sound(); }
    // False while a maker has yet to run.
    bool made() const;

private:
    struct Pending;
    const AudioClip& sound() const;

    std::string name_;
    std::vector<float> samples_;
    int sampleRate_ = 0;
    std::shared_ptr<Pending> pending_;
};

} // namespace zt
