#pragma once
#include <cstdint>
#include <vector>

#include "client/render/MeshBuilder.h"
#include "client/render/SceneryChunks.h"

namespace zt {

class MeshRenderer;

// The scenery merged into one vertex list: every static MeshRenderer of the running scene,
// in world space and lit. It is rebuilt only when the set of static shapes changes (a scene
// load, scenery copied in or destroyed, a static shape switched on or off), the lamps go on
// or off or the light changes. Its triangles are sorted into chunks of the ground plan
// (SceneryChunks), so a frame draws only those in view, in a few calls.
class StaticBatch {
public:
    // The longest edge of a cell of a tessellated face, metres: short enough for fog per
    // vertex near the eye; the far fields are cut coarser (MeshBuilder::kMaxCuts a side).
    static constexpr float kMaxEdge = 16.0f;

    // `shapes`: the static MeshRenderers to draw this frame, on active objects and enabled;
    // `light`: the scene's light, baked into the vertices. Returns true when they were rebuilt.
    bool update(const std::vector<const MeshRenderer*>& shapes, bool lampsLit, const Lighting& light);

    const std::vector<BatchVertex>& vertices() const { return builder_.vertices(); }
    // Three a triangle, chunk by chunk (see chunks()).
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    SceneryChunks& chunks() { return chunks_; }
    const SceneryChunks& chunks() const { return chunks_; }
    // How many times the vertices were built (each rebuild needs a new upload).
    std::uint64_t builds() const { return builds_; }
    std::size_t shapeCount() const { return shapeCount_; }

    // Identifies a set of shapes: their identities (slot and generation, so a new scene's
    // shape that took a freed slot differs) in order, with the lamps and the light.
    static std::uint64_t signature(const std::vector<const MeshRenderer*>& shapes, bool lampsLit,
                                   std::uint64_t light);

private:
    MeshBuilder builder_;
    std::vector<std::uint32_t> indices_;
    SceneryChunks chunks_;
    std::uint64_t signature_ = 0;
    std::uint64_t builds_ = 0;
    std::size_t shapeCount_ = 0;
};

} // namespace zt
