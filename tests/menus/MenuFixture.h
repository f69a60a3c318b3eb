#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ads/AdProviders.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/media/AudioClipRef.h"
#include "platform/media/AudioSystem.h"
#include "platform/media/RecordingAudioBackend.h"
#include "platform/store/PrefStore.h"
#include "support/TempDir.h"

namespace zt::menustest {

constexpr float kFrame = 1.0f / 60.0f;

// The game's build list as the menus address it: 0 "MainMenu", 1..14 "Level1".."Level14",
// 15 "LevelSelect", 16 "Shop", 17 "Credits", 18 "Options", 19 "Win", 20 "Lose".
std::vector<std::string> buildNames();

// A fresh engine with the real runtime services the menus use (ad providers, application,
// clip bank, audio with a recorder, the save store in a temp folder) and a data folder of
// empty scenes loaded through the real scene-file layer. Tests build their screen in code
// in the running scene, or write a scene file and load it.
class MenuFixture : public ::testing::Test {
protected:
    MenuFixture();
    ~MenuFixture() override;

    test::TempDir data;
    test::TempDir saves;
    ComponentRegistry registry;
    Engine engine;
    AdProviders* ads = nullptr;
    Application* app = nullptr;
    AudioSystem* audio = nullptr;
    RecordingAudioBackend* recorder = nullptr;
    PrefStore* store = nullptr;

    // Build indices loaded so far, in order.
    std::vector<int> loads;
    // Addresses the application was asked to open.
    std::vector<std::string> opened;
    // Lines the runtime reported.
    std::vector<std::string> reports;

    void frames(int count);
    // Frames of game time until `seconds` have passed.
    void seconds(float s);
    AudioClipRef clip(const std::string& name) const;
    std::size_t clicks() const { return recorder->count("click"); }
    // Writes data/scenes/NAME.json (NAME from the build list) and loads it at once.
    void loadSceneFile(int buildIndex, const std::string& json);
    void writeTemplate(const std::string& name, const std::string& json);
    // The ad calls made of that kind and what, in order.
    std::size_t adCalls(AdCall::What what, AdKind kind, bool acceptedOnly = false) const;
    void useAds(const char* word);

    // An object with an AudioSource, for a controller that plays clicks on its own source.
    GameObject& objectWithSource(const std::string& name);
    // Makes an inactive object, so fields can be set before its components wake with
    // SetActive(true).
    GameObject& sleepingObject(const std::string& name);
};

} // namespace zt::menustest
