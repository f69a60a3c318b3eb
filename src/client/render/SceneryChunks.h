#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include "client/render/MeshBuilder.h"

namespace zt {

class Frustum;

// The merged scenery cut into square chunks of the ground plan, each with the box its
// triangles fill, so a frame draws only the chunks in view. A chunk's triangles are
// consecutive in the index list and the chunks lie in rows, so neighbouring chunks in view
// go in one draw call: a frame stays at a few calls however large the town.
class SceneryChunks {
public:
    // The side of a chunk, metres: small enough that what is behind the player drops out,
    // large enough that a frame has a few dozen chunks to test.
    static constexpr float kSize = 32.0f;

    struct Chunk {
        std::uint32_t first = 0, count = 0; // its part of the index list
        glm::vec3 min{0.0f}, max{0.0f};
        int column = 0, row = 0; // where it lies on the ground plan, in chunks
    };
    // A stretch of the index list to draw in one call.
    struct Run {
        std::uint32_t first = 0, count = 0;
    };

    // Sorts the triangles of `indices` (three a triangle, into `vertices`) into chunks by
    // where their centres stand, in rows of increasing z, each of increasing x.
    void build(const std::vector<BatchVertex>& vertices, std::vector<std::uint32_t>& indices, float size = kSize);

    // The runs to draw: the chunks that `view` may see and that come within `reach` of
    // `eye`, neighbours in the list merged, the run nearest to `eye` first so the near
    // scenery hides the far before it is filled in.
    const std::vector<Run>& visible(const Frustum& view, const glm::vec3& eye,
                                    float reach = std::numeric_limits<float>::infinity());

    const std::vector<Chunk>& chunks() const { return chunks_; }
    // How many chunks the last visible() kept.
    std::size_t keptChunks() const { return kept_; }

private:
    std::vector<Chunk> chunks_;
    std::vector<Run> runs_;
    std::vector<float> distances_;
    std::vector<std::size_t> order_;
    std::vector<Run> sorted_;
    std::size_t kept_ = 0;
};

} // namespace zt
