/*
 * Queues scene changes and carries them out at one point in the frame. LoadScene and
 * LoadSceneAsync check the build list and only record a request; runPending takes the plain
 * requests first, then advances the asynchronous ones, and both end in perform. perform builds the
 * new scene before it removes the old one, so a failed build returns before the old objects are
 * touched. LoadNow goes straight to perform and leaves the queues alone.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace zt {

const SceneEntry* SceneManager::entry(int buildIndex) const {
    for (const SceneEntry& e : entries_) {
        if (e.buildIndex == buildIndex) return &e;
    }
    return nullptr;
}

const SceneEntry* SceneManager::entry(const std::string& name) const {
    for (const SceneEntry& e : entries_) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

bool SceneManager::LoadScene(int buildIndex) {
    if (!entry(buildIndex)) {
        engine_.report("scene load: there is no scene with build index " + std::to_string(buildIndex) +
                       " in the build list; staying in the current scene");
        return false;
    }
    pending_.push_back(buildIndex);
    return true;
}

bool SceneManager::LoadScene(const std::string& name) {
    const SceneEntry* e = entry(name);
    if (!e) {
        engine_.report("scene load: there is no scene named \"" + name +
                       "\" in the build list; staying in the current scene");
        return false;
    }
    // Keeps the index, not the entry pointer, which setBuildList could invalidate before the load
    // runs; perform looks the index up again.
    pending_.push_back(e->buildIndex);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (!entry(buildIndex)) {
        engine_.report("scene load: there is no scene with build index " + std::to_string(buildIndex) +
                       " in the build list; staying in the current scene");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex_ = buildIndex;
    async_.push_back(op);
    return op;
}

void SceneManager::runPending() {
    // Loads requested while these run (by Awake or a scene-loaded handler) wait a frame.
    std::vector<int> due;
    due.swap(pending_);
    for (int index : due) {
        if (Status s = perform(index); !s.ok()) engine_.report(s.message());
    }
    std::vector<std::shared_ptr<AsyncOperation>> ops;
    ops.swap(async_);
    for (auto& op : ops) {
        if (op->progress_ < 0.9f) {
            ++op->steps_;
            // With asyncFrames_ at 3, progress goes 0.3, 0.6, 0.9 and activation comes on the
            // fourth pass at the earliest. The last step assigns 0.9f itself, so rounding cannot
            // keep it under the test above.
            op->progress_ = op->steps_ >= asyncFrames_
                                ? 0.9f
                                : 0.9f * static_cast<float>(op->steps_) / static_cast<float>(asyncFrames_);
            async_.push_back(op);
            continue;
        }
        if (!op->allowSceneActivation) {
            // Held at 0.9 and asked again on each pass until activation is allowed.
            async_.push_back(op);
            continue;
        }
        Status s = perform(op->buildIndex_);
        if (!s.ok()) {
            engine_.report(s.message());
            op->failed_ = true;
        }
        // A failed load is done as well, so code waiting on isDone ends; failed tells the two
        // apart.
        op->progress_ = 1.0f;
        op->done_ = true;
    }
}

Status SceneManager::LoadNow(int buildIndex) {
    // A load frees every scene object, which would pull objects out from under the walk
    // of the frame in progress; inside a frame, LoadScene waits for the next frame start.
    if (engine_.inFrame()) {
        return Status::Error("scene load: LoadNow(" + std::to_string(buildIndex) +
                             ") was called inside a frame; use LoadScene there");
    }
    if (!entry(buildIndex)) {
        return Status::Error("scene load: there is no scene with build index " + std::to_string(buildIndex) +
                             " in the build list");
    }
    return perform(buildIndex);
}

Status SceneManager::perform(int buildIndex) {
    const SceneEntry* e = entry(buildIndex);
    if (!e) return Status::Error("scene load: no scene with build index " + std::to_string(buildIndex));
    std::vector<GameObject*> roots;
    // Without a builder the roots stay empty: the old objects still go and the active scene still
    // changes.
    if (builder_) {
        auto built = builder_->build(engine_, *e);
        if (!built) return Status::Error(built.message() + " (scene \"" + e->name + "\" not loaded)");
        roots = std::move(built.value());
    }
    engine_.destroySceneObjects();
    engine_.promote(roots);
    active_ = Scene{e->buildIndex, e->name};
    // active_ is already the new scene, so a handler that calls GetActiveScene sees it.
    sceneLoaded.Invoke(active_, LoadSceneMode::Single);
    return Status::Ok();
}

} // namespace zt
