#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Result.h"

namespace zt {

class PrefStore;
class ComponentRegistry;
class SceneFiles;

struct RuntimeSettings {
    std::string assetsDir;  // the game's data folder: build.json, scenes/, templates/
    std::string saveDir;    // where progress is kept
    std::string storeKey;   // the store secret setting; empty: the per-install key file
    std::uint64_t seed = 0;
    std::string ads;        // simulated ad providers' setting word; empty: the default
    bool headless = true;   // no window: opened addresses are recorded, not shown
    std::function<void(const std::string&)> report; // one line per problem; default stderr
};

// The whole game without a window: the engine with every runtime service, the component
// registry, the save store and the data folder. The client and the headless runner both
// stand on it.
class GameRuntime {
public:
    static Result<std::unique_ptr<GameRuntime>> create(const RuntimeSettings& settings);
    ~GameRuntime();

    // Starts as the game does: the main menu requested and its first frame run.
    Status start();
    void tick(float realDt) { engine_->Tick(realDt); }
    // A clean exit (Quit, the window closed, the end of a headless run, the page hidden or
    // closed in a browser) keeps what the game left unsaved, a reset among it; a crash keeps
    // the last save. Every exit path calls this; calling it again saves only what is new.
    void saveOnExit();

    Engine& engine() { return *engine_; }
    PrefStore& store() { return *store_; }
    const ComponentRegistry& registry() const { return *registry_; }
    const RuntimeSettings& settings() const { return settings_; }

    // The game's data folder when none is given: ZEDTOWN_ASSETS, else the source tree's.
    static std::string defaultAssetsDir();

private:
    GameRuntime() = default;
    RuntimeSettings settings_;
    std::unique_ptr<ComponentRegistry> registry_;
    std::unique_ptr<Engine> engine_;
    PrefStore* store_ = nullptr; // owned by the engine's Prefs service
    std::shared_ptr<SceneFiles> files_;
};

} // namespace zt
