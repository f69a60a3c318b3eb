#include "client/render/SceneryChunks.h"

#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "client/Renderer.h"
#include "client/render/Frustum.h"

namespace zt {
namespace {

using Cell = std::pair<int, int>; // column, row

// A 2 m box in the middle of the chunk at `cell`.
glm::vec3 middleOf(Cell cell) {
    const float s = SceneryChunks::kSize;
    return {(static_cast<float>(cell.first) + 0.5f) * s, 1.0f, (static_cast<float>(cell.second) + 0.5f) * s};
}

// Scenery of one box per cell, seen from a camera 1.7 m up at the origin, turned by `turn`
// (none: looking along +z), 60 degrees high at 16:9, out to 200 m.
struct Seen {
    std::set<Cell> kept;
    std::vector<SceneryChunks::Run> runs;
    SceneryChunks chunks;
};

Seen look(const std::vector<Cell>& cells, const Quat& turn) {
    MeshBuilder b;
    for (const Cell& c : cells) {
        b.append(UnitShape::Box, glm::scale(glm::translate(glm::mat4(1.0f), middleOf(c)), glm::vec3(2.0f)), glm::vec4(1),
                 true, Lighting{});
    }
    std::vector<std::uint32_t> indices = b.indices();
    Seen seen;
    seen.chunks.build(b.vertices(), indices);
    const glm::vec3 eye(0.0f, 1.7f, 0.0f);
    const glm::mat4 viewProj = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 200.0f) * Renderer::viewMatrix(eye, turn);
    seen.runs = seen.chunks.visible(Frustum::of(viewProj), eye);
    for (const SceneryChunks::Run& r : seen.runs) {
        for (const SceneryChunks::Chunk& c : seen.chunks.chunks()) {
            if (c.first >= r.first && c.first < r.first + r.count) seen.kept.insert({c.column, c.row});
        }
    }
    return seen;
}

TEST(SceneryChunksTest, TheFrustumKeepsTheChunksInViewAndDropsTheRest) {
    struct Case {
        const char* what;
        Cell cell;
        bool kept;
    };
    const Case cases[] = {
        {"just ahead", {0, 1}, true},
        {"ahead, a little left", {-1, 1}, true},
        {"further ahead", {0, 3}, true},
        {"ahead but far out to the left (67 degrees)", {-4, 1}, false},
        {"ahead but far out to the right", {3, 1}, false},
        {"behind", {0, -2}, false},
        {"behind, to the left", {-1, -1}, false},
        {"ahead beyond the far plane", {0, 8}, false},
    };
    std::vector<Cell> cells;
    for (const Case& c : cases) cells.push_back(c.cell);
    const Seen seen = look(cells, Quat(1, 0, 0, 0));
    EXPECT_EQ(seen.chunks.chunks().size(), std::size(cases));
    for (const Case& c : cases) EXPECT_EQ(seen.kept.count(c.cell) == 1, c.kept) << c.what;
    EXPECT_EQ(seen.chunks.keptChunks(), 3u);
    // Neighbours in the list go in one call: the two chunks side by side, then the one
    // further ahead (the dropped ones between break the run).
    ASSERT_EQ(seen.runs.size(), 2u);
    EXPECT_EQ(seen.runs[0].count, 2u * 36u);
    EXPECT_EQ(seen.runs[1].count, 36u);

    // Turned round, the camera sees what was behind it; the nearest run still comes first,
    // though its chunks lie later in the list.
    const Seen back = look({{0, -1}, {0, -4}, {0, -3}, {-5, -2}, {0, 1}}, glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    EXPECT_EQ(back.kept, (std::set<Cell>{{0, -1}, {0, -4}, {0, -3}}));
    ASSERT_EQ(back.runs.size(), 2u);
    EXPECT_EQ(back.runs[0].count, 36u) << "the chunk just behind, alone";
    EXPECT_EQ(back.runs[1].count, 2u * 36u);

    // In fog the far chunks go, however much in view: here all but the nearest.
    Seen fogged = look({{0, 1}, {0, 3}}, Quat(1, 0, 0, 0));
    const glm::mat4 viewProj = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 200.0f) *
                               Renderer::viewMatrix(glm::vec3(0, 1.7f, 0), Quat(1, 0, 0, 0));
    ASSERT_EQ(fogged.chunks.visible(Frustum::of(viewProj), glm::vec3(0, 1.7f, 0), 60.0f).size(), 1u);
    EXPECT_EQ(fogged.chunks.keptChunks(), 1u);
    EXPECT_NEAR(Renderer::fogReach(0.004f), 588.5f, 0.5f);
    EXPECT_EQ(Renderer::fogReach(0.0f), std::numeric_limits<float>::infinity());
}

TEST(SceneryChunksTest, EveryTriangleGoesToOneChunkWhoseBoxHoldsIt) {
    // A 100 m street crosses four chunks; its cells are cut at 16 m, and a triangle goes to
    // the chunk its centre stands in, so a box must grow to hold the parts that reach out.
    MeshBuilder b;
    b.append(UnitShape::Plane, glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(3, 0, 40)), glm::vec3(6, 1, 100)),
             glm::vec4(1), true, Lighting{}, 16.0f);
    b.append(UnitShape::Box, glm::translate(glm::mat4(1.0f), glm::vec3(NAN, 0, 0)), glm::vec4(1), true, Lighting{});
    std::vector<std::uint32_t> indices = b.indices();
    SceneryChunks chunks;
    chunks.build(b.vertices(), indices);
    ASSERT_EQ(indices.size(), b.indices().size());
    std::multiset<std::uint32_t> before(b.indices().begin(), b.indices().end()), after(indices.begin(), indices.end());
    EXPECT_EQ(before, after) << "the same triangles, only reordered";
    std::uint32_t next = 0;
    for (const SceneryChunks::Chunk& c : chunks.chunks()) {
        EXPECT_EQ(c.first, next) << "chunks follow each other in the list";
        next += c.count;
        for (std::uint32_t i = c.first; i < c.first + c.count; ++i) {
            const glm::vec3 p = b.vertices()[indices[i]].position;
            if (!std::isfinite(p.x)) continue;
            EXPECT_TRUE(p.x >= c.min.x && p.y >= c.min.y && p.z >= c.min.z && p.x <= c.max.x && p.y <= c.max.y &&
                        p.z <= c.max.z);
        }
    }
    EXPECT_EQ(next, indices.size());
    EXPECT_GE(chunks.chunks().size(), 4u);
}

} // namespace
} // namespace zt
