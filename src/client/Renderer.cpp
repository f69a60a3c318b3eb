#include "client/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <utility>

#include "client/web/GlApi.h"
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "client/render/Frustum.h"
#include "client/render/GlProgram.h"
#include "client/render/RainField.h"
#include "client/render/ShaderSource.h"
#include "platform/app/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/render/Environment.h"

namespace zt {

struct Renderer::Air {
    glm::vec3 sky{0.0f}, horizon{0.0f}, fogColor{0.0f};
    float fogDensity = 0.0f;
};

namespace {

glm::vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

// Quads and planes are seen from both sides (decals, particles, shadows); the closed
// shapes only from outside.
bool culled(UnitShape s) { return s != UnitShape::Quad && s != UnitShape::Plane; }

const void* byteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Directions over the upper half of the view, as triangles: the sky is coloured per vertex,
// so its rings are closer together near the horizon, where the colour changes fastest. None
// below the horizon: the sky there is the fog's colour, which the clear has left already, and
// a ring under the town would only cost depth tests over most of a downward view.
std::vector<glm::vec3> skyDome() {
    constexpr int kSegments = 24;
    const float elevations[] = {0.0f, 2.0f, 5.0f, 10.0f, 18.0f, 30.0f, 45.0f, 62.0f, 90.0f};
    auto at = [](float elevation, int s) {
        const float e = glm::radians(elevation), a = 6.2831853f * static_cast<float>(s) / kSegments;
        return glm::vec3(std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a));
    };
    std::vector<glm::vec3> v;
    for (std::size_t r = 0; r + 1 < std::size(elevations); ++r) {
        for (int s = 0; s < kSegments; ++s) {
            const glm::vec3 a = at(elevations[r], s), b = at(elevations[r], s + 1), c = at(elevations[r + 1], s + 1),
                            d = at(elevations[r + 1], s);
            v.insert(v.end(), {a, b, c, a, c, d});
        }
    }
    return v;
}

} // namespace

Renderer::Renderer() {
    world_ = std::make_unique<GlProgram>(ShaderSource::worldVertex(), ShaderSource::worldFragment());
    scenery_ = std::make_unique<GlProgram>(ShaderSource::sceneryVertex(), ShaderSource::worldFragment());
    sky_ = std::make_unique<GlProgram>(ShaderSource::skyVertex(), ShaderSource::skyFragment());
    for (const GlProgram* p : {world_.get(), scenery_.get(), sky_.get()}) {
        if (error_.empty()) error_ = p->error();
    }

    glGenBuffers(1, &instanceVbo_);
    std::array<InstanceExpansion::Mesh, kUnitShapeCount> meshes;
    for (std::size_t i = 0; i < kUnitShapeCount; ++i) {
        Unit& u = units_[i];
        std::vector<MeshVertex>& mesh = meshes[i].vertices;
        std::vector<std::uint16_t>& indices = meshes[i].indices;
        ShapeMesh::indexed(static_cast<UnitShape>(i), mesh, indices);
        glGenVertexArrays(1, &u.vao);
        glGenBuffers(1, &u.vbo);
        glGenBuffers(1, &u.ibo);
        glBindVertexArray(u.vao);
        glBindBuffer(GL_ARRAY_BUFFER, u.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.size() * sizeof(MeshVertex)), mesh.data(),
                     GL_STATIC_DRAW);
        glVertexAttribPointer(kAttrPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              byteOffset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(kAttrPosition);
        glVertexAttribPointer(kAttrNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), byteOffset(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(kAttrNormal);
        for (unsigned a = kAttrModel0; a <= kAttrLit; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, u.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                     indices.data(), GL_STATIC_DRAW);
        u.indexCount = static_cast<int>(indices.size());
    }
    if (InstanceExpansion::wanted()) {
        expansion_ = std::make_unique<InstanceExpansion>(std::move(meshes));
        glGenVertexArrays(1, &expandedVao_);
        glGenBuffers(1, &expandedVbo_);
        glGenBuffers(1, &expandedIbo_);
        glBindVertexArray(expandedVao_);
        glBindBuffer(GL_ARRAY_BUFFER, expandedVbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, expandedIbo_);
        const auto at = [](std::size_t offset) { return byteOffset(offset); };
        constexpr auto stride = static_cast<GLsizei>(sizeof(ExpandedVertex));
        constexpr std::size_t inst = offsetof(ExpandedVertex, instance);
        glVertexAttribPointer(kAttrPosition, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(ExpandedVertex, position)));
        glVertexAttribPointer(kAttrNormal, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(ExpandedVertex, normal)));
        for (unsigned c = 0; c < 4; ++c) {
            glVertexAttribPointer(kAttrModel0 + c, 4, GL_FLOAT, GL_FALSE, stride,
                                  at(inst + offsetof(Instance, model) + c * sizeof(glm::vec4)));
        }
        glVertexAttribPointer(kAttrColor, 4, GL_FLOAT, GL_FALSE, stride, at(inst + offsetof(Instance, color)));
        glVertexAttribPointer(kAttrLit, 1, GL_FLOAT, GL_FALSE, stride, at(inst + offsetof(Instance, lit)));
        for (unsigned a = kAttrPosition; a <= kAttrLit; ++a) glEnableVertexAttribArray(a);
    }

    glGenVertexArrays(1, &staticVao_);
    glGenBuffers(1, &staticVbo_);
    glGenBuffers(1, &staticIbo_);
    glBindVertexArray(staticVao_);
    glBindBuffer(GL_ARRAY_BUFFER, staticVbo_);
    glVertexAttribPointer(kAttrPosition, 3, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), byteOffset(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(kAttrPosition);
    glVertexAttribPointer(kAttrColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BatchVertex), byteOffset(offsetof(BatchVertex, color)));
    glEnableVertexAttribArray(kAttrColor);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, staticIbo_);

    glGenVertexArrays(1, &lineVao_);
    glGenBuffers(1, &lineVbo_);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glVertexAttribPointer(kAttrPosition, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), byteOffset(offsetof(LineVertex, position)));
    glEnableVertexAttribArray(kAttrPosition);
    glVertexAttribPointer(kAttrColor, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex), byteOffset(offsetof(LineVertex, color)));
    glEnableVertexAttribArray(kAttrColor);

    const std::vector<glm::vec3> dome = skyDome();
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &skyVbo_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dome.size() * sizeof(glm::vec3)), dome.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    glEnableVertexAttribArray(0);
    skyCount_ = static_cast<int>(dome.size());
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

Renderer::~Renderer() {
    for (Unit& u : units_) {
        glDeleteBuffers(1, &u.vbo);
        glDeleteBuffers(1, &u.ibo);
        glDeleteVertexArrays(1, &u.vao);
    }
    for (unsigned* vbo : {&instanceVbo_, &staticVbo_, &staticIbo_, &skyVbo_, &lineVbo_, &expandedVbo_, &expandedIbo_}) {
        if (*vbo) glDeleteBuffers(1, vbo);
    }
    for (unsigned* vao : {&staticVao_, &skyVao_, &lineVao_, &expandedVao_}) {
        if (*vao) glDeleteVertexArrays(1, vao);
    }
}

Color Renderer::colorFor(const std::string& tag, const std::string& name) { return WorldFrame::colliderColor(tag, name); }

glm::mat4 Renderer::viewMatrix(const Vec3& position, const Quat& rotation) {
    const glm::mat4 toCamera = glm::mat4_cast(glm::inverse(rotation)) * glm::translate(glm::mat4(1.0f), -position);
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * toCamera;
}

void Renderer::uploadStatic() {
    glBindVertexArray(staticVao_);
    glBindBuffer(GL_ARRAY_BUFFER, staticVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.vertices().size() * sizeof(BatchVertex)),
                 batch_.vertices().data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.indices().size() * sizeof(std::uint32_t)),
                 batch_.indices().data(), GL_STATIC_DRAW);
    staticIndices_ = static_cast<int>(batch_.indices().size());
    uploadedBuild_ = batch_.builds();
}

void Renderer::useWorld(const Lighting& light, const Air& air, const glm::mat4& viewProj, const glm::vec3& eye) {
    const GlProgram& p = *world_;
    p.use();
    glUniformMatrix4fv(p.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(p.uniform("uEye"), 1, glm::value_ptr(eye));
    glUniform3fv(p.uniform("uToSun"), 1, glm::value_ptr(light.toSun));
    glUniform3fv(p.uniform("uSunColor"), 1, glm::value_ptr(light.sunColor));
    glUniform3fv(p.uniform("uAmbientSky"), 1, glm::value_ptr(light.ambientSky));
    glUniform3fv(p.uniform("uAmbientGround"), 1, glm::value_ptr(light.ambientGround));
    glUniform1f(p.uniform("uGroundShade"), light.groundShade);
    glUniform3fv(p.uniform("uFogColor"), 1, glm::value_ptr(air.fogColor));
    glUniform1f(p.uniform("uFogDensity"), air.fogDensity);
}

void Renderer::useScenery(const Air& air, const glm::mat4& viewProj, const glm::vec3& eye, float fogDensity) {
    const GlProgram& p = *scenery_;
    p.use();
    glUniformMatrix4fv(p.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(p.uniform("uEye"), 1, glm::value_ptr(eye));
    glUniform3fv(p.uniform("uFogColor"), 1, glm::value_ptr(air.fogColor));
    glUniform1f(p.uniform("uFogDensity"), fogDensity);
}

void Renderer::bindInstanceAttributes(std::size_t first) {
    const std::size_t base = first * sizeof(Instance);
    for (unsigned c = 0; c < 4; ++c) {
        glVertexAttribPointer(kAttrModel0 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              byteOffset(base + offsetof(Instance, model) + c * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(kAttrColor, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), byteOffset(base + offsetof(Instance, color)));
    glVertexAttribPointer(kAttrLit, 1, GL_FLOAT, GL_FALSE, sizeof(Instance), byteOffset(base + offsetof(Instance, lit)));
}

void Renderer::drawInstances(const InstanceLists& list, bool opaque, bool blended) {
    upload_.clear();
    runs_.clear();
    if (opaque) {
        for (std::size_t s = 0; s < kUnitShapeCount; ++s) {
            if (list.opaque[s].empty()) continue;
            runs_.push_back({static_cast<UnitShape>(s), upload_.size(), list.opaque[s].size()});
            upload_.insert(upload_.end(), list.opaque[s].begin(), list.opaque[s].end());
        }
    }
    const std::size_t opaqueRuns = runs_.size();
    if (blended) {
        // Consecutive items of one shape go in one call; the order between them holds.
        for (const ShapedInstance& b : list.blended) {
            if (runs_.size() > opaqueRuns && runs_.back().shape == b.shape) ++runs_.back().count;
            else runs_.push_back({b.shape, upload_.size(), 1});
            upload_.push_back(b.instance);
        }
    }
    if (upload_.empty()) return;
    stats_.instances += upload_.size();

    if (expansion_) {
        expansion_->build(runs_, upload_, expandedVertices_, expandedIndices_, expandedBounds_);
        glBindVertexArray(expandedVao_);
        glBindBuffer(GL_ARRAY_BUFFER, expandedVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(expandedVertices_.size() * sizeof(ExpandedVertex)),
                     expandedVertices_.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(expandedIndices_.size() * sizeof(std::uint32_t)),
                     expandedIndices_.data(), GL_STREAM_DRAW);
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(Instance)), upload_.data(),
                     GL_STREAM_DRAW);
    }

    for (std::size_t r = 0; r < runs_.size(); ++r) {
        const InstanceExpansion::Run& run = runs_[r];
        if (r == opaqueRuns) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        if (culled(run.shape)) glEnable(GL_CULL_FACE);
        else glDisable(GL_CULL_FACE);
        if (expansion_) {
            const std::size_t from = expandedBounds_[r], to = expandedBounds_[r + 1];
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(to - from), GL_UNSIGNED_INT,
                           byteOffset(from * sizeof(std::uint32_t)));
        } else {
            const Unit& u = units_[static_cast<std::size_t>(run.shape)];
            glBindVertexArray(u.vao);
            bindInstanceAttributes(run.first);
            glDrawElementsInstanced(GL_TRIANGLES, u.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                    static_cast<GLsizei>(run.count));
        }
        ++stats_.drawCalls;
    }
    if (runs_.size() > opaqueRuns) {
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
}

void Renderer::drawSky(const Lighting& light, const Air& air, const glm::mat4& viewProj, const glm::vec3& eye,
                       float farPlane) {
    // Thick air dims the sun and hides the low sky.
    const float haze = std::clamp(air.fogDensity * 110.0f, 0.0f, 1.0f);
    const float radius = farPlane * 0.9f;

    // The sun (the moon by night): a ball far out toward the light, hidden by what stands in
    // front of it, unfogged; the dome then fills the rest of the sky around it.
    sun_.clear();
    const glm::mat4 disc = glm::scale(glm::translate(glm::mat4(1.0f), eye + light.toSun * radius * 0.95f),
                                      glm::vec3(radius * 0.028f));
    const glm::vec3 glow = glm::min(light.sunColor * 1.25f + glm::vec3(0.1f), glm::vec3(1.0f));
    sun_.add(UnitShape::Sphere, disc, glm::vec4(glm::mix(glow, air.fogColor, haze), 1.0f), false);
    glUniform1f(world_->uniform("uFogDensity"), 0.0f);
    drawInstances(sun_, true, false);
    glUniform1f(world_->uniform("uFogDensity"), air.fogDensity);

    const GlProgram& p = *sky_;
    p.use();
    glUniformMatrix4fv(p.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(p.uniform("uEye"), 1, glm::value_ptr(eye));
    glUniform1f(p.uniform("uRadius"), radius);
    glUniform3fv(p.uniform("uSky"), 1, glm::value_ptr(air.sky));
    glUniform3fv(p.uniform("uHorizon"), 1, glm::value_ptr(air.horizon));
    glUniform3fv(p.uniform("uToSun"), 1, glm::value_ptr(light.toSun));
    glUniform3fv(p.uniform("uSunColor"), 1, glm::value_ptr(light.sunColor * (1.0f - haze)));
    glUniform3fv(p.uniform("uFogColor"), 1, glm::value_ptr(air.fogColor));
    glUniform1f(p.uniform("uHaze"), haze);
    // Only where nothing was drawn: the depth buffer there still holds its clear value.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, skyCount_);
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void Renderer::drawLines(const std::vector<LineVertex>& lines) {
    if (lines.empty()) return;
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lines.size() * sizeof(LineVertex)), lines.data(),
                 GL_STREAM_DRAW);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size()));
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
    stats_.lineVertices = lines.size();
}

void Renderer::draw(Engine& engine, int width, int height) { draw(engine, width, height, DrawList{}); }

void Renderer::setScale(float scale, bool automatic) {
    fixedScale_ = std::isfinite(scale) ? std::clamp(scale, AutoScale::kMin, AutoScale::kMax) : AutoScale::kMax;
    automatic_ = automatic;
    auto_.setCeiling(fixedScale_);
}

void Renderer::beginFrame() {
    if (automaticScale()) gpuTimer_.begin();
}

void Renderer::frameTook(double milliseconds) {
    if (!automaticScale()) return;
    gpuTimer_.end();
    auto_.add(std::max(milliseconds, gpuTimer_.lastMs().value_or(0.0)));
}

float Renderer::scale() const { return automaticScale() ? auto_.scale() : fixedScale_; }

void Renderer::draw(Engine& engine, int width, int height, const DrawList& extra) {
    stats_ = Stats{};
    if (width <= 0 || height <= 0) return;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float chosen = scale();
    const float s = scaleElsewhere_ ? 1.0f : chosen;
    if (scaleElsewhere_) stats_.scale = chosen;
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * s)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * s)));
    GLint screen = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screen);
    if ((w < width || h < height) && target_.bind(w, h)) {
        stats_.scale = s;
        drawWorld(engine, w, h, aspect, extra);
        target_.present(static_cast<unsigned>(screen), width, height);
    } else {
        drawWorld(engine, width, height, aspect, extra);
    }
    glViewport(0, 0, width, height);
}

void Renderer::drawNothing(int width, int height) {
    stats_ = Stats{};
    stats_.scale = scaleElsewhere_ ? scale() : 1.0f;
    stats_.staticVertices = batch_.vertices().size();
    stats_.staticBuilds = batch_.builds();
    if (width <= 0 || height <= 0) return;
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

float Renderer::fogReach(float fogDensity) {
    // Fog of 1 - exp(-(density d)^2) is within one step of 8-bit colour of the fog's own
    // colour (what the clear and the sky at the horizon show) from here on.
    constexpr float kHidden = 2.354f; // sqrt(ln 255)
    if (!(fogDensity > 0.0f) || !std::isfinite(fogDensity)) return std::numeric_limits<float>::infinity();
    return kHidden / fogDensity;
}

void Renderer::drawScenery(const glm::mat4& viewProj, const glm::vec3& eye, float fogDensity) {
    SceneryChunks& chunks = batch_.chunks();
    stats_.sceneryChunks = chunks.chunks().size();
    stats_.sceneryTriangles = batch_.indices().size() / 3;
    for (const SceneryChunks::Run& run : chunks.visible(Frustum::of(viewProj), eye, fogReach(fogDensity))) {
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count), GL_UNSIGNED_INT,
                       byteOffset(std::size_t{run.first} * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
        stats_.sceneryTrianglesDrawn += run.count / 3;
    }
    stats_.sceneryChunksDrawn = chunks.keptChunks();
}

void Renderer::drawWorld(Engine& engine, int width, int height, float aspect, const DrawList& extra) {
    glViewport(0, 0, width, height);

    WorldFrame::Settings settings;
    settings.devView = devView;
    frame_.collect(engine, settings);
    const Environment fallback;
    const Environment& env = frame_.environment() ? *frame_.environment() : fallback;
    const Lighting light = Lighting::of(env);
    Air air;
    air.sky = rgb(env.skyColor);
    air.horizon = rgb(env.horizonColor);
    air.fogColor = rgb(env.fogColor);
    air.fogDensity = env.fogDensity;

    // The clear colour is what shows past the far plane: the fog's.
    glClearColor(air.fogColor.r, air.fogColor.g, air.fogColor.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Camera* camera = Camera::main(engine);
    if (!camera || !ok()) return;
    camera->aspect = aspect;

    const Transform& eye = camera->gameObject().transform();
    const float fov = glm::radians(camera->projectionFieldOfView());
    const float nearPlane = camera->nearClipPlane > 0.0f ? camera->nearClipPlane : 0.3f;
    const float farPlane = camera->farClipPlane > nearPlane ? camera->farClipPlane : 1000.0f;
    const glm::mat4 proj = glm::perspective(fov, camera->projectionAspect(), nearPlane, farPlane);
    const glm::vec3 eyePosition = eye.position();
    const glm::mat4 viewProj = proj * viewMatrix(eyePosition, eye.rotation());

    if (batch_.update(frame_.statics(), frame_.lampsLit(), light) || uploadedBuild_ != batch_.builds()) uploadStatic();
    frame_.instances().add(extra.world);
    RainField::build(env.rain, engine.time().time(), eyePosition, rain_);
    frame_.instances().add(rain_);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // The mirrored view turns the winding: faces wound counter-clockwise from outside
    // reach the screen clockwise.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    if (staticIndices_ > 0) {
        useScenery(air, viewProj, eyePosition, air.fogDensity);
        glEnable(GL_CULL_FACE);
        glBindVertexArray(staticVao_);
        drawScenery(viewProj, eyePosition, air.fogDensity);
    }
    useWorld(light, air, viewProj, eyePosition);
    drawInstances(frame_.instances(), true, false);
    drawSky(light, air, viewProj, eyePosition, farPlane);
    useWorld(light, air, viewProj, eyePosition);
    drawInstances(frame_.instances(), false, true);
    if (devView && !frame_.lines().empty()) {
        useScenery(air, viewProj, eyePosition, 0.0f);
        drawLines(frame_.lines());
    }

    if (!extra.view.empty()) {
        // Eye space: x right, y up, z forward, mirrored into GL's -z like the world view.
        // On an upright screen the held weapon is framed as on a square one, taller: by the
        // screen's width, so it stays in view at the bottom right instead of off the side.
        const float aspectEye = camera->projectionAspect();
        const float widen = std::max(1.0f, 1.0f / aspectEye);
        const float fovEye = 2.0f * std::atan(std::tan(fov * 0.5f) * widen);
        const glm::mat4 viewProjEye = glm::perspective(fovEye, aspectEye, kViewNear, farPlane) *
                                      glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
        Lighting eyeLight = light;
        eyeLight.toSun = glm::inverse(eye.rotation()) * light.toSun;
        eyeLight.groundShade = 0.0f;
        Air eyeAir = air;
        eyeAir.fogDensity = 0.0f;
        glClear(GL_DEPTH_BUFFER_BIT);
        useWorld(eyeLight, eyeAir, viewProjEye, glm::vec3(0.0f));
        view_.clear();
        view_.add(extra.view);
        drawInstances(view_, true, true);
    }

    stats_.staticVertices = batch_.vertices().size();
    stats_.staticBuilds = batch_.builds();
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
}

} // namespace zt
