#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/media/AnimatorController.h"

namespace zt {

// The animator controllers of a run, read from DATA_ROOT/animators/NAME.json the first time
// an animator names them and shared from then on. A file that is missing or broken is
// reported once (naming the file and the problem) and reads as no controller afterwards,
// so a hundred zombies with a broken controller give one message, not a hundred.
class AnimatorControllers : public EngineModule {
public:
    // `engine` receives the reports and must outlive this module (it owns it).
    AnimatorControllers(Engine& engine, std::string dataRoot);

    // Null when the controller cannot be had.
    std::shared_ptr<const AnimatorController> get(const std::string& name);

    // Adds a controller from text under that name (tools, tests); replaces a cached one.
    // A bad text is returned as the error and not reported.
    Status define(const std::string& name, const std::string& jsonText);

    // "DATA_ROOT/animators/NAME.json".
    std::string fileFor(const std::string& name) const;
    const std::string& dataRoot() const { return dataRoot_; }

private:
    Engine& engine_;
    std::string dataRoot_;
    // A failed name maps to null, so it is reported only once.
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> cache_;
};

} // namespace zt
