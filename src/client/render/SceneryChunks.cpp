/*
 * Sorts merged triangles into square cells on the ground, then picks the index ranges worth
 * drawing for a view. build reorders the caller's index list by chunk and records each chunk's
 * range and bounding box, so drawing must use the reordered list. visible drops chunks out of
 * reach or view, joins adjacent ranges into runs and orders those near to far. The returned list
 * is a member that the next visible or build call overwrites.
 */
#include "client/render/SceneryChunks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "client/render/Frustum.h"

namespace zt {
namespace {

// The chunk a coordinate falls in; far-off or non-finite coordinates are held to the edge
// of a plan no town reaches, so the conversion is always defined.
int cellOf(float v, float size) {
    // Floor rather than truncation keeps the cells either side of zero apart: at size 10, 5 is in
    // cell 0 and -5 in cell -1.
    const float c = std::floor(v / size);
    if (!std::isfinite(c)) return 0;
    return static_cast<int>(std::clamp(c, -1.0e6f, 1.0e6f));
}

} // namespace

void SceneryChunks::build(const std::vector<BatchVertex>& vertices, std::vector<std::uint32_t>& indices, float size) {
    chunks_.clear();
    runs_.clear();
    kept_ = 0;
    // Written as a negation so that NaN also falls back to the default size.
    if (!(size > 0.0f)) size = kSize;
    const std::size_t triangles = indices.size() / 3;
    struct Placed {
        int row, column;
        std::uint32_t triangle;
    };
    std::vector<Placed> placed;
    placed.reserve(triangles);
    for (std::size_t t = 0; t < triangles; ++t) {
        // The centroid puts a triangle in exactly one chunk, even when its corners spread over
        // several cells.
        const glm::vec3 centre = (vertices[indices[t * 3]].position + vertices[indices[t * 3 + 1]].position +
                                  vertices[indices[t * 3 + 2]].position) /
                                 3.0f;
        placed.push_back({cellOf(centre.z, size), cellOf(centre.x, size), static_cast<std::uint32_t>(t)});
    }
    // Stable: the triangles of a chunk keep the order they were merged in.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    std::vector<std::uint32_t> sorted;
    sorted.reserve(triangles * 3);
    for (const Placed& p : placed) {
        // The list is sorted by cell, so a change of cell starts a new chunk and each chunk is one
        // unbroken index range.
        if (chunks_.empty() || chunks_.back().row != p.row || chunks_.back().column != p.column) {
            Chunk c;
            c.first = static_cast<std::uint32_t>(sorted.size());
            c.row = p.row;
            c.column = p.column;
            c.min = vertices[indices[p.triangle * 3]].position;
            c.max = c.min;
            chunks_.push_back(c);
        }
        Chunk& c = chunks_.back();
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t i = indices[p.triangle * 3 + static_cast<std::uint32_t>(k)];
            sorted.push_back(i);
            // The box grows over real corners, not the cell's square, so triangles that overhang
            // the cell are not culled too early.
            c.min = glm::min(c.min, vertices[i].position);
            c.max = glm::max(c.max, vertices[i].position);
        }
        c.count += 3;
    }
    indices = std::move(sorted);
}

const std::vector<SceneryChunks::Run>& SceneryChunks::visible(const Frustum& view, const glm::vec3& eye, float reach) {
    runs_.clear();
    distances_.clear();
    kept_ = 0;
    bool open = false;
    for (std::size_t i = 0; i < chunks_.size(); ++i) {
        const Chunk& c = chunks_[i];
        // Distance to the nearest point of the box, which is zero when the eye is inside it.
        const float d = glm::length(glm::clamp(eye, c.min, c.max) - eye);
        if (d > reach || !view.overlaps(c.min, c.max)) {
            open = false;
            continue;
        }
        ++kept_;
        // Chunks at 0 with 30 indices and at 30 with 12 become one run at 0 with 42. A dropped
        // chunk closes the run, and a joined run keeps its nearest chunk's distance.
        const bool joins = open && runs_.back().first + runs_.back().count == c.first;
        if (joins) {
            runs_.back().count += c.count;
            distances_.back() = std::min(distances_.back(), d);
        } else {
            runs_.push_back({c.first, c.count});
            distances_.push_back(d);
        }
        open = true;
    }
    order_.resize(runs_.size());
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    // NaN compares false with everything, which would break the consistent order the sort needs,
    // so infinity stands in for it.
    constexpr float kFar = std::numeric_limits<float>::infinity();
    std::stable_sort(order_.begin(), order_.end(), [this](std::size_t a, std::size_t b) {
        // Non-finite distances (a box from non-finite scenery) go last.
        const float da = std::isfinite(distances_[a]) ? distances_[a] : kFar;
        const float db = std::isfinite(distances_[b]) ? distances_[b] : kFar;
        return da < db;
    });
    sorted_.clear();
    for (std::size_t i : order_) sorted_.push_back(runs_[i]);
    // Swapping lets both vectors keep their storage for later calls.
    runs_.swap(sorted_);
    return runs_;
}

} // namespace zt
