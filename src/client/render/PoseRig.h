#pragma once
#include <array>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/ModelPart.h"

namespace zt {

// How one part is turned and moved away from its rest place: turned about its pivot, then
// shifted, in its parent part's frame.
struct PartPose {
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 translation{0.0f};
};

// A whole model's pose: one PartPose per part (None is never posed).
struct ModelPose {
    std::array<PartPose, kModelPartCount> parts{};
    PartPose& operator[](ModelPart p) { return parts[static_cast<std::size_t>(p)]; }
    const PartPose& operator[](ModelPart p) const { return parts[static_cast<std::size_t>(p)]; }
};

// The joints of one model and the chain they hang in: Root carries Body and both legs,
// Body carries Head and both arms. Pivots are in the model's frame (its animator's object);
// Root always turns about the model's origin (poses shift it to turn about another point).
class PoseRig {
public:
    void setPivot(ModelPart part, const glm::vec3& pivot);
    const glm::vec3& pivot(ModelPart part) const { return pivots_[static_cast<std::size_t>(part)]; }

    // The part each part hangs from (Root and None: None).
    static ModelPart parent(ModelPart part);

    // For each part, the matrix (in the model's frame) that carries a shape of that part
    // from its rest place to its posed place. None's is the identity.
    std::array<glm::mat4, kModelPartCount> matrices(const ModelPose& pose) const;

private:
    std::array<glm::vec3, kModelPartCount> pivots_{};
};

} // namespace zt
