/*
 * Turns a pose into one matrix per part by chaining each part's own turn onto its parent's
 * finished matrix. Pivots set beforehand place the joints; a part without one turns about the
 * model's origin.
 */
#include "client/render/PoseRig.h"

#include <glm/gtc/matrix_transform.hpp>

namespace zt {

void PoseRig::setPivot(ModelPart part, const glm::vec3& pivot) {
    // Root's pivot has to stay zero, as poses work out Root's shift for a turn about the origin.
    if (part == ModelPart::None || part == ModelPart::Root) return;
    pivots_[static_cast<std::size_t>(part)] = pivot;
}

ModelPart PoseRig::parent(ModelPart part) {
    switch (part) {
    case ModelPart::Body:
    case ModelPart::LeftLeg:
    case ModelPart::RightLeg: return ModelPart::Root;
    case ModelPart::Head:
    case ModelPart::LeftArm:
    case ModelPart::RightArm: return ModelPart::Body;
    case ModelPart::None:
    case ModelPart::Root: return ModelPart::None;
    }
    return ModelPart::None;
}

std::array<glm::mat4, kModelPartCount> PoseRig::matrices(const ModelPose& pose) const {
    std::array<glm::mat4, kModelPartCount> out;
    out.fill(glm::mat4(1.0f));
    // In enum order every parent comes before its children.
    for (std::size_t i = 1; i < kModelPartCount; ++i) {
        const auto part = static_cast<ModelPart>(i);
        const PartPose& p = pose.parts[i];
        const glm::vec3& at = pivots_[i];
        // Read right to left: the pivot moves to the origin, the part turns, then it goes back to
        // the pivot plus the pose's shift.
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), p.translation + at) * glm::mat4_cast(p.rotation) *
                                glm::translate(glm::mat4(1.0f), -at);
        out[i] = out[static_cast<std::size_t>(parent(part))] * local;
    }
    return out;
}

} // namespace zt
