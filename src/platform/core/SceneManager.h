#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Result.h"
#include "platform/core/Scene.h"

namespace zt {

class Engine;
class GameObject;

// Builds a scene's objects from its file. It must build everything or nothing: the objects
// are made as templates (outside the running scene) and handed back as roots, so a broken
// file leaves the running scene untouched.
class SceneBuilder {
public:
    virtual ~SceneBuilder() = default;
    virtual Result<std::vector<GameObject*>> build(Engine& engine, const SceneEntry& entry) = 0;
};

// Scenes by build index or name. Loads requested during a frame run at the start of the
// next one, in the order requested; each destroys the objects not kept across scene
// changes, builds the new scene's objects in file order, then raises sceneLoaded.
class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void setBuildList(std::vector<SceneEntry> entries) { entries_ = std::move(entries); }
    void setBuilder(std::shared_ptr<SceneBuilder> builder) { builder_ = std::move(builder); }
    const std::vector<SceneEntry>& buildList() const { return entries_; }
    int sceneCountInBuildSettings() const { return static_cast<int>(entries_.size()); }
    const SceneEntry* entry(int buildIndex) const;
    const SceneEntry* entry(const std::string& name) const;

    // False, with one report naming the index or name, when no such scene exists; the
    // game stays where it is.
    bool LoadScene(int buildIndex);
    bool LoadScene(const std::string& name);
    // Null (with one report) when no such scene exists.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    Scene GetActiveScene() const { return active_; }

    // Subscribers are called in subscription order, over a snapshot taken when the
    // delivery starts.
    Event<const Scene&, LoadSceneMode> sceneLoaded;

    // Frames an asynchronous load takes to reach 0.9 (at least 1).
    void setAsyncLoadFrames(int frames) { asyncFrames_ = frames < 1 ? 1 : frames; }

    // Frame phase 1: performs the loads that are due.
    void runPending();
    bool hasPending() const { return !pending_.empty() || !async_.empty(); }
    // Loads a scene at once, outside the frame (start-up and tests); refused with an error
    // when called inside a frame.
    Status LoadNow(int buildIndex);

private:
    Status perform(int buildIndex);

    Engine& engine_;
    std::vector<SceneEntry> entries_;
    std::shared_ptr<SceneBuilder> builder_;
    std::vector<int> pending_;
    std::vector<std::shared_ptr<AsyncOperation>> async_;
    Scene active_;
    int asyncFrames_ = 3;
};

} // namespace zt
