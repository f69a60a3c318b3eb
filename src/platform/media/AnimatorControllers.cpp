/*
 * Loads controllers by name on first request and shares each parsed result through cache_. get
 * turns problems into engine reports and a null result, while define hands them back to its
 * caller.
 */
#include "platform/media/AnimatorControllers.h"

#include "platform/core/FileBytes.h"
#include "platform/data/JsonText.h"

namespace zt {

AnimatorControllers::AnimatorControllers(Engine& engine, std::string dataRoot)
    : engine_(engine), dataRoot_(std::move(dataRoot)) {}

std::string AnimatorControllers::fileFor(const std::string& name) const {
    return dataRoot_ + "/animators/" + name + ".json";
}

std::shared_ptr<const AnimatorController> AnimatorControllers::get(const std::string& name) {
    // A null entry is a hit too: it marks a name that has already failed and been reported.
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    std::shared_ptr<const AnimatorController> loaded;
    if (!isSafeDataName(name)) {
        engine_.report("animator controller \"" + name + "\": not a controller name (the file name in " + dataRoot_ +
                       "/animators, without \".json\": letters, digits, '_', '-', '.', ' ')");
    } else {
        const std::string file = fileFor(name);
        const FileBytes in = FileBytes::read(file);
        if (in.outcome == FileBytes::Outcome::NotOpened) {
            engine_.report(file + ": animator controller \"" + name + "\" not found (no such file)");
        } else {
            auto parsed = AnimatorController::Parse(name, in.bytes, file);
            if (parsed.ok()) loaded = parsed.value();
            else engine_.report(parsed.message());
        }
    }
    // Reached on failure as well, with `loaded` still null, which keeps the file from being read
    // and reported again.
    cache_[name] = loaded;
    return loaded;
}

Status AnimatorControllers::define(const std::string& name, const std::string& jsonText) {
    auto parsed = AnimatorController::Parse(name, jsonText, "animator controller \"" + name + "\"");
    ZT_TRY(parsed);
    // Reached only after a successful parse, so a bad text leaves the earlier entry in place.
    // Animators already bound under this name keep the controller they share.
    cache_[name] = parsed.value();
    return Status::Ok();
}

} // namespace zt
