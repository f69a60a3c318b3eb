#pragma once
#include <glm/mat4x4.hpp>

namespace zt {

class Transform;

// Object-to-world matrices from transforms: local position, rotation and scale composed
// down the parent chain (so a child of a scaled parent is scaled with it).
class ModelMatrix {
public:
    static glm::mat4 of(const Transform& t);
    static glm::mat4 local(const Transform& t);
};

} // namespace zt
