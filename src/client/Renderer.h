#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "client/DrawItem.h"
#include "client/render/AutoScale.h"
#include "client/render/GpuTimer.h"
#include "client/render/InstanceExpansion.h"
#include "client/render/Lighting.h"
#include "client/render/SceneTarget.h"
#include "client/render/StaticBatch.h"
#include "client/render/WorldFrame.h"
#include "platform/core/Engine.h"
#include "platform/ui/Color.h"

namespace zt {

class GlProgram;

// Draws the world from the main camera: the scenery merged into one lit buffer, every other
// MeshRenderer posed by its animator and drawn instanced, the solid colliders of object
// trees that have no MeshRenderer, the sky, and the effects' extra items; lit by the
// scene's Environment (sun, hemisphere ambient, fog). Needs a current GL 3.3 core (or
// GLES 3.0) context for its whole life.
class Renderer {
public:
    struct Stats {
        int drawCalls = 0;
        std::size_t staticVertices = 0;
        std::size_t sceneryChunks = 0;     // chunks of the merged scenery in the scene
        std::size_t sceneryChunksDrawn = 0; // of which in view this frame
        std::size_t sceneryTriangles = 0;   // in the merged scenery
        std::size_t sceneryTrianglesDrawn = 0;
        float scale = 1.0f;                // of the screen's size the world was drawn at
        std::size_t instances = 0; // unit shapes drawn one by one (models, colliders, extras)
        std::size_t lineVertices = 0;
        std::uint64_t staticBuilds = 0;
    };

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False (with the reason in error()) when the shaders did not build.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // The development view: every collider (solid ones green, triggers yellow) and the
    // debug lines (DebugLines) drawn as lines over the world.
    bool devView = false;

    // The scale of the screen's size the world is drawn at, 0.5 to 1 (the UI is not
    // scaled): below 1 it goes into an offscreen target that is stretched onto the screen.
    // With `automatic`, `scale` is the ceiling and AutoScale lowers it while frames run over
    // their budget (see frameTook).
    void setScale(float scale, bool automatic);
    // With the automatic scale, brackets a frame's drawing (the world's and the screens'):
    // beginFrame before the first GL call, frameTook after the last, with the frame's busy
    // time on the CPU (game tick and drawing). The scale goes by the larger of that and the
    // GPU's time over the frame, read from timer queries a few frames late; without them
    // (timesGpu false) the caller counts the GPU's part itself (GameWindow::render).
    void beginFrame();
    void frameTook(double milliseconds);
    bool timesGpu() const { return gpuTimer_.supported(); }
    // The GPU's time over the latest timed frame, once one has come back.
    std::optional<double> gpuMs() const { return gpuTimer_.lastMs(); }
    // Whether the scale follows the frames' cost: the automatic setting, except on a
    // software rasteriser (GpuTimer::software), where the stretch of a smaller
    // picture onto the screen costs what its fewer pixels save (docs/rendering.md), so the
    // player's own scale is kept and nothing waits to time the frames.
    bool automaticScale() const { return automatic_ && !gpuTimer_.software(); }
    // The scale the next frame is drawn at.
    float scale() const;
    // Where the scale is carried out by the caller instead (a page shrinks its canvas, and
    // the browser stretches it for nothing): the world is then drawn at the full size of the
    // framebuffer it is given, and stats().scale still tells the scale chosen.
    void scaleElsewhere(bool elsewhere) { scaleElsewhere_ = elsewhere; }

    // Draws into the bound framebuffer of `width` x `height` pixels. Sets the camera's
    // aspect from the window. With no main camera only the sky's colour is drawn.
    void draw(Engine& engine, int width, int height);
    // The same, with the effects' items: `extra.world` after the scene (solid, then blended
    // in order), then `extra.view` in the camera's eye space over a cleared depth buffer.
    void draw(Engine& engine, int width, int height, const DrawList& extra);
    // A frame whose screen hides the world whole (the menus' opaque backdrop): only clears
    // the bound framebuffer of `width` x `height` pixels. Nothing of the world is drawn, so
    // a menu costs the GPU nothing for it, and the first menu a page shows waits for no
    // world programs to be made ready by the browser.
    void drawNothing(int width, int height);

    // What the last frame drew.
    const Stats& stats() const { return stats_; }

    // The colour an object of this tag and name is drawn in when it has no MeshRenderer.
    static Color colorFor(const std::string& tag, const std::string& name);
    // The world-to-eye matrix of a camera at `position` turned by `rotation`. The world
    // runs x right, y up, z forward; GL's eye space looks down -z, so z is mirrored.
    static glm::mat4 viewMatrix(const Vec3& position, const Quat& rotation);
    // How far the scenery is drawn in fog of this density: beyond, the fog hides it
    // entirely (infinite without fog).
    static float fogReach(float fogDensity);
    // Near plane of the eye-space items (the first-person weapon).
    static constexpr float kViewNear = 0.05f;

private:
    struct Unit {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    struct Air; // the Environment's sky and fog as the shaders take them

    void uploadStatic();
    void drawWorld(Engine& engine, int width, int height, float aspect, const DrawList& extra);
    void drawScenery(const glm::mat4& viewProj, const glm::vec3& eye, float fogDensity);
    void useWorld(const Lighting& light, const Air& air, const glm::mat4& viewProj, const glm::vec3& eye);
    void useScenery(const Air& air, const glm::mat4& viewProj, const glm::vec3& eye, float fogDensity);
    // One upload of the list's instances, then a call per run of one shape: the opaque ones,
    // then the blended ones in order without depth writes. Instanced, or on SwiftShader
    // written out (InstanceExpansion) into plain draws.
    void drawInstances(const InstanceLists& list, bool opaque, bool blended);
    void drawSky(const Lighting& light, const Air& air, const glm::mat4& viewProj, const glm::vec3& eye,
                 float farPlane);
    void drawLines(const std::vector<LineVertex>& lines);
    void bindInstanceAttributes(std::size_t firstInstance);

    std::string error_;
    std::unique_ptr<GlProgram> world_;
    std::unique_ptr<GlProgram> scenery_;
    std::unique_ptr<GlProgram> sky_;
    std::array<Unit, kUnitShapeCount> units_{};
    unsigned instanceVbo_ = 0;
    unsigned staticVao_ = 0, staticVbo_ = 0, staticIbo_ = 0;
    int staticIndices_ = 0;
    unsigned skyVao_ = 0, skyVbo_ = 0;
    int skyCount_ = 0;
    unsigned lineVao_ = 0, lineVbo_ = 0;
    std::vector<Instance> upload_;
    std::vector<InstanceExpansion::Run> runs_;
    // Set on SwiftShader (InstanceExpansion::wanted): instances drawn written out.
    std::unique_ptr<InstanceExpansion> expansion_;
    unsigned expandedVao_ = 0, expandedVbo_ = 0, expandedIbo_ = 0;
    std::vector<ExpandedVertex> expandedVertices_;
    std::vector<std::uint32_t> expandedIndices_;
    std::vector<std::size_t> expandedBounds_;

    WorldFrame frame_;
    InstanceLists view_;
    InstanceLists sun_;
    std::vector<DrawItem> rain_; // this frame's streaks (RainField), kept for its storage
    StaticBatch batch_;
    SceneTarget target_;
    AutoScale auto_;
    GpuTimer gpuTimer_;
    float fixedScale_ = 1.0f;
    bool automatic_ = false;
    bool scaleElsewhere_ = false;
    std::uint64_t uploadedBuild_ = 0;
    Stats stats_;
};

} // namespace zt
