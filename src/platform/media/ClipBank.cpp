/*
 * Keeps clips by name and hands out shared refs, so a clip already handed out lives on when add()
 * puts another under its name.
 */
#include "platform/media/ClipBank.h"

#include <algorithm>

namespace zt {

AudioClipRef ClipBank::find(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? AudioClipRef{} : AudioClipRef{it->second};
}

void ClipBank::add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    const std::string name = clip->name();
    clips_[name] = std::move(clip);
}

std::vector<std::string> ClipBank::names() const {
    std::vector<std::string> out;
    out.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) out.push_back(name);
    // The map has no fixed order; sorting gives makeNext() a stable one.
    std::sort(out.begin(), out.end());
    return out;
}

// Runs at most one maker per call, so a caller can spread the work; repeating until false makes
// them all.
bool ClipBank::makeNext() const {
    for (const std::string& name : names()) {
        const AudioClip& clip = *clips_.at(name);
        if (!clip.made()) {
            clip.make();
            return true;
        }
    }
    return false;
}

AudioClipRef ClipBank::Load(const Engine& engine, const std::string& name) {
    const ClipBank* bank = engine.module<ClipBank>();
    return bank ? bank->find(name) : AudioClipRef{};
}

} // namespace zt
