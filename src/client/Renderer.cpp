#include "client/Renderer.h"

#include <cmath>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/app/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/physics/ColliderGeometry.h"

namespace zt {
namespace {

// The body of each shader; the #version line is added per GL flavour so a GLES 3.0 build
// only changes that line.
const char* kVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec3 vNormal;
void main() {
    vNormal = mat3(uModel) * aNormal;
    gl_Position = uViewProj * uModel * vec4(aPosition, 1.0);
}
)";

const char* kFragmentBody = R"(
precision mediump float;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uLightDir;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float sun = max(dot(n, -uLightDir), 0.0);
    fragColor = vec4(uColor.rgb * (0.35 + 0.65 * sun), uColor.a);
}
)";

#if defined(ZEDTOWN_GLES)
const char* kVersion = "#version 300 es\n";
#else
const char* kVersion = "#version 330 core\n";
#endif

unsigned compile(GLenum type, const char* body, std::string& error) {
    const unsigned s = glCreateShader(type);
    const char* parts[] = {kVersion, body};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader did not compile: ") + log;
    }
    return s;
}

void push(std::vector<float>& v, const glm::vec3& p, const glm::vec3& n) {
    v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

std::vector<float> cubeData() {
    std::vector<float> v;
    const glm::vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        const glm::vec3 a = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 b = glm::cross(n, a);
        const glm::vec3 c = n * 0.5f;
        const glm::vec3 q[4] = {c - a * 0.5f - b * 0.5f, c + a * 0.5f - b * 0.5f, c + a * 0.5f + b * 0.5f,
                                c - a * 0.5f + b * 0.5f};
        for (int i : {0, 1, 2, 0, 2, 3}) push(v, q[i], n);
    }
    return v;
}

// A unit ball of radius 1.
std::vector<float> sphereData() {
    std::vector<float> v;
    constexpr int kRings = 12, kSegments = 18;
    const float pi = 3.14159265f;
    auto at = [&](int r, int s) {
        const float th = pi * static_cast<float>(r) / kRings, ph = 2 * pi * static_cast<float>(s) / kSegments;
        return glm::vec3(std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph));
    };
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            const glm::vec3 q[4] = {at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s + 1)};
            for (int i : {0, 1, 2, 0, 2, 3}) push(v, q[i], q[i]);
        }
    return v;
}

// An open tube of radius 1 from y = -1 to y = 1.
std::vector<float> cylinderData() {
    std::vector<float> v;
    constexpr int kSegments = 18;
    const float pi = 3.14159265f;
    for (int s = 0; s < kSegments; ++s) {
        const float a0 = 2 * pi * static_cast<float>(s) / kSegments, a1 = 2 * pi * static_cast<float>(s + 1) / kSegments;
        const glm::vec3 n0(std::cos(a0), 0, std::sin(a0)), n1(std::cos(a1), 0, std::sin(a1));
        const glm::vec3 q[4] = {n0 + glm::vec3(0, -1, 0), n1 + glm::vec3(0, -1, 0), n1 + glm::vec3(0, 1, 0),
                                n0 + glm::vec3(0, 1, 0)};
        const glm::vec3 n[4] = {n0, n1, n1, n0};
        for (int i : {0, 1, 2, 0, 2, 3}) push(v, q[i], n[i]);
    }
    return v;
}

bool nameHas(const std::string& name, const char* part) {
    std::string lower;
    for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return lower.find(part) != std::string::npos;
}

} // namespace

Renderer::Renderer() {
    const unsigned vs = compile(GL_VERTEX_SHADER, kVertexBody, error_);
    const unsigned fs = compile(GL_FRAGMENT_SHADER, kFragmentBody, error_);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked && error_.empty()) error_ = "shader program did not link";
    uModel_ = glGetUniformLocation(program_, "uModel");
    uViewProj_ = glGetUniformLocation(program_, "uViewProj");
    uColor_ = glGetUniformLocation(program_, "uColor");
    uLightDir_ = glGetUniformLocation(program_, "uLightDir");
    cube_ = upload(cubeData());
    sphere_ = upload(sphereData());
    cylinder_ = upload(cylinderData());
}

Renderer::~Renderer() {
    for (Mesh* m : {&cube_, &sphere_, &cylinder_}) {
        glDeleteBuffers(1, &m->vbo);
        glDeleteVertexArrays(1, &m->vao);
    }
    glDeleteProgram(program_);
}

Renderer::Mesh Renderer::upload(const std::vector<float>& data) {
    Mesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(1);
    glBindVertexArray(0);
    m.count = static_cast<int>(data.size() / 6);
    return m;
}

void Renderer::drawMesh(const Mesh& mesh, const glm::mat4& model, const Color& color) {
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(model));
    glUniform4f(uColor_, color.r, color.g, color.b, color.a);
    glBindVertexArray(mesh.vao);
    glDrawArrays(GL_TRIANGLES, 0, mesh.count);
}

Color Renderer::colorFor(const std::string& tag, const std::string& name) {
    if (tag == "Zombie") return kZombie;
    if (tag == "Human") return {0.35f, 0.50f, 0.90f, 1.0f};
    if (tag == "Furgao") return {0.95f, 0.95f, 0.95f, 1.0f};
    if (tag == "Fixo") return {0.55f, 0.55f, 0.57f, 1.0f};
    if (tag == "barril") return {0.85f, 0.15f, 0.10f, 1.0f};
    if (tag == "taxi_amarelo") return {0.95f, 0.80f, 0.10f, 1.0f};
    if (tag == "Ground" || nameHas(name, "ground") || nameHas(name, "chao") || nameHas(name, "terrain") ||
        nameHas(name, "rua") || nameHas(name, "street") || nameHas(name, "floor")) {
        return {0.22f, 0.22f, 0.20f, 1.0f};
    }
    return {0.72f, 0.66f, 0.55f, 1.0f};
}

glm::mat4 Renderer::viewMatrix(const Vec3& position, const Quat& rotation) {
    const glm::mat4 toCamera = glm::mat4_cast(glm::inverse(rotation)) * glm::translate(glm::mat4(1.0f), -position);
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * toCamera;
}

void Renderer::draw(Engine& engine, int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(kSky.r, kSky.g, kSky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Camera* camera = Camera::main(engine);
    if (!camera || !ok() || width <= 0 || height <= 0) return;
    camera->aspect = static_cast<float>(width) / static_cast<float>(height);

    const Transform& eye = camera->gameObject().transform();
    const glm::mat4 proj = glm::perspective(glm::radians(camera->projectionFieldOfView()), camera->projectionAspect(),
                                            camera->nearClipPlane > 0.0f ? camera->nearClipPlane : 0.3f,
                                            camera->farClipPlane > camera->nearClipPlane ? camera->farClipPlane : 1000.0f);
    const glm::mat4 viewProj = proj * viewMatrix(eye.position(), eye.rotation());

    glEnable(GL_DEPTH_TEST);
    // The mirrored view turns every triangle's winding, and the meshes are closed anyway.
    glDisable(GL_CULL_FACE);
    glUseProgram(program_);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    const glm::vec3 sun = glm::normalize(glm::vec3(-0.4f, -1.0f, 0.3f));
    glUniform3f(uLightDir_, sun.x, sun.y, sun.z);

    for (GameObject* go : engine.objects()) {
        if (!go || !go->activeInHierarchy()) continue;
        for (Collider* collider : go->GetComponents<Collider>()) {
            if (!collider->enabled || collider->isTrigger) continue;
            const Transform& t = go->transform();
            ColliderGeometry geometry;
            geometry.capture(*collider, t.lossyScale());
            const glm::mat4 frame = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
            const Color color = colorFor(go->tag(), go->name());
            for (const ShapePiece& p : geometry.pieces()) {
                const glm::mat4 placed = frame * glm::translate(glm::mat4(1.0f), p.position) * glm::mat4_cast(p.rotation);
                switch (p.kind) {
                case ShapePiece::Kind::Box:
                    drawMesh(cube_, glm::scale(placed, p.halfExtents * 2.0f), color);
                    break;
                case ShapePiece::Kind::Sphere:
                    drawMesh(sphere_, glm::scale(placed, glm::vec3(p.radius)), color);
                    break;
                case ShapePiece::Kind::Capsule:
                    drawMesh(cylinder_, glm::scale(placed, glm::vec3(p.radius, p.halfHeight, p.radius)), color);
                    for (float end : {-1.0f, 1.0f}) {
                        const glm::mat4 cap = glm::translate(placed, glm::vec3(0.0f, end * p.halfHeight, 0.0f));
                        drawMesh(sphere_, glm::scale(cap, glm::vec3(p.radius)), color);
                    }
                    break;
                }
            }
        }
    }
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
}

} // namespace zt
