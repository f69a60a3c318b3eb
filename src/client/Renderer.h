#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/Engine.h"
#include "platform/ui/Color.h"

namespace zt {

// Draws the world from the main camera: every active object's solid colliders as shaded
// shapes, coloured by the object's tag, under one sun and an ambient term, over the sky.
// Needs a current GL 3.3 core (or GLES 3.0) context for its whole life.
class Renderer {
public:
    static constexpr Color kSky{0.53f, 0.72f, 0.90f, 1.0f};
    static constexpr Color kZombie{0.30f, 0.75f, 0.20f, 1.0f};

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False (with the reason in error()) when the shaders did not build.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Draws into the bound framebuffer of `width` x `height` pixels. Sets the camera's
    // aspect from the window. With no main camera only the sky is drawn.
    void draw(Engine& engine, int width, int height);

    // The colour an object of this tag and name is drawn in.
    static Color colorFor(const std::string& tag, const std::string& name);
    // The world-to-eye matrix of a camera at `position` turned by `rotation`. The world
    // runs x right, y up, z forward; GL's eye space looks down -z, so z is mirrored.
    static glm::mat4 viewMatrix(const Vec3& position, const Quat& rotation);

private:
    struct Mesh {
        unsigned vao = 0, vbo = 0;
        int count = 0;
    };
    Mesh upload(const std::vector<float>& positionsAndNormals);
    void drawMesh(const Mesh& mesh, const glm::mat4& model, const Color& color);

    std::string error_;
    unsigned program_ = 0;
    int uModel_ = -1, uViewProj_ = -1, uColor_ = -1, uLightDir_ = -1;
    Mesh cube_, sphere_, cylinder_;
};

} // namespace zt
