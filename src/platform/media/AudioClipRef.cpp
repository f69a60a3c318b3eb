/*
 * Reads a scene's clip name into a shared clip through the engine's ClipBank, and gives a readable
 * name even for a ref that holds nothing.
 */
#include "platform/media/AudioClipRef.h"

#include "platform/media/ClipBank.h"

namespace zt {

const std::string& AudioClipRef::name() const {
    static const std::string none;
    return clip_ ? clip_->name() : none;
}

Status FieldReader<AudioClipRef>::read(AudioClipRef& out, const Json& j, FieldContext& ctx) {
    if (j.is_null()) {
        out = AudioClipRef{};
        return Status::Ok();
    }
    if (!j.is_string()) return ctx.error("expected a clip name in double quotes, or null");
    const std::string name = j.get<std::string>();
    const ClipBank* bank = ctx.engine().module<ClipBank>();
    // With no bank the name cannot be checked, so any string is accepted here.
    if (!bank) {
        out = AudioClipRef{};
        return Status::Ok();
    }
    AudioClipRef clip = bank->find(name);
    // Tests the pointer rather than empty(), so a banked clip without samples still loads.
    if (!clip.get()) return ctx.error("no audio clip named \"" + name + "\" (docs/audio.md lists the clips)");
    out = std::move(clip);
    return Status::Ok();
}

} // namespace zt
