#pragma once
#include <memory>
#include <string>

#include "platform/data/Fields.h"
#include "platform/media/AudioClip.h"

namespace zt {

// A component's clip field: a shared, immutable clip, or nothing. Scenes write the clip's
// name ("musicamenu": "menu_music"), resolved through the engine's ClipBank as the scene
// loads; code gets clips from ClipBank::Load. An empty ref and a clip without samples
// both play nothing.
class AudioClipRef {
public:
    AudioClipRef() = default;
    AudioClipRef(std::nullptr_t) {}
    explicit AudioClipRef(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}

    const AudioClip* get() const { return clip_.get(); }
    const AudioClip* operator->() const { return clip_.get(); }
    // True when there is nothing to play.
    bool empty() const { return !clip_ || clip_->empty(); }
    explicit operator bool() const { return !empty(); }
    // "" for an empty ref.
    const std::string& name() const;

    friend bool operator==(const AudioClipRef& a, const AudioClipRef& b) { return a.clip_ == b.clip_; }

private:
    std::shared_ptr<const AudioClip> clip_;
};

// A clip's name, or null for none. With a ClipBank running, a name it lacks is a load
// error naming the clip; without one (bare tests, tools) the field stays empty.
template <>
struct FieldReader<AudioClipRef> {
    static Status read(AudioClipRef& out, const Json& j, FieldContext& ctx);
};

} // namespace zt
