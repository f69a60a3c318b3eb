#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ads/AdProviders.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/media/AnimatorControllers.h"
#include "platform/media/AudioSystem.h"
#include "platform/media/ClipBank.h"
#include "platform/media/RecordingAudioBackend.h"
#include "platform/store/PrefStore.h"
#include "platform/store/Prefs.h"
#include "support/TempDir.h"

namespace zt {
class OndeEstou;
class ScoreManager;
class GameManager;
class UIManager;
class VideoAds;
class Text;
class Button;
class Slider;
} // namespace zt

namespace zt::flowtest {

constexpr float kFrame = 1.0f / 60.0f;

// Scenes for the tests: each build index stages its roots with CreateTemplate (children
// made under them), as the scene loader does. An index with nothing staged is an empty scene.
class FlowScenes : public SceneBuilder {
public:
    using Roots = std::vector<GameObject*>;
    using Stage = std::function<void(Engine&, Roots&)>;

    // Replaces what the index stages.
    void set(int buildIndex, Stage stage) { stages_[buildIndex] = {std::move(stage)}; }
    // Stages more objects after what the index already stages.
    void add(int buildIndex, Stage stage) { stages_[buildIndex].push_back(std::move(stage)); }
    int builds(int buildIndex) const;

    Result<Roots> build(Engine& engine, const SceneEntry& entry) override;

private:
    std::map<int, std::vector<Stage>> stages_;
    std::map<int, int> builds_;
};

// The game's flow as it runs: an engine with the services the flow uses, the build list
// 0..20, the router in scene 0 (with the ads front), the level singletons on the router's
// templates (score keeper with the game state) and level scenes 1..14 that carry the
// display objects and a level bootstrap. Each test case gets a fresh engine, so the
// singletons of the previous case read null.
class FlowFixture : public ::testing::Test {
protected:
    FlowFixture();
    ~FlowFixture() override;

    // What a level scene holds; change before the level loads.
    struct LevelOptions {
        bool bootstrap = true;          // an InicializaFase object
        bool hud = true;                // the display's labels, panel, buttons and slider
        std::optional<std::int32_t> bootstrapFase; // none: the level's own number
        std::int32_t sceneZombies = 0;  // the bootstrap's scene values
        std::int32_t sceneHumans = 0;
    };
    std::map<int, LevelOptions> levelOptions;
    bool bootWithVideoAds = true;

    // Loads scene 0 as the game starts (built outside a frame) and runs its first frame.
    void boot();
    // Requests a scene load and runs the frame that performs it.
    void load(int buildIndex);
    void frames(int count);
    // Frames of 1/60 s until `seconds` of real time have passed.
    void run(float seconds);
    int activeScene() { return engine.scenes().GetActiveScene().buildIndex; }

    OndeEstou* router() const;
    ScoreManager* score() const;
    GameManager* game() const;
    UIManager* display() const;
    VideoAds* videoAds() const;

    Text* label(const std::string& name) const;
    Button* button(const std::string& name) const;
    // Live objects with that name (found or not: inactive ones count too).
    std::vector<GameObject*> named(const std::string& name) const;
    template <class T>
    std::size_t countComponents() const {
        std::size_t n = 0;
        for (GameObject* o : engine.objects()) {
            if (!o->isDestroyed() && o->GetComponent<T>()) ++n;
        }
        return n;
    }
    // Video-ad service and ad network calls of one kind.
    std::vector<AdCall> adCalls(AdCall::What what, AdKind kind) const;

    std::vector<std::string> reports;
    test::TempDir dir;
    Engine engine;
    AdProviders& ads;
    Application& app;
    ClipBank& clips;
    RecordingAudioBackend* recorder = nullptr;
    AudioSystem& audio;
    AnimatorControllers& animators;
    PrefStore& store;
    std::shared_ptr<FlowScenes> scenes;

    // The router's templates, made once per case (templates outlive scene changes).
    GameObject* uiTemplate = nullptr;
    GameObject* gameTemplate = nullptr;
    GameObject* sceneryTemplate = nullptr;
    std::array<GameObject*, 9> zombieTemplates{};

private:
    void stageBoot(Engine& e, FlowScenes::Roots& roots);
    void stageLevel(int level, Engine& e, FlowScenes::Roots& roots);
};

} // namespace zt::flowtest
