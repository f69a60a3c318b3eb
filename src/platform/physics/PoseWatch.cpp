#include "platform/physics/PoseWatch.h"

namespace zt {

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

} // namespace zt
