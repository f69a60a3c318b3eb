#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/MathUtil.h"

namespace zt {

class Transform;

// The local placement of a transform and of its parents up to a stop transform, as last
// seen: how a sync tells what code has moved since, without any notice from the transforms.
// The stop is the transform the watched pose is relative to (a collider's body), or none
// for a pose in the world.
class PoseWatch {
public:
    enum Change : unsigned { kNone = 0, kPose = 1u, kScale = 2u, kParent = 4u };

    void capture(const Transform& from, const Transform* stop);
    // What changed since the capture (a mask of Change). Compares bits: a value written back
    // unchanged is no change, and a NaN does not read as a change on every call.
    unsigned check() const;

private:
    struct Link {
        const Transform* transform = nullptr;
        const Transform* parent = nullptr;
        Vec3 position{0.0f};
        Quat rotation = identityRotation();
        Vec3 scale{1.0f};
    };
    static unsigned compare(const Link& link);
    void push(const Link& link);

    // Almost every collider is on a root object or one level below its body: two links
    // without a heap allocation keep the check to the transforms' own memory.
    static constexpr std::uint32_t kInline = 2;
    Link inline_[kInline];
    std::uint32_t count_ = 0;
    std::vector<Link> more_;
};

} // namespace zt
