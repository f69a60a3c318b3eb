#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zt {

void ContactTracker::add(std::uint32_t first, std::uint32_t second, float distance, std::uint32_t payload) {
    Touch t;
    t.a = first < second ? first : second;
    t.b = first < second ? second : first;
    // A NaN would break the ordering below; such a point is as far as can be.
    t.distance = std::isnan(distance) ? std::numeric_limits<float>::infinity() : distance;
    t.payload = payload;
    touches_.push_back(t);
}

bool ContactTracker::touching(std::uint32_t first, std::uint32_t second) const {
    const std::uint64_t k = first < second ? key(first, second) : key(second, first);
    return std::binary_search(touching_.begin(), touching_.end(), k);
}

std::vector<ContactTracker::Touch> ContactTracker::finish(float beginDistance, float stayDistance) {
    // Closest point first within each pair; the payload order breaks ties so the pick does
    // not depend on how the points were found.
    std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) {
        if (x.a != y.a) return x.a < y.a;
        if (x.b != y.b) return x.b < y.b;
        if (x.distance != y.distance) return x.distance < y.distance;
        return x.payload < y.payload;
    });
    std::vector<std::uint64_t> now;
    std::vector<Touch> begun;
    for (std::size_t i = 0; i < touches_.size();) {
        const Touch& closest = touches_[i];
        const std::uint64_t k = key(closest.a, closest.b);
        const bool was = std::binary_search(touching_.begin(), touching_.end(), k);
        if (closest.distance <= (was ? stayDistance : beginDistance)) {
            now.push_back(k);
            if (!was) begun.push_back(closest);
        }
        while (i < touches_.size() && touches_[i].a == closest.a && touches_[i].b == closest.b) ++i;
    }
    touching_.swap(now);
    touches_.clear();
    return begun;
}

} // namespace zt
