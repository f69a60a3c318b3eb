#include "platform/physics/PoseWatch.h"

#include <cstring>

#include "platform/core/Transform.h"

namespace zt {

namespace {
template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
} // namespace

void PoseWatch::capture(const Transform& from, const Transform* stop) {
    count_ = 0;
    more_.clear();
    for (const Transform* t = &from; t && t != stop; t = t->parent()) {
        push(Link{t, t->parent(), t->localPosition, t->localRotation, t->localScale});
    }
}

void PoseWatch::push(const Link& link) {
    if (count_ < kInline) inline_[count_] = link;
    else more_.push_back(link);
    ++count_;
}

unsigned PoseWatch::compare(const Link& link) {
    const Transform& t = *link.transform;
    unsigned change = kNone;
    if (t.parent() != link.parent) change |= kParent;
    if (!sameBits(t.localPosition, link.position) || !sameBits(t.localRotation, link.rotation)) change |= kPose;
    if (!sameBits(t.localScale, link.scale)) change |= kScale;
    return change;
}

unsigned PoseWatch::check() const {
    unsigned change = kNone;
    const std::uint32_t inlineCount = count_ < kInline ? count_ : kInline;
    for (std::uint32_t i = 0; i < inlineCount; ++i) change |= compare(inline_[i]);
    for (const Link& link : more_) change |= compare(link);
    return change;
}

} // namespace zt
