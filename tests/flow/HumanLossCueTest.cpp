#include <memory>

#include <gtest/gtest.h>

#include "flow/HumanLossCue.h"
#include "flow/ScoreManager.h"
#include "game/GameClips.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/media/AudioSource.h"
#include "platform/media/AudioSystem.h"
#include "platform/media/ClipBank.h"
#include "platform/media/RecordingAudioBackend.h"
#include "platform/ui/Text.h"

namespace zt {
namespace {

constexpr Color kOwn{0.2f, 0.4f, 0.6f, 1.0f};

// A score keeper, the humans-left label in a colour of its own and the cue on an object
// with an audio source whose sounds are recorded.
class HumanLossCueTest : public ::testing::Test {
protected:
    HumanLossCueTest() {
        engine.addModule(GameClips::makeBank());
        auto backend = std::make_unique<RecordingAudioBackend>();
        recorder = backend.get();
        engine.addModule(std::make_unique<AudioSystem>(engine, std::move(backend)));
        score = &engine.CreateObject("GameManagerGO").AddComponent<ScoreManager>();
        label = &engine.CreateObject("humanLeftUI").AddComponent<Text>();
        label->color = kOwn;
        GameObject& o = engine.CreateObject("LossCue");
        o.AddComponent<AudioSource>();
        cue = &o.AddComponent<HumanLossCue>();
        cue->clip = ClipBank::Load(engine, HumanLossCue::kClip);
        cue->counter = label;
        score->m_humanLeft = 5;
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60.0f);
    }
    bool lit() const { return label->color == cue->flashColor; }

    Engine engine;
    RecordingAudioBackend* recorder = nullptr;
    ScoreManager* score = nullptr;
    Text* label = nullptr;
    HumanLossCue* cue = nullptr;
};

TEST_F(HumanLossCueTest, AHumanLostSoundsOnceAndFlashesTheCounterThenGivesItsColourBack) {
    EXPECT_EQ(recorder->count(HumanLossCue::kClip), 0u) << "the level's start is no loss";
    score->m_humanLeft = 4;
    frames(1);
    EXPECT_EQ(recorder->count(HumanLossCue::kClip), 1u);
    EXPECT_TRUE(lit());
    frames(12); // 0.2 s into the flash: the dark half of the first beat
    EXPECT_TRUE(label->color == kOwn);
    frames(9); // 0.35 s: lit again
    EXPECT_TRUE(lit());
    frames(60); // past 1.2 s
    EXPECT_FLOAT_EQ(cue->flashLeft, 0.0f);
    EXPECT_TRUE(label->color == kOwn);
    EXPECT_EQ(recorder->count(HumanLossCue::kClip), 1u) << "one cue a loss";
}

TEST_F(HumanLossCueTest, EachFallIsOneCueAndARiseIsNone) {
    struct Step {
        const char* what;
        std::int32_t humansLeft;
        std::size_t cues; // in all, after the step
    };
    const Step steps[] = {
        {"a van destroyed: three at once", 2, 1}, {"the next level's counter", 8, 1},
        {"a human shot: the counter to 0", 0, 2}, {"below 0", -1, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        score->m_humanLeft = s.humansLeft;
        frames(1);
        EXPECT_EQ(recorder->count(HumanLossCue::kClip), s.cues);
    }
}

// A loss during a flash starts the flash again; the colour it gives back is still the
// label's own, not the flash's.
TEST_F(HumanLossCueTest, ALossDuringAFlashStartsItAgain) {
    score->m_humanLeft = 4;
    frames(30);
    score->m_humanLeft = 3;
    frames(1);
    EXPECT_NEAR(cue->flashLeft, HumanLossCue::kFlashSeconds, 1e-4f);
    EXPECT_TRUE(lit());
    frames(80);
    EXPECT_TRUE(label->color == kOwn);
    EXPECT_EQ(recorder->count(HumanLossCue::kClip), 2u);
}

TEST_F(HumanLossCueTest, WithoutAScoreKeeperOrALabelNothingBreaks) {
    cue->counter = nullptr;
    score->m_humanLeft = 1;
    frames(1);
    EXPECT_EQ(recorder->count(HumanLossCue::kClip), 1u);
    engine.Destroy(score->gameObject());
    frames(100);
    EXPECT_FLOAT_EQ(cue->flashLeft, 0.0f);
    EXPECT_EQ(recorder->count(HumanLossCue::kClip), 1u);
}

} // namespace
} // namespace zt
