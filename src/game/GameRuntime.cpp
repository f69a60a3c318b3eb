#include "game/GameRuntime.h"

#include <cstdlib>

#include "game/GameClips.h"
#include "game/GameComponents.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFiles.h"
#include "platform/ads/AdProviders.h"
#include "platform/app/Application.h"
#include "platform/app/DebugLines.h"
#include "platform/app/Input.h"
#include "platform/app/Random.h"
#include "platform/core/ErrorLine.h"
#include "platform/media/AnimatorControllers.h"
#include "platform/media/AudioSystem.h"
#include "platform/media/ClipBank.h"
#include "platform/media/RecordingAudioBackend.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/Prefs.h"

namespace zt {

std::string GameRuntime::defaultAssetsDir() {
    if (const char* dir = std::getenv("ZEDTOWN_ASSETS"); dir && *dir) return dir;
    return ZEDTOWN_SOURCE_DATA_DIR;
}

Result<std::unique_ptr<GameRuntime>> GameRuntime::create(const RuntimeSettings& settings) {
    std::unique_ptr<GameRuntime> game(new GameRuntime());
    game->settings_ = settings;
    auto report = settings.report ? settings.report : [](const std::string& m) { writeErrorLine(m); };

    game->registry_ = std::make_unique<ComponentRegistry>();
    registerPlatformComponents(*game->registry_);
    registerGameComponents(*game->registry_);
    ComponentRegistry::setActive(game->registry_.get());

    EngineSettings es;
    es.report = report;
    game->engine_ = std::make_unique<Engine>(es);

    Engine& engine = *game->engine_;

    // Runtime services, in the order their frame hooks run.
    auto& ads = engine.addModule(std::make_unique<AdProviders>(engine.time()));
    if (!settings.ads.empty()) {
        if (Status s = ads.applySettingWord(settings.ads); !s.ok()) return s;
    }
    engine.addModule(std::make_unique<Input>());
    engine.addModule(std::make_unique<Random>(settings.seed));
    auto& app = engine.addModule(std::make_unique<Application>());
    // Without a window there is no one to show an opened address to: record it only.
    if (settings.headless) app.setOpenHook([](const std::string&) { return true; });
    engine.addModule(std::make_unique<DebugLines>(engine));
    engine.addModule(std::make_unique<PhysicsWorld>());
    GameClips::addTo(engine.addModule(std::make_unique<ClipBank>()));
    engine.addModule(std::make_unique<AudioSystem>(engine, std::make_unique<RecordingAudioBackend>()));
    engine.addModule(std::make_unique<AnimatorControllers>(engine, settings.assetsDir));

    PrefStoreSettings store;
    store.directory = settings.saveDir.empty() ? PrefStore::DefaultDirectory() : settings.saveDir;
    store.keyOverride = settings.storeKey;
    auto& prefs = engine.addModule(std::make_unique<Prefs>(std::make_unique<PrefStore>(store, report)));
    game->store_ = &prefs.store();

    auto files = SceneFiles::install(*game->engine_, *game->registry_, settings.assetsDir);
    if (!files) return files.status();
    game->files_ = files.value();
    return game;
}

GameRuntime::~GameRuntime() {
    engine_.reset();
    if (ComponentRegistry::active() == registry_.get()) ComponentRegistry::setActive(nullptr);
}

void GameRuntime::saveOnExit() {
    // The store reports a save that fails; what it could not write stays for the next call.
    if (!store_) return;
    store_->Save();
    // The checked copy is made off the frame: the game does not go before it is written.
    store_->Flush();
}

Status GameRuntime::start() {
    // The first scene is built outside a frame so that a broken file stops start-up with
    // its message; its first frame then runs as every later one does.
    if (Status s = engine_->scenes().LoadNow(0); !s.ok()) return s;
    engine_->Tick(1.0f / 60.0f);
    return Status::Ok();
}

} // namespace zt
