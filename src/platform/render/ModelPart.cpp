/*
 * Converts between ModelPart values and their names through one table indexed by the enum's value.
 */
#include "platform/render/ModelPart.h"

namespace zt {
namespace {

// Must keep the enum's order: LeftArm is 4, so its name stands at index 4.
constexpr const char* kNames[kModelPartCount] = {"", "Root", "Body", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg"};

} // namespace

const char* modelPartName(ModelPart part) {
    const auto i = static_cast<std::size_t>(part);
    return i < kModelPartCount ? kNames[i] : "";
}

std::optional<ModelPart> modelPartFromName(const std::string& name) {
    for (std::size_t i = 0; i < kModelPartCount; ++i) {
        if (name == kNames[i]) return static_cast<ModelPart>(i);
    }
    return std::nullopt;
}

} // namespace zt
