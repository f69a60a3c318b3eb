#pragma once
#include <cstdint>
#include <vector>

namespace zt {

// Which pairs of colliders touch, step after step, so that a contact is reported once when
// it begins and again only after the pair has come apart.
//
// Each step: clear(), add() every contact point found, then finish(). A pair begins when its
// closest point is within `beginDistance`; once begun it stays touching while its closest
// point is within `stayDistance` (larger), so a resting contact that jitters by a hair is not
// reported again and again.
class ContactTracker {
public:
    struct Touch {
        std::uint32_t a = 0; // the smaller id
        std::uint32_t b = 0;
        float distance = 0.0f;      // of the pair's closest point
        std::uint32_t payload = 0;  // the caller's tag of that closest point
    };

    void clear() { touches_.clear(); }
    // A contact point between colliders `first` and `second` (ids, in either order).
    void add(std::uint32_t first, std::uint32_t second, float distance, std::uint32_t payload);
    // Ends the step; returns the pairs that began in it, by increasing (a, b).
    std::vector<Touch> finish(float beginDistance, float stayDistance);

    bool touching(std::uint32_t first, std::uint32_t second) const;
    std::size_t touchingCount() const { return touching_.size(); }

private:
    static std::uint64_t key(std::uint32_t a, std::uint32_t b) { return (std::uint64_t{a} << 32) | b; }

    std::vector<Touch> touches_;
    std::vector<std::uint64_t> touching_; // sorted
};

} // namespace zt
