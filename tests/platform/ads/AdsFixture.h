#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ads/AdProviders.h"
#include "platform/core/Engine.h"

namespace zt::adstest {

constexpr float kFrame = 1.0f / 60.0f;

// Runs the test's action in its Update, so calls are made from inside a frame as the game
// makes them.
class Caller : public ComponentOf<Caller> {
public:
    std::function<void(Caller&)> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate(*this);
    }
};

// An engine with the simulated providers installed, and a log the tests' handlers write to.
class AdsFixture : public ::testing::Test {
protected:
    Engine engine;
    AdProviders& ads = engine.addModule(std::make_unique<AdProviders>(engine.time()));
    std::vector<std::string> log;

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.Tick(kFrame);
    }
    std::uint64_t frame() const { return engine.time().frameCount(); }
    // "what@frame", so a log shows when each report arrived.
    void note(const std::string& what) { log.push_back(what + "@" + std::to_string(frame())); }
    void use(const char* word) { ASSERT_TRUE(ads.applySettingWord(word).ok()) << word; }
    // Initialises the video-ad service and lets the initialisation complete.
    void initialised() {
        ads.videoAds().Initialize("game", true);
        frames(1);
        ASSERT_TRUE(ads.videoAds().IsInitialized());
    }
};

} // namespace zt::adstest
