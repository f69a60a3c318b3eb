/*
 * Gathers what a frame has to draw from the engine's objects into lists, without calling GL.
 * collect() first notes which trees have a MeshRenderer and finds the environment, then sorts each
 * active object's meshes into static ones and pending ones. Posing waits until the pending shapes
 * have given their pivots, after which emit() places them as instances. Trees without any
 * MeshRenderer get their solid colliders drawn in place of a model. The pointers kept here refer
 * to engine objects and are renewed by the next collect().
 */
#include "client/render/WorldFrame.h"

#include <cctype>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "client/render/MeshBuilder.h"
#include "client/render/ModelMatrix.h"
#include "client/render/PoseTable.h"
#include "platform/app/DebugLines.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/media/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/render/Environment.h"
#include "platform/render/MeshRenderer.h"

namespace zt {
namespace {

const glm::vec4 kSolidLine(0.2f, 1.0f, 0.3f, 1.0f);
const glm::vec4 kTriggerLine(1.0f, 0.85f, 0.2f, 1.0f);

// Only `name` is lowered, so `part` must be given in lower case. The cast to unsigned char is
// needed because std::tolower is undefined for negative values.
bool nameHas(const std::string& name, const char* part) {
    std::string lower;
    for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return lower.find(part) != std::string::npos;
}

// An object without a parent is its own root.
const GameObject& rootOf(const GameObject& o) {
    const Transform* t = &o.transform();
    while (t->parent()) t = t->parent();
    return t->gameObject();
}

glm::vec4 rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

} // namespace

// Tags are compared exactly and, apart from the ground, before names. Names match on any part in
// any case, so an untagged "Street_01" gets the ground colour, while a "Fixo" object called
// "floor" keeps the grey of its tag.
Color WorldFrame::colliderColor(const std::string& tag, const std::string& name) {
    if (tag == "Zombie") return {0.30f, 0.75f, 0.20f, 1.0f};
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

float WorldFrame::stagger(const GameObject& object) {
    // A hash of the creation order, spread over 0..1.
    std::uint64_t h = object.creationOrder() * 0x9E3779B97F4A7C15ull;
    // Folds the high bits into the low ones before the remainder is taken. The result runs from 0
    // to 0.999 and stays the same for an object from frame to frame.
    h ^= h >> 29;
    return static_cast<float>(h % 1000u) / 1000.0f;
}

// Without a pose name the model gets a default ModelPose. The phase is shifted only in a looping
// state, so a state that plays once still starts at its beginning.
ModelPose WorldFrame::poseOf(const Animator& animator) {
    const std::string& pose = animator.pose();
    if (pose.empty()) return ModelPose{};
    float phase = animator.posePhase();
    float seconds = animator.stateTime();
    const float offset = stagger(animator.gameObject());
    bool loops = false;
    if (const AnimatorController* c = animator.controllerData()) {
        const int s = c->findState(animator.currentState());
        // findState() may give a negative index, which must not reach states(); such a state
        // counts as not looping.
        loops = s >= 0 && c->states()[static_cast<std::size_t>(s)].loop;
    }
    // Wraps the shifted phase back below 1: phase 0.8 with offset 0.45 gives 1.25 and so 0.25.
    if (loops) phase = std::fmod(phase + offset, 1.0f);
    // The time is shifted in every state, by up to almost 7 seconds.
    seconds += offset * 7.0f;
    return PoseTable::evaluate(pose, phase, seconds);
}

// The order of the passes matters: lampsLit() reads environment_, the collider fallback reads
// modelled_, and emit() reads the matrices computed from poses_. The lists are cleared first, so
// nothing is carried over from the frame before.
void WorldFrame::collect(const Engine& engine, const Settings& settings) {
    statics_.clear();
    instances_.clear();
    lines_.clear();
    pending_.clear();
    poses_.clear();
    modelled_.clear();
    colliderShapes_ = 0;
    environment_ = nullptr;

    // Which trees have a model (any MeshRenderer, on or off, active or not, counts), and
    // the scene's light, before any shape is looked at.
    for (const MeshRenderer* mesh : engine.ComponentsOfType<MeshRenderer>()) modelled_[&rootOf(mesh->gameObject())] = true;
    environment_ = Environment::find(engine);

    for (const GameObject* o : engine.objects()) {
        if (o->isDestroyed() || !o->activeInHierarchy()) continue;
        collectMeshes(*o);
        // A tree whose MeshRenderers are all switched off still counts as modelled, so hiding a
        // model does not bring up its colliders as solids.
        const bool fallback = modelled_.find(&rootOf(*o)) == modelled_.end();
        if (fallback || settings.devView) collectColliders(*o, fallback, settings.devView);
    }

    // Every shape of a model has given its part's pivot: pose each model once, then place
    // its shapes.
    for (auto& [animator, posed] : poses_) {
        posed.parts = posed.rig.matrices(poseOf(*animator));
    }
    for (const Pending& p : pending_) emit(p);

    if (settings.devView) {
        if (const DebugLines* debug = engine.module<DebugLines>()) {
            for (const DebugLine& l : debug->lines()) {
                const glm::vec4 c = rgba(l.color);
                // Lines are stored as pairs of vertices, two entries for each segment.
                lines_.push_back({l.from, c});
                lines_.push_back({l.to, c});
            }
        }
    }
}

bool WorldFrame::lampsLit() const { return environment_ && environment_->lampsLit; }

// The world matrix and the animator are looked up when a shape first needs them and then shared by
// the object's other shapes. An object with only static meshes needs neither.
void WorldFrame::collectMeshes(const GameObject& o) {
    bool haveWorld = false;
    glm::mat4 world(1.0f);
    const Animator* animator = nullptr;
    bool animatorLooked = false;
    for (const auto& c : o.components()) {
        const auto* mesh = dynamic_cast<const MeshRenderer*>(c.get());
        if (!mesh || mesh->isDestroyed() || !mesh->enabled) continue;
        // Transparency is judged by the colour that will be shown, so a shape can appear or vanish
        // with the lamps. emit() makes the same choice again and must stay in step with this one.
        const Color& shown = lampsLit() && mesh->glows() ? mesh->glow : mesh->color;
        if (shown.a <= 0.0f) continue;
        // The merged scenery is opaque: see-through static shapes are drawn with the blended ones.
        if (mesh->isStatic && shown.a >= 1.0f) {
            statics_.push_back(mesh);
            continue;
        }
        if (!haveWorld) {
            world = ModelMatrix::of(o.transform());
            haveWorld = true;
        }
        Pending p{mesh, world, nullptr};
        // A shape without a part stays at its own transform, even below an animator.
        if (mesh->part != ModelPart::None) {
            if (!animatorLooked) {
                animator = o.GetComponentInParent<Animator>();
                animatorLooked = true;
            }
            p.animator = animator;
        }
        if (p.animator) {
            // The first shape of a model creates its entry and inverts its world matrix once; the
            // model's later shapes reuse both.
            auto [it, fresh] = poses_.try_emplace(p.animator);
            Posed& posed = it->second;
            if (fresh) {
                posed.world = ModelMatrix::of(p.animator->gameObject().transform());
                posed.inverseWorld = glm::inverse(posed.world);
            }
            const auto part = static_cast<std::size_t>(mesh->part);
            // The first shape seen for a part sets its pivot, and later shapes of that part follow
            // it. The pivot goes from the object's space through the world into the model's frame:
            // with the model at (10, 0, 0), the object at (10, 1, 0), no rotation or scale and a
            // pivot of (0, 0.5, 0), it becomes (0, 1.5, 0).
            if (!posed.pivotSet[part]) {
                posed.pivotSet[part] = true;
                posed.rig.setPivot(mesh->part, glm::vec3(posed.inverseWorld * world * glm::vec4(mesh->pivot, 1.0f)));
            }
        }
        pending_.push_back(p);
    }
}

// Must run after collect() has filled `parts`. The at() lookup finds its entry because
// collectMeshes() makes one for each pending shape with an animator.
void WorldFrame::emit(const Pending& p) {
    glm::mat4 world = p.world;
    if (p.animator) {
        const Posed& posed = poses_.at(p.animator);
        // Into the model's frame, posed there, and back out.
        world = posed.world * posed.parts[static_cast<std::size_t>(p.mesh->part)] * posed.inverseWorld * world;
    }
    const bool glowing = lampsLit() && p.mesh->glows();
    const glm::vec4 color = rgba(glowing ? p.mesh->glow : p.mesh->color);
    std::array<PlacedShape, 3> pieces;
    const int n = MeshBuilder::pieces(*p.mesh, pieces);
    for (int i = 0; i < n; ++i) {
        const PlacedShape& s = pieces[static_cast<std::size_t>(i)];
        // The last argument is the lit flag: a glowing shape keeps its colour unshaded.
        instances_.add(s.unit, world * s.local, color, !glowing);
    }
}

void WorldFrame::collectColliders(const GameObject& o, bool solidFallback, bool lines) {
    for (const auto& c : o.components()) {
        const auto* collider = dynamic_cast<const Collider*>(c.get());
        if (!collider || collider->isDestroyed() || !collider->enabled) continue;
        // Triggers are never drawn solid; they appear only as lines in the development view.
        const bool drawSolid = solidFallback && !collider->isTrigger;
        if (!drawSolid && !lines) continue;
        const Transform& t = o.transform();
        ColliderGeometry geometry;
        // The scale goes into the captured geometry, so the frame below holds position and
        // rotation only.
        geometry.capture(*collider, t.lossyScale());
        const glm::mat4 frame = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
        const glm::vec4 color = rgba(colliderColor(o.tag(), o.name()));
        const glm::vec4 line = collider->isTrigger ? kTriggerLine : kSolidLine;
        for (const ShapePiece& p : geometry.pieces()) {
            const glm::mat4 placed = frame * glm::translate(glm::mat4(1.0f), p.position) * glm::mat4_cast(p.rotation);
            switch (p.kind) {
            case ShapePiece::Kind::Box: {
                // The unit box has sides of 1, so it takes the full size: half extents of (1, 2,
                // 3) give a 2 x 4 x 6 box. The sphere has radius 1 and is scaled by the radius
                // itself.
                const glm::mat4 m = glm::scale(placed, p.halfExtents * 2.0f);
                if (drawSolid) instances_.add(UnitShape::Box, m, color, true);
                if (lines) addBoxLines(m, line);
                break;
            }
            case ShapePiece::Kind::Sphere: {
                const glm::mat4 m = glm::scale(placed, glm::vec3(p.radius));
                if (drawSolid) instances_.add(UnitShape::Sphere, m, color, true);
                if (lines) addCircleLines(m, line);
                break;
            }
            case ShapePiece::Kind::Capsule: {
                if (drawSolid) {
                    // The unit cylinder reaches from -1 to 1, so halfHeight is its y scale. The
                    // spheres at its ends add a radius each: halfHeight 0.5 and radius 0.3 make a
                    // capsule 1.6 tall.
                    instances_.add(UnitShape::Cylinder, glm::scale(placed, glm::vec3(p.radius, p.halfHeight, p.radius)),
                                   color, true);
                }
                for (float end : {-1.0f, 1.0f}) {
                    const glm::mat4 cap = glm::scale(glm::translate(placed, glm::vec3(0.0f, end * p.halfHeight, 0.0f)),
                                                     glm::vec3(p.radius));
                    if (drawSolid) instances_.add(UnitShape::Sphere, cap, color, true);
                    if (lines) addCircleLines(cap, line);
                }
                if (lines) {
                    for (float x : {-1.0f, 1.0f}) {
                        for (int axis = 0; axis < 2; ++axis) {
                            glm::vec3 side(0.0f);
                            // Gives four lines along the capsule, at plus and minus the radius on
                            // x and on z, running between the centre heights of the two caps.
                            side[axis == 0 ? 0 : 2] = x * p.radius;
                            lines_.push_back({glm::vec3(placed * glm::vec4(side + glm::vec3(0, -p.halfHeight, 0), 1)), line});
                            lines_.push_back({glm::vec3(placed * glm::vec4(side + glm::vec3(0, p.halfHeight, 0), 1)), line});
                        }
                    }
                }
                break;
            }
            }
            // Counts pieces, so a collider made of several adds more than one.
            if (drawSolid) ++colliderShapes_;
        }
    }
}

// Each bit of a corner's number picks its side on one axis, and an edge joins two corners that
// differ in one bit. Skipping bits already set draws each of the 12 edges once: corner 0 goes to
// 1, 2 and 4, corner 5 only to 7.
void WorldFrame::addBoxLines(const glm::mat4& m, const glm::vec4& color) {
    auto corner = [&](int i) {
        const glm::vec3 local((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        return glm::vec3(m * glm::vec4(local, 1.0f));
    };
    for (int i = 0; i < 8; ++i) {
        for (int bit : {1, 2, 4}) {
            if (i & bit) continue;
            lines_.push_back({corner(i), color});
            lines_.push_back({corner(i | bit), color});
        }
    }
}

// Draws three unit circles, one round each axis of `m`, which carries the radius and the place.
// Each has 16 segments, so a call adds 96 vertices.
void WorldFrame::addCircleLines(const glm::mat4& m, const glm::vec4& color) {
    constexpr int kSteps = 16;
    for (int axis = 0; axis < 3; ++axis) {
        for (int s = 0; s < kSteps; ++s) {
            const float a0 = 6.2831853f * static_cast<float>(s) / kSteps, a1 = 6.2831853f * static_cast<float>(s + 1) / kSteps;
            auto at = [&](float a) {
                glm::vec3 p(0.0f);
                p[(axis + 1) % 3] = std::cos(a);
                p[(axis + 2) % 3] = std::sin(a);
                return glm::vec3(m * glm::vec4(p, 1.0f));
            };
            lines_.push_back({at(a0), color});
            lines_.push_back({at(a1), color});
        }
    }
}

} // namespace zt
