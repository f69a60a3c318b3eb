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
    vertices.clear();
    indices.clear();
    bounds.clear();
    for (const Run& run : runs) {
        bounds.push_back(indices.size());
        const Mesh& mesh = meshes_[static_cast<std::size_t>(run.shape)];
        const std::size_t start = std::min(run.first, instances.size());
        const std::size_t end = start + std::min(run.count, instances.size() - start);
        for (std::size_t i = start; i < end; ++i) {
            const auto base = static_cast<std::uint32_t>(vertices.size());
            for (const MeshVertex& v : mesh.vertices) vertices.push_back({v.position, v.normal, instances[i]});
            for (const std::uint16_t k : mesh.indices) indices.push_back(base + k);
        }
    }
    bounds.push_back(indices.size());
}

} // namespace zt
