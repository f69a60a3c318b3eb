#include "client/render/InstanceExpansion.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "client/web/GlApi.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace zt {

bool InstanceExpansion::wanted() {
#if defined(__EMSCRIPTEN__)
    // WebGL names itself only "WebKit WebGL"; the driver's name comes with the debug
    // extension, where the browser offers it.
    return EM_ASM_INT({
               var gl = Module["ctx"];
               var info = gl && gl.getExtension("WEBGL_debug_renderer_info");
               var name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : "";
               return /swiftshader/i.test(String(name || "")) ? 1 : 0;
           }) != 0;
#else
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("swiftshader") != std::string::npos;
#endif
}

void InstanceExpansion::build(const std::vector<Run>& runs, const std::vector<Instance>& instances,
                              std::vector<ExpandedVertex>& vertices, std::vector<std::uint32_t>& indices,
                              std::vector<std::size_t>& bounds) const {
    // Sized once, then written in place: this runs over every vertex of the frame's shapes.
    const auto clamped = [&](const Run& run, std::size_t& start, std::size_t& end) {
        start = std::min(run.first, instances.size());
        end = start + std::min(run.count, instances.size() - start);
    };
    std::size_t vertexTotal = 0, indexTotal = 0;
    for (const Run& run : runs) {
        std::size_t start = 0, end = 0;
        clamped(run, start, end);
        const Mesh& mesh = meshes_[static_cast<std::size_t>(run.shape)];
        vertexTotal += (end - start) * mesh.vertices.size();
        indexTotal += (end - start) * mesh.indices.size();
    }
    vertices.resize(vertexTotal);
    indices.resize(indexTotal);
    bounds.clear();
    ExpandedVertex* v = vertices.data();
    std::uint32_t* k = indices.data();
    std::uint32_t base = 0;
    for (const Run& run : runs) {
        bounds.push_back(static_cast<std::size_t>(k - indices.data()));
        std::size_t start = 0, end = 0;
        clamped(run, start, end);
        const Mesh& mesh = meshes_[static_cast<std::size_t>(run.shape)];
        for (std::size_t i = start; i < end; ++i) {
            const Instance& instance = instances[i];
            for (const MeshVertex& corner : mesh.vertices) {
                v->position = corner.position;
                v->normal = corner.normal;
                v->instance = instance;
                ++v;
            }
            for (const std::uint16_t index : mesh.indices) *k++ = base + index;
            base += static_cast<std::uint32_t>(mesh.vertices.size());
        }
    }
    bounds.push_back(indices.size());
}

} // namespace zt
