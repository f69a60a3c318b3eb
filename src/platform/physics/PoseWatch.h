#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"

namespace zt {

// The local placement of a transform and of its parents up to a stop transform, as last
// seen: how a sync tells what a notice of change really changed (a value written back
// unchanged, a parent moved outside the pose's reach). The stop is the transform the watched
// pose is relative to (a collider's body), or none for a pose in the world.
class PoseWatch {
public:
    enum Change : unsigned { kNone = 0, kPose = 1u, kScale = 2u, kParent = 4u };

    void capture(const Transform& from, const Transform* stop);
    // What changed since the capture (a mask of Change). Compares bits: a value written back
    // unchanged is no change, and a NaN does not read as a change on every call.
    unsigned check() const {
        unsigned change = kNone;
        const std::uint32_t inlineCount = count_ < kInline ? count_ : kInline;
        for (std::uint32_t i = 0; i < inlineCount; ++i) change |= compare(inline_[i]);
        for (const Link& link : more_) change |= compare(link);
        return change;
    }

private:
    struct Link {
        const Transform* transform = nullptr;
        const Transform* parent = nullptr;
        Vec3 position{0.0f};
        Quat rotation = identityRotation();
        Vec3 scale{1.0f};
    };
    static unsigned compare(const Link& link) {
        const Transform& t = *link.transform;
        unsigned change = kNone;
        if (t.parent() != link.parent) change |= kParent;
        if (std::memcmp(&t.localPosition, &link.position, sizeof(Vec3)) != 0 ||
            std::memcmp(&t.localRotation, &link.rotation, sizeof(Quat)) != 0) {
            change |= kPose;
        }
        if (std::memcmp(&t.localScale, &link.scale, sizeof(Vec3)) != 0) change |= kScale;
        return change;
    }
    void push(const Link& link);

    // Almost every collider is on a root object or one level below its body: two links
    // without a heap allocation keep the check to the transforms' own memory.
    static constexpr std::uint32_t kInline = 2;
    Link inline_[kInline];
    std::uint32_t count_ = 0;
    std::vector<Link> more_;
};

} // namespace zt
