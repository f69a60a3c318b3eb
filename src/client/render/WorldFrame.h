#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "client/render/InstanceLists.h"
#include "client/render/PoseRig.h"
#include "platform/ui/Color.h"

namespace zt {

class Animator;
class Engine;
class GameObject;
class Environment;
class MeshRenderer;

// What the world looks like this frame, gathered from the engine without touching GL:
// the static shapes for the merged scenery, every other MeshRenderer posed by its
// animator, the solid colliders of object trees that have no MeshRenderer at all, and in
// the development view every collider and debug line as lines.
class WorldFrame {
public:
    struct Settings {
        bool devView = false;
    };

    void collect(const Engine& engine, const Settings& settings);

    const std::vector<const MeshRenderer*>& statics() const { return statics_; }
    // The scene's first active, enabled Environment; null when it has none.
    const Environment* environment() const { return environment_; }
    bool lampsLit() const;
    InstanceLists& instances() { return instances_; }
    const InstanceLists& instances() const { return instances_; }
    const std::vector<LineVertex>& lines() const { return lines_; }
    // Solid colliders drawn because their tree has no MeshRenderer.
    std::size_t colliderShapes() const { return colliderShapes_; }
    std::size_t posedModels() const { return poses_.size(); }

    // The colour a collider-drawn object of this tag and name gets.
    static Color colliderColor(const std::string& tag, const std::string& name);
    // A number in 0..1 fixed for an object, so that a crowd does not move in step.
    static float stagger(const GameObject& object);
    // The pose an animator shows now, in its model's frame, per part: its state's pose at
    // its phase (staggered per object in looping states), read even while it is disabled,
    // so a stopped animator holds its pose.
    static ModelPose poseOf(const Animator& animator);

private:
    struct Posed {
        PoseRig rig;
        glm::mat4 world{1.0f};
        glm::mat4 inverseWorld{1.0f};
        std::array<glm::mat4, kModelPartCount> parts{};
        std::array<bool, kModelPartCount> pivotSet{};
    };
    struct Pending {
        const MeshRenderer* mesh = nullptr;
        glm::mat4 world{1.0f};
        const Animator* animator = nullptr;
    };

    void collectMeshes(const GameObject& o);
    void collectColliders(const GameObject& o, bool solidFallback, bool lines);
    void emit(const Pending& p);
    void addBoxLines(const glm::mat4& m, const glm::vec4& color);
    void addCircleLines(const glm::mat4& m, const glm::vec4& color);

    const Environment* environment_ = nullptr;
    std::vector<const MeshRenderer*> statics_;
    InstanceLists instances_;
    std::vector<LineVertex> lines_;
    std::vector<Pending> pending_;
    std::unordered_map<const Animator*, Posed> poses_;
    std::unordered_map<const GameObject*, bool> modelled_; // roots with a MeshRenderer in their tree
    std::size_t colliderShapes_ = 0;
};

} // namespace zt
