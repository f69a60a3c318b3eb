#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace zt {

// The parts an actor's model is posed by. Root carries the whole model (a fall to the
// ground, a bob); Body carries the Head and both arms; the legs hang from Root.
enum class ModelPart { None, Root, Body, Head, LeftArm, RightArm, LeftLeg, RightLeg };

inline constexpr std::size_t kModelPartCount = 8;

// The name scene files use for a part: "Head", "LeftArm", ...; "" for None.
const char* modelPartName(ModelPart part);
// Empty for a name that is no part (an empty name is None).
std::optional<ModelPart> modelPartFromName(const std::string& name);

} // namespace zt
