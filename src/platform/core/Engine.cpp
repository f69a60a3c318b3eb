/*
 * Runs the game world frame by frame and owns its objects. Tick sets the order: loads, first
 * Starts, fixed steps, updates, routines, then freeing. A new object enters owned_ and, unless it
 * is a template, live_ and the tag index; its components join components_ and the type index, wake
 * through awaken and wait in pendingStart_ for their Start. Destroying only marks things and
 * raises their slot generation, so resolve stops finding them at once while the memory stays until
 * freeDestroyed. Code walking the lists relies on that delay.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/ErrorLine.h"

namespace zt {

namespace {
// Matches the last entry of liveEngines(); only the constructor and destructor write it.
Engine* g_current = nullptr;
// Raised before use, so the first engine gets epoch 1.
std::uint32_t g_nextEpoch = 0;
// Repeated subtraction can leave the accumulator a hair under a full step; this tolerance, in
// seconds, lets that step run now instead of a frame later.
constexpr double kStepEpsilon = 1e-9;

// Engines alive, oldest first; the newest runs. Engines may end in any order (a fixture
// makes its next engine before deleting the last), so the running one is always the
// newest still alive, never a remembered pointer that may dangle.
std::vector<Engine*>& liveEngines() {
    // Built on first use, so an engine created during static initialisation still finds a
    // constructed list.
    static std::vector<Engine*> engines;
    return engines;
}
} // namespace

Engine::Engine(EngineSettings settings)
    : settings_(std::move(settings)), epoch_(++g_nextEpoch),
      profileClock_(settings_.profileClock ? settings_.profileClock : &FrameProfile::steadyNanoseconds), routines_(time_),
      scenes_(*this) {
    // At least one step a frame, or a frame could never catch up; and a cap, or a long
    // frame could step without end.
    if (settings_.maxFixedStepsPerFrame < 1) settings_.maxFixedStepsPerFrame = 1;
    liveEngines().push_back(this);
    g_current = this;
    slots_.emplace_back(); // slot 0 is the null reference
}

// Routines go first, while the objects they run on still exist. live_ holds no templates, so the
// second loop marks those. Modules outlast the objects because OnDestroy handlers may still use
// them, and owned_.clear() removes anything such a handler created.
Engine::~Engine() {
    routines_.clear();
    for (GameObject* o : live_) markDestroyed(*o);
    for (auto& o : owned_) markDestroyed(*o);
    freeDestroyed();
    owned_.clear();
    modules_.clear();
    auto& engines = liveEngines();
    engines.erase(std::remove(engines.begin(), engines.end(), this), engines.end());
    g_current = engines.empty() ? nullptr : engines.back();
}

Engine* Engine::current() { return g_current; }

void Engine::report(const std::string& message) const {
    if (settings_.report) settings_.report(message);
    else writeErrorLine(message);
}

// ---------------------------------------------------------------------------------------
// The frame

void Engine::Tick(float realDt) {
    // The destructor lowers the flag on every way out of Tick, an exception included.
    struct FrameMark {
        bool& flag;
        explicit FrameMark(bool& f) : flag(f) { flag = true; }
        ~FrameMark() { flag = false; }
    } mark(inFrame_);
    // Each phase ends with one read of the clock; its time is what passed since the last.
    FramePhases phases;
    // Taken before beginFrame, so the time that call needs counts towards the loads phase.
    const std::int64_t frameStart = profileClock_();
    std::int64_t lapStart = frameStart;
    const auto lap = [this, &lapStart](std::int64_t& phase) {
        const std::int64_t now = profileClock_();
        phase += now - lapStart;
        lapStart = now;
    };
    time_.beginFrame(realDt);

    { // 1. scene loads requested last frame, then reports that services queued meanwhile
        // Loads run before the Start phase, so components woken by a load can start in the same
        // frame.
        scenes_.runPending();
        for (auto& m : modules_) m->beginFrame();
        lap(phases.loads);
    }
    { // 2. Start, for components that have not had their first frame
        runPendingStarts();
        lap(phases.starts);
    }
    { // 3. fixed steps of scaled time; none while paused, a capped number after a long frame
        // Leftover time carries over: a frame of 2.5 steps runs two and leaves half a step for the
        // next frame.
        accumulator_ += time_.deltaTime_;
        int steps = 0;
        while (accumulator_ + kStepEpsilon >= Time::kFixedStep) {
            // Reached only when another full step is still due after the cap. With a cap of 3 and
            // 5 steps due, three run and the remaining time is dropped, so the game slows down
            // instead of falling further behind.
            if (steps == settings_.maxFixedStepsPerFrame) {
                accumulator_ = 0.0;
                break;
            }
            accumulator_ -= Time::kFixedStep;
            // Physics time is also part of the fixedSteps lap below, so the two must not be added
            // together.
            runFixedStep(phases.physics);
            ++steps;
        }
        phases.fixedStepCount = steps;
        lap(phases.fixedSteps);
    }
    { // 4. Update
        runUpdates();
        lap(phases.updates);
    }
    { // 5. routines whose wait is over, then due delayed calls
        routines_.runDue();
        // Comes after the routines, so they can still read this frame's presses before Input
        // clears them.
        for (auto& m : modules_) m->endFrame();
        lap(phases.routines);
    }
    { // 6. free what was destroyed this frame
        freeDestroyed();
        lap(phases.frees);
    }
    // lapStart now holds the last clock reading, so the frame time equals the sum of the six laps.
    phases.frame = lapStart - frameStart;
    profile_.add(phases);
}

// Works on a swapped-out list. A component woken by one of these Start calls lands in the fresh
// pendingStart_ and starts next frame, as do those put back for being inactive or disabled.
void Engine::runPendingStarts() {
    std::vector<Component*> due;
    due.swap(pendingStart_);
    for (Component* c : due) {
        if (c->isDestroyed()) continue;
        if (!c->isActiveAndEnabled()) {
            pendingStart_.push_back(c); // starts once its object is active and it is enabled
            continue;
        }
        c->startQueued_ = false;
        // Set before the call, since runFixedStep and runUpdates skip components that have not
        // started.
        c->started_ = true;
        c->Start();
    }
}

void Engine::runFixedStep(std::int64_t& physics) {
    time_.inFixedStep_ = true;
    // The count is fixed up front and the list is read by index: handlers may attach components,
    // which can reallocate the vector, and the newcomers are left for a later pass.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        // Checked again for each component because an earlier handler in this pass may have
        // destroyed, disabled or deactivated it.
        if (c && c->started_ && !c->isDestroyed() && c->isActiveAndEnabled()) c->FixedUpdate();
    }
    const std::int64_t stepStart = profileClock_();
    // Modules step after all FixedUpdate handlers, so they see what those changed. afterFixedStep
    // waits until every module has stepped, and inFixedStep_ stays true through it.
    for (auto& m : modules_) m->fixedStep(Time::kFixedStep);
    physics += profileClock_() - stepStart;
    for (auto& m : modules_) m->afterFixedStep();
    time_.inFixedStep_ = false;
}

void Engine::runUpdates() {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && !c->isDestroyed() && c->isActiveAndEnabled()) c->Update();
    }
}

// ---------------------------------------------------------------------------------------
// Identity

void Engine::registerObject(Object& object) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[slot].object = &object;
    object.slot_ = slot;
    object.generation_ = slots_[slot].generation;
}

// Gives null for an out-of-range slot or a stale generation, so a reference to a destroyed object
// fails here even before its memory is freed.
Object* Engine::resolve(std::uint32_t slot, std::uint32_t generation) const {
    if (slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[slot];
    return s.generation == generation ? s.object : nullptr;
}

// ---------------------------------------------------------------------------------------
// Creation

GameObject& Engine::createRaw(std::string name, GameObject* parent, bool asTemplate) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& o = *owned;
    o.creationOrder_ = ++nextCreation_;
    // A child of a template is a template too, whatever the caller asked for, so a live object
    // never hangs under a dormant tree.
    o.isTemplate_ = asTemplate || (parent && parent->isTemplate_);
    registerObject(o);
    // Parented before makeLive, so the object already has its place in the tree when it enters
    // live_ and the tag index.
    if (parent) o.transform().SetParent(&parent->transform(), false);
    owned_.push_back(std::move(owned));
    if (!o.isTemplate_) makeLive(o);
    return o;
}

// Also turns a loaded template into a live object, which is how promote uses it.
void Engine::makeLive(GameObject& o) {
    o.isTemplate_ = false;
    live_.push_back(&o);
    addToTagIndex(o);
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent) { return createRaw(std::move(name), parent, false); }

GameObject& Engine::CreateTemplate(std::string name, GameObject* parent) { return createRaw(std::move(name), parent, true); }

// Each component gets a slot, but a template's goes no further: it stays out of the walked lists
// and never wakes until promote adds it.
void Engine::componentAttached(Component& c) {
    registerObject(c);
    GameObject& o = c.gameObject();
    if (o.destroyed_) {
        // Its object goes at the end of the frame and takes the component with it: the
        // component must never join the walked lists or keep its slot.
        c.destroyed_ = true;
        // Makes the slot just handed out stale at once; freeDestroyed then returns it to the free
        // list.
        ++slots_[c.slot_].generation;
        anyDestroyed_ = true;
        return;
    }
    if (o.isTemplate_) return;
    components_.push_back(&c);
    addToTypeIndex(c);
    // Inside a batch Awake is held back, so it runs only when the whole copied or promoted tree
    // exists.
    if (batch_ > 0) pendingAwake_.push_back(&c);
    else awaken(c);
}

// Safe to call repeatedly: a component wakes once. One on an inactive object is skipped and stays
// unawoken until a later call finds it active.
void Engine::awaken(Component& c) {
    if (c.awoken_ || c.isDestroyed() || !c.gameObject().activeInHierarchy()) return;
    // Set before Awake, so a handler that leads back here cannot run it twice.
    c.awoken_ = true;
    c.Awake();
    // Awake may have destroyed the component, and startQueued_ keeps it from entering the queue
    // twice.
    if (!c.isDestroyed() && !c.startQueued_ && !c.started_) {
        c.startQueued_ = true;
        pendingStart_.push_back(&c);
    }
}

// Parents wake before their children. The raw pointers stay valid even if an Awake destroys
// something, because freeing is deferred, and awaken skips whatever is marked.
void Engine::awakenTree(GameObject& root) {
    if (!root.activeSelf_) return;
    // Copy: an Awake may add components or children.
    std::vector<Component*> comps;
    for (auto& c : root.components_) comps.push_back(c.get());
    for (Component* c : comps) awaken(*c);
    std::vector<Transform*> children = root.transform().children();
    for (Transform* child : children) awakenTree(child->gameObject());
}

void Engine::endBatch() {
    // Batches nest; only the outermost end wakes anything.
    if (--batch_ > 0) return;
    std::vector<Component*> due;
    // Swapped out first, because an Awake may open a batch of its own, which then fills and drains
    // a fresh list.
    due.swap(pendingAwake_);
    for (Component* c : due) awaken(*c);
}

// Copies one object, then its children recursively, recording each original and its copy in map
// and each component pair in pairs. Those let the copy hook run once over the finished tree.
// Despite its name, madeAfter is the last creation number given out before the copy began.
GameObject& Engine::copyTree(const GameObject& source, GameObject* parent, bool asTemplate, CopyMap& map,
                             std::vector<std::pair<const Component*, Component*>>& pairs, std::uint64_t madeAfter) {
    // A copy placed under its original (or under one of its descendants) turns up among the
    // children being copied: objects made by this copy are never copied again.
    const std::vector<Transform*> children = source.transform().children();
    GameObject& copy = createRaw(source.name(), parent, asTemplate);
    copy.activeSelf_ = source.activeSelf_;
    copy.setTag(source.tag());
    copy.transform().localPosition = source.transform().localPosition;
    copy.transform().localRotation = source.transform().localRotation;
    copy.transform().localScale = source.transform().localScale;
    map[&source] = &copy;
    for (const auto& c : source.components_) {
        if (c->isDestroyed()) continue;
        std::unique_ptr<Component> dup = c->clone();
        Component* raw = dup.get();
        map[c.get()] = raw;
        pairs.emplace_back(c.get(), raw);
        copy.attach(std::move(dup));
    }
    for (Transform* child : children) {
        const GameObject& c = child->gameObject();
        // With madeAfter at 40, the copies are numbered 41 and up. Copying A under its own child B
        // puts copy 41 among B's children, where this test skips it; otherwise the recursion would
        // not end.
        if (!c.isDestroyed() && c.creationOrder_ <= madeAfter) copyTree(c, &copy, asTemplate, map, pairs, madeAfter);
    }
    return copy;
}

GameObject& Engine::Instantiate(const GameObject& original) {
    const Transform& t = original.transform();
    // Uses the world position and rotation, since the copy is created without a parent.
    return Instantiate(original, t.position(), t.rotation());
}

GameObject& Engine::Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation) {
    beginBatch();
    CopyMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    // nextCreation_ is read before the first copy is made, which gives copyTree its cut-off.
    GameObject& copy = copyTree(original, nullptr, false, map, pairs, nextCreation_);
    // The copy has no parent, so local and world placement are the same here.
    copy.transform().localPosition = position;
    copy.transform().localRotation = rotation;
    if (copyHook_) {
        // Runs after the whole tree is copied, so map already holds every object and component,
        // and before endBatch, so no Awake sees a copy the hook has not handled.
        for (auto& [from, to] : pairs) copyHook_(*from, *to, map);
    }
    endBatch();
    return copy;
}

GameObject& Engine::Instantiate(const GameObject& original, Transform* parent) {
    beginBatch();
    CopyMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    GameObject& copy = copyTree(original, parent ? &parent->gameObject() : nullptr, false, map, pairs, nextCreation_);
    if (copyHook_) {
        for (auto& [from, to] : pairs) copyHook_(*from, *to, map);
    }
    endBatch();
    return copy;
}

// Opens no batch: componentAttached returns early for template components, so there is no Awake to
// hold back.
GameObject& Engine::CopyAsTemplate(const GameObject& original, GameObject* parent) {
    CopyMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    GameObject& copy = copyTree(original, parent, true, map, pairs, nextCreation_);
    if (copyHook_) {
        for (auto& [from, to] : pairs) copyHook_(*from, *to, map);
    }
    return copy;
}

// ---------------------------------------------------------------------------------------
// Destruction

void Engine::markDestroyed(GameObject& o) {
    if (o.destroyed_) return;
    o.destroyed_ = true;
    anyDestroyed_ = true;
    ++slots_[o.slot_].generation;
    // Templates never entered the tag index, so there is nothing to remove for them.
    if (!o.isTemplate_) removeFromTagIndex(o, o.tag_);
    for (auto& c : o.components_) {
        if (!c->destroyed_) {
            removeFromTypeIndex(*c);
            c->destroyed_ = true;
            ++slots_[c->slot_].generation;
        }
    }
    for (Transform* child : o.transform().children()) markDestroyed(child->gameObject());
}

void Engine::Destroy(GameObject& object) {
    if (object.destroyed_) return;
    markDestroyed(object);
    object.transform().touched(); // the physics world takes its colliders out at its next look
    routines_.stopUnder(object); // owners now read null: their routines are cancelled
}

void Engine::Destroy(GameObject& object, float seconds) {
    if (object.destroyed_) return;
    // The delayed call holds a checked reference, not a pointer, so an object destroyed earlier by
    // other code is simply skipped.
    Ref<GameObject> target(object);
    routines_.callLater(object, seconds, [this, target] {
        if (GameObject* o = target.get()) Destroy(*o);
    });
}

void Engine::Destroy(Component& component) {
    if (component.destroyed_) return;
    component.destroyed_ = true;
    // Leaves the type index now, so look-ups miss it, but the component stays in its object's list
    // until freeDestroyed.
    removeFromTypeIndex(component);
    ++slots_[component.slot_].generation;
    anyDestroyed_ = true;
    if (component.owner_) component.gameObject().transform().touched();
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    Transform* root = &object.transform();
    while (root->parent()) root = root->parent();
    // destroySceneObjects tests this flag on roots only, so marking the topmost ancestor keeps its
    // entire tree, siblings of the given object included.
    root->gameObject().keptAcrossScenes_ = true;
}

// Templates are not in live_, so they survive a scene change. Freeing happens here at once,
// without waiting for the end of the frame.
void Engine::destroySceneObjects() {
    std::vector<GameObject*> roots;
    for (GameObject* o : live_) {
        if (!o->destroyed_ && !o->transform().parent() && !o->keptAcrossScenes_) roots.push_back(o);
    }
    for (GameObject* o : roots) Destroy(*o);
    freeDestroyed();
}

// Handlers run before any memory goes, so an OnDestroy can still reach other objects being
// destroyed. The walked lists are then purged, and owned_ releases the objects last, so no list is
// left pointing at freed memory.
void Engine::freeDestroyed() {
    while (anyDestroyed_) {
        anyDestroyed_ = false;
        // OnDestroy first, for every component that woke; a handler may destroy more,
        // which the next pass frees.
        const std::size_t count = owned_.size();
        // owned_ may grow while handlers run; the fixed count leaves newly created objects out of
        // this walk.
        for (std::size_t i = 0; i < count; ++i) {
            GameObject& o = *owned_[i];
            for (std::size_t k = 0; k < o.components_.size(); ++k) {
                Component& c = *o.components_[k];
                if (c.destroyed_ && c.awoken_) {
                    // Cleared before the call, so no later pass can run OnDestroy for it again.
                    c.awoken_ = false;
                    c.OnDestroy();
                }
            }
        }
        auto gone = [](const Component* c) { return !c || c->destroyed_; };
        components_.erase(std::remove_if(components_.begin(), components_.end(), gone), components_.end());
        pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), gone), pendingStart_.end());
        pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), gone), pendingAwake_.end());
        live_.erase(std::remove_if(live_.begin(), live_.end(), [](const GameObject* o) { return o->destroyed_; }),
                    live_.end());
        for (auto& owned : owned_) {
            GameObject& o = *owned;
            auto& cs = o.components_;
            for (auto& c : cs) {
                if (c->destroyed_) {
                    // The generation was raised at destruction, so the slot can be reused straight
                    // away without reviving old references.
                    slots_[c->slot_].object = nullptr;
                    freeSlots_.push_back(c->slot_);
                }
            }
            // A surviving object loses only its destroyed components.
            if (!o.destroyed_) {
                cs.erase(std::remove_if(cs.begin(), cs.end(), [](const auto& c) { return c->destroyed_; }), cs.end());
                continue;
            }
            slots_[o.slot_].object = nullptr;
            freeSlots_.push_back(o.slot_);
            Transform* parent = o.transform().parent();
            // A parent that lives on must drop its pointer to the child before the child is freed.
            if (parent && !parent->gameObject().destroyed_) parent->detachChild(&o.transform());
            // Freed with its parent: nothing may walk up into the parent once it is gone.
            else o.transform().parent_ = nullptr;
        }
        owned_.erase(std::remove_if(owned_.begin(), owned_.end(), [](const auto& o) { return o->destroyed_; }),
                     owned_.end());
    }
}

// ---------------------------------------------------------------------------------------
// Scene changes

void Engine::promote(const std::vector<GameObject*>& roots) {
    beginBatch();
    std::vector<GameObject*> stack;
    for (GameObject* root : roots) {
        // Pre-order walk keeps file order for Awake and for creation-order look-ups.
        stack.push_back(root);
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            makeLive(*o);
            for (auto& c : o->components_) {
                components_.push_back(c.get());
                pendingAwake_.push_back(c.get());
                // One destroyed while still a template stays out of the type index; awaken skips
                // it too, and freeDestroyed purges it from the lists.
                if (!c->destroyed_) addToTypeIndex(*c);
            }
            const auto& kids = o->transform().children();
            // Pushed in reverse because the stack pops the last entry first: children A, B, C go
            // on as C, B, A and come off as A, B, C.
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
        }
    }
    endBatch();
}

// ---------------------------------------------------------------------------------------
// Look-ups

void Engine::addToTagIndex(GameObject& o) { tags_[o.tag_][o.creationOrder_] = &o; }

// Needs the tag the object was indexed under, which is why tagChanged passes the old one. A tag
// with no entry is ignored.
void Engine::removeFromTagIndex(GameObject& o, const std::string& tag) {
    auto it = tags_.find(tag);
    if (it == tags_.end()) return;
    it->second.erase(o.creationOrder_);
}

void Engine::tagChanged(GameObject& o, const std::string& oldTag) {
    // Neither templates nor destroyed objects are in the index, and adding one here would let tag
    // look-ups return it.
    if (o.isTemplate_ || o.destroyed_) return;
    removeFromTagIndex(o, oldTag);
    addToTagIndex(o);
}

void Engine::addToTypeIndex(Component& c) {
    c.joinOrder_ = ++nextJoin_;
    TypeMembers& members = types_[c.type()];
    // The key pairs object and join order, so two components of one type on the same object keep
    // separate entries, such as {12, 40} and {12, 41}.
    members.byOrder[{c.gameObject().creationOrder_, c.joinOrder_}] = &c;
    ++members.changes;
}

void Engine::removeFromTypeIndex(Component& c) {
    if (c.joinOrder_ == 0) return; // never joined: a template's, or one on a destroyed object
    auto it = types_.find(c.type());
    // The count moves only if an entry was really removed, so it tracks changes in membership.
    if (it != types_.end() && it->second.byOrder.erase({c.gameObject().creationOrder_, c.joinOrder_}) > 0) {
        ++it->second.changes;
    }
    // Back to 0, so a second removal does nothing.
    c.joinOrder_ = 0;
}

// Walks the live objects in the order they joined and returns the first active match. A name
// containing '/' is compared with the path instead.
GameObject* Engine::Find(const std::string& name) const {
    const bool isPath = name.find('/') != std::string::npos;
    for (GameObject* o : live_) {
        if (o->destroyed_ || !o->activeInHierarchy()) continue;
        if (!isPath) {
            if (o->name_ == name) return o;
            continue;
        }
        const std::string p = o->path();
        // Accepts the full path or its tail from a '/' on: "Arm/Hand" matches "Body/Arm/Hand", but
        // not "Body/LeftArm/Hand", where the character before the match is 't'.
        if (p == name || (p.size() > name.size() && p.compare(p.size() - name.size(), name.size(), name) == 0 &&
                          p[p.size() - name.size() - 1] == '/')) {
            return o;
        }
    }
    return nullptr;
}

// Needs no destroyed check, because markDestroyed takes objects out of the index; only inactive
// ones must be skipped.
GameObject* Engine::FindWithTag(const std::string& tag) const {
    auto it = tags_.find(tag);
    if (it == tags_.end()) return nullptr;
    for (const auto& [order, o] : it->second) {
        if (o->activeInHierarchy()) return o;
    }
    return nullptr;
}

// Returns a separate vector, so the caller may destroy or re-tag objects while walking it.
std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    auto it = tags_.find(tag);
    if (it == tags_.end()) return out;
    for (const auto& [order, o] : it->second) {
        if (o->activeInHierarchy()) out.push_back(o);
    }
    return out;
}

// Objects destroyed this frame remain in live_ until freed, so they are filtered out; inactive
// ones count.
std::size_t Engine::liveObjectCount() const {
    return static_cast<std::size_t>(
        std::count_if(live_.begin(), live_.end(), [](const GameObject* o) { return !o->isDestroyed(); }));
}

} // namespace zt
