#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/core/Component.h"
#include "platform/core/FrameProfile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace zt {

// A runtime service that takes part in the frame (physics, audio, ad providers).
class EngineModule {
public:
    virtual ~EngineModule() = default;
    // Before the frame's Start calls: deliver reports queued since the last frame.
    virtual void beginFrame() {}
    // After every FixedUpdate of one fixed step: the physics step.
    virtual void fixedStep(float /*dt*/) {}
    // After the physics step: trigger and collision notifications.
    virtual void afterFixedStep() {}
    // After routines, before destroyed objects are freed.
    virtual void endFrame() {}
};

struct EngineSettings {
    // Fixed steps run per frame at most; the rest of a long frame is dropped so a slow
    // device does not spiral.
    int maxFixedStepsPerFrame = 8;
    // Where runtime problems are reported (bad scene loads, dropped data): one line each.
    std::function<void(const std::string&)> report;
    // The clock the frame profile reads; none: the steady clock.
    FrameProfile::Clock profileClock = nullptr;
};

// The live components of one class, in their objects' creation order (then in order on each
// object), active or not, enabled or not. A read-only walk: a component of that class
// added or removed during the walk stops it at the faulty step (copy the list first to
// change the world while walking it).
struct TypeMembers {
    using Key = std::pair<std::uint64_t, std::uint64_t>; // object's creation, component's joining
    std::map<Key, Component*> byOrder;
    std::uint64_t changes = 0; // counts joins and leaves, so a walk notices either
};

template <class T>
class ComponentsOf {
public:
    using Key = TypeMembers::Key;
    using Members = TypeMembers;
    class iterator {
    public:
        iterator(const Members& members, typename std::map<Key, Component*>::const_iterator at)
            : members_(&members), at_(at), changes_(members.changes) {}
        T* operator*() const { return static_cast<T*>(at_->second); }
        iterator& operator++() {
            ZT_ASSERT(members_->changes == changes_, "components of the walked class came or went during the walk");
            ++at_;
            return *this;
        }
        bool operator==(const iterator& other) const { return at_ == other.at_; }
        bool operator!=(const iterator& other) const { return at_ != other.at_; }

    private:
        const Members* members_;
        typename std::map<Key, Component*>::const_iterator at_;
        std::uint64_t changes_;
    };

    explicit ComponentsOf(const Members& members) : members_(&members) {}
    iterator begin() const { return iterator(*members_, members_->byOrder.begin()); }
    iterator end() const { return iterator(*members_, members_->byOrder.end()); }
    bool empty() const { return members_->byOrder.empty(); }
    std::size_t size() const { return members_->byOrder.size(); }

private:
    const Members* members_;
};

// Maps every copied object and component to its copy, so references inside a copied
// tree point into the copy.
using CopyMap = std::unordered_map<const Object*, Object*>;

// The running game: objects, time, scenes, routines and services. One engine runs at a
// time; a new engine invalidates every Ref of the previous one.
class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();
    std::uint32_t epoch() const { return epoch_; }

    // One frame, in this order:
    //   1. pending scene loads, then queued service reports;
    //   2. pending Start calls, in creation order;
    //   3. fixed steps at 50 Hz of scaled time: FixedUpdate, physics, contacts;
    //   4. every Update;
    //   5. routines whose wait is over, then due delayed calls;
    //   6. destroyed objects are freed.
    // Each phase's time goes into profile().
    void Tick(float realDt);
    // Where the frames' time went, phase by phase: the last frame and totals.
    const FrameProfile& profile() const { return profile_; }
    // True while Tick runs (a frame is being walked).
    bool inFrame() const { return inFrame_; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }
    SceneManager& scenes() { return scenes_; }
    const SceneManager& scenes() const { return scenes_; }

    // Objects made while the world is walked act from the next frame.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A template: held outside the running scene, never run or found, copied by Instantiate.
    GameObject& CreateTemplate(std::string name, GameObject* parent = nullptr);
    // Deep copy with components and field values; Awake runs on the copies.
    GameObject& Instantiate(const GameObject& original);
    GameObject& Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation);
    GameObject& Instantiate(const GameObject& original, Transform* parent);
    // A copy that is itself a template (outside the running scene): how a scene file's
    // objects made from template files are staged before the scene goes live.
    GameObject& CopyAsTemplate(const GameObject& original, GameObject* parent);

    // Destroyed objects drop out of every look-up and every Ref at once; they are freed
    // (OnDestroy) at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(GameObject& object, float seconds);
    void Destroy(Component& component);
    // Keeps an object's whole tree across scene changes.
    void DontDestroyOnLoad(GameObject& object);

    // The first active object with that name (or "Parent/Child" path), in creation order.
    GameObject* Find(const std::string& name) const;
    // The first active object with that tag, in creation order.
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType() const {
        for (GameObject* o : live_) {
            if (o->isDestroyed() || !o->activeInHierarchy()) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    // Every live component whose class is exactly T (a subclass is not T), from an index the
    // engine keeps as components come and go: found without walking the objects. Templates'
    // components are not in it; a destroyed one drops out at once.
    template <class T>
    ComponentsOf<T> ComponentsOfType() const {
        auto it = types_.find(std::type_index(typeid(T)));
        return ComponentsOf<T>(it == types_.end() ? noMembers_ : it->second);
    }
    // The first component of exactly class T on an active object, enabled or not.
    template <class T>
    T* FirstOfType() const {
        for (T* t : ComponentsOfType<T>()) {
            if (t->gameObject().activeInHierarchy()) return t;
        }
        return nullptr;
    }
    // Live objects in creation order (destroyed ones included until freed).
    const std::vector<GameObject*>& objects() const { return live_; }
    std::size_t liveObjectCount() const;

    void report(const std::string& message) const;

    template <class M>
    M& addModule(std::unique_ptr<M> module) {
        M& ref = *module;
        moduleIndex_[std::type_index(typeid(M))] = module.get();
        modules_.push_back(std::move(module));
        return ref;
    }
    template <class M>
    M* module() const {
        auto it = moduleIndex_.find(std::type_index(typeid(M)));
        return it == moduleIndex_.end() ? nullptr : static_cast<M*>(it->second);
    }

    // Installed by the scene-file layer: fixes a copy's references after Instantiate.
    void setCopyHook(std::function<void(const Component& original, Component& copy, const CopyMap&)> hook) {
        copyHook_ = std::move(hook);
    }

    // Scene changes, used by SceneManager.
    void destroySceneObjects();
    void promote(const std::vector<GameObject*>& stagedRoots);
    void freeDestroyed();

    Object* resolve(std::uint32_t slot, std::uint32_t generation) const;

private:
    friend class GameObject;
    friend class Component;

    GameObject& createRaw(std::string name, GameObject* parent, bool asTemplate);
    void registerObject(Object& object);
    void componentAttached(Component& component);
    void awaken(Component& component);
    void awakenTree(GameObject& root);
    void markDestroyed(GameObject& object);
    void tagChanged(GameObject& object, const std::string& oldTag);
    void addToTagIndex(GameObject& object);
    void removeFromTagIndex(GameObject& object, const std::string& tag);
    void addToTypeIndex(Component& component);
    void removeFromTypeIndex(Component& component);
    void makeLive(GameObject& object);
    GameObject& copyTree(const GameObject& source, GameObject* parent, bool asTemplate, CopyMap& map,
                         std::vector<std::pair<const Component*, Component*>>& pairs, std::uint64_t madeAfter);
    void runPendingStarts();
    // Adds the services' step (physics) to `physics`.
    void runFixedStep(std::int64_t& physics);
    void runUpdates();
    void beginBatch() { ++batch_; }
    void endBatch();

    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };

    EngineSettings settings_;
    std::uint32_t epoch_;
    FrameProfile::Clock profileClock_;
    Time time_;
    RoutineScheduler routines_;
    SceneManager scenes_;
    double accumulator_ = 0.0;
    FrameProfile profile_;

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> live_;
    std::vector<Component*> components_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingAwake_;
    std::unordered_map<std::string, std::map<std::uint64_t, GameObject*>> tags_;
    // Any class's members; one entry per class ever seen (classes are few).
    std::unordered_map<std::type_index, TypeMembers> types_;
    TypeMembers noMembers_;
    std::uint64_t nextJoin_ = 0;
    std::uint64_t nextCreation_ = 0;
    bool anyDestroyed_ = false;
    bool inFrame_ = false;
    int batch_ = 0;

    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::unordered_map<std::type_index, EngineModule*> moduleIndex_;
    std::function<void(const Component&, Component&, const CopyMap&)> copyHook_;
};

} // namespace zt
