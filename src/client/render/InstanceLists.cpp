#include "client/render/InstanceLists.h"

namespace zt {
namespace {

UnitShape unitOf(Primitive p) {
    switch (p) {
    case Primitive::Box: return UnitShape::Box;
    case Primitive::Sphere: return UnitShape::Sphere;
    case Primitive::Cylinder: return UnitShape::Cylinder;
    case Primitive::Quad: return UnitShape::Quad;
    }
    return UnitShape::Box;
}

glm::vec4 rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

} // namespace

void InstanceLists::add(UnitShape shape, const glm::mat4& model, const glm::vec4& color, bool lit) {
    Instance i{model, color, lit ? 1.0f : 0.0f};
    if (color.a < 0.999f) {
        blended.push_back({shape, i});
    } else {
        opaque[static_cast<std::size_t>(shape)].push_back(i);
    }
}

void InstanceLists::add(const std::vector<DrawItem>& items) {
    for (const DrawItem& d : items) {
        const Instance i{d.model, rgba(d.color), d.lit ? 1.0f : 0.0f};
        if (d.blend) {
            blended.push_back({unitOf(d.shape), i});
        } else {
            opaque[static_cast<std::size_t>(unitOf(d.shape))].push_back(i);
        }
    }
}

void InstanceLists::clear() {
    for (auto& v : opaque) v.clear();
    blended.clear();
}

std::size_t InstanceLists::opaqueCount() const {
    std::size_t n = 0;
    for (const auto& v : opaque) n += v.size();
    return n;
}

} // namespace zt
