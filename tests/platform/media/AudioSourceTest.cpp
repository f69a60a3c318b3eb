/*
 * Checks AudioSource together with AudioSystem, using a backend that records voices instead of
 * sounding them. A source starts a voice through the audio system, which passes it to the
 * RecordingAudioBackend, and the tests read the resulting records, counts and listener values.
 * Starts are recorded at once, while later changes to a source, such as mute or volume, are
 * checked after a Tick. Clips come from the game's own bank, so their lengths matter: "click"
 * lasts 0.06 s, between three and four frames.
 */
#include "platform/media/AudioSource.h"

#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/media/AudioSystem.h"
#include "game/GameClips.h"
#include "platform/media/ClipBank.h"
#include "platform/media/RecordingAudioBackend.h"

namespace zt {
namespace {

// One frame in seconds, for both game time and the real time that voices run on.
constexpr float kFrame = 1.0f / 60.0f;

// An engine with the clip bank and an audio system that records what played; the source
// sits on "Player/Pistol".
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        bank_ = &engine_.addModule(GameClips::makeBank());
        auto recorder = std::make_unique<RecordingAudioBackend>();
        // Taken before the move below, which hands the recorder to the audio system. The pointer
        // is valid only as long as that system lives.
        played_ = recorder.get();
        audio_ = &engine_.addModule(std::make_unique<AudioSystem>(engine_, std::move(recorder)));
        GameObject& player = engine_.CreateObject("Player");
        // The parent makes the source's path "Player/Pistol", the name expected in the play
        // records.
        source_ = &engine_.CreateObject("Pistol", &player).AddComponent<AudioSource>();
    }
    AudioClipRef clip(const std::string& name) const { return bank_->find(name); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Tick(kFrame);
    }
    // Runs real seconds of frames.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // Owns the modules and objects that the pointers below refer to, so none of them may be used
    // after it is gone.
    Engine engine_;
    ClipBank* bank_ = nullptr;
    RecordingAudioBackend* played_ = nullptr;
    AudioSystem* audio_ = nullptr;
    AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, PlayRecordsTheClipTheSourceAndTheGameTime) {
    frames(30);
    source_->clip = clip("menu_music");
    source_->Play();
    ASSERT_EQ(played_->plays().size(), 1u);
    const PlayRecord& r = played_->plays().back();
    EXPECT_EQ(r.clip, "menu_music");
    EXPECT_EQ(r.source, "Player/Pistol");
    // 30 frames at 1/60 s put the game time at 0.5 s when the play starts.
    EXPECT_NEAR(r.gameTime, 0.5, 1e-4);
    EXPECT_FALSE(r.oneShot);
    EXPECT_FALSE(r.mutedAtStart);
    EXPECT_TRUE(source_->isPlaying());
}

TEST_F(AudioSourceTest, PlayReplacesWhatPlayPlayedAndOneShotsLayerOverIt) {
    source_->clip = clip("menu_music");
    source_->Play();
    source_->PlayOneShot(clip("pistol_reload"));
    source_->PlayOneShot(clip("pistol_reload"));
    source_->clip = clip("level_music");
    source_->Play();

    EXPECT_EQ(played_->count("pistol_reload"), 2u);
    const auto& plays = played_->plays();
    ASSERT_EQ(plays.size(), 4u);
    EXPECT_TRUE(plays[0].stopped);  // the menu music, replaced
    EXPECT_FALSE(plays[1].stopped); // the reloads go on
    EXPECT_TRUE(plays[1].oneShot);
    EXPECT_EQ(plays[3].clip, "level_music");
    // Four starts less the replaced menu music: two reloads and the level music are still running.
    EXPECT_EQ(audio_->voiceCount(), 3u);
    EXPECT_TRUE(source_->isPlaying());
}

TEST_F(AudioSourceTest, PlayingTheSameClipAgainStartsItOver) {
    source_->clip = clip("menu_music");
    source_->Play();
    seconds(1.0f);
    source_->Play();
    ASSERT_EQ(played_->count("menu_music"), 2u);
    // The first voice is stopped rather than rewound, so a restart shows as a second record while
    // only one voice is left.
    EXPECT_TRUE(played_->plays().front().stopped);
    EXPECT_EQ(audio_->voiceCount(), 1u);
}

TEST_F(AudioSourceTest, AMutedSourcePlaysSilentlyAndMuteChangesReachTheBackEnd) {
    source_->mute = true;
    source_->clip = clip("menu_music");
    source_->loop = true;
    source_->Play();
    source_->PlayOneShot(clip("click"));
    // Mute does not prevent a start. The voices exist and run silently, so unmuting can bring the
    // music back in the middle.
    EXPECT_TRUE(played_->plays()[0].mutedAtStart);
    EXPECT_TRUE(played_->plays()[1].mutedAtStart);
    EXPECT_TRUE(source_->isPlaying());

    source_->mute = false;
    // The changed flag reaches the voice during the next frame, not when the field is written.
    frames(1);
    EXPECT_FALSE(played_->find(played_->plays()[0].voice)->muted);
}

TEST_F(AudioSourceTest, EmptyOrUnknownClipsPlayNothing) {
    source_->Play(); // no clip set
    source_->PlayOneShot(clip("no such clip"));
    source_->PlayOneShot(AudioClipRef{});
    // A reference to a real clip object without sound, unlike the null reference in the line
    // before.
    source_->PlayOneShot(AudioClipRef{std::make_shared<const AudioClip>()});
    EXPECT_EQ(played_->totalStarts(), 0u);
    EXPECT_FALSE(source_->isPlaying());

    source_->clip = clip("menu_music");
    source_->Play();
    source_->clip = AudioClipRef{};
    source_->Play(); // nothing to play: the music goes on
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_EQ(played_->totalStarts(), 1u);
}

TEST_F(AudioSourceTest, AClipEndsAfterItsLengthUnlessItLoops) {
    source_->clip = clip("click"); // 0.06 s
    source_->Play();
    // Two frames are 0.033 s, within the 0.06 s of the clip; three more make 0.083 s, past its
    // end.
    frames(2);
    EXPECT_TRUE(source_->isPlaying());
    frames(3);
    EXPECT_FALSE(source_->isPlaying());
    // The stopped flag marks voices cut off by a call, so a clip that ran out leaves it false.
    EXPECT_FALSE(played_->plays().back().stopped); // it ran out

    source_->loop = true;
    source_->Play();
    // Over thirty lengths of the clip, so only looping can keep it playing.
    seconds(2.0f);
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_TRUE(played_->plays().back().loop);
    source_->Stop();
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_TRUE(played_->plays().back().stopped);
}

TEST_F(AudioSourceTest, SoundsRunOnRealTimeWhileTheGameIsPaused) {
    engine_.time().setTimeScale(0.0f);
    source_->clip = clip("click");
    source_->Play();
    // 0.083 s of real time outlasts the clip although no game time passes at scale 0.
    frames(5);
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, TheListenerPauseHoldsEverySound) {
    audio_->setListenerVolume(0.0f);
    audio_->setListenerPaused(true);
    EXPECT_EQ(played_->listener(), (AudioListener{0.0f, true}));

    source_->clip = clip("click");
    source_->Play();
    EXPECT_FLOAT_EQ(played_->plays().back().listenerVolume, 0.0f);
    EXPECT_TRUE(played_->plays().back().listenerPaused);
    // Far longer than the clip, which would have ended if the pause did not stop its clock.
    seconds(1.0f);
    EXPECT_TRUE(source_->isPlaying()); // held, not ended

    audio_->setListenerVolume(1.0f);
    audio_->setListenerPaused(false);
    // The clip had not advanced during the pause, so it now needs its full 0.06 s, which five
    // frames cover.
    frames(5);
    EXPECT_FALSE(source_->isPlaying());
    source_->PlayOneShot(clip("click"));
    EXPECT_FLOAT_EQ(played_->plays().back().listenerVolume, 1.0f);
    EXPECT_FALSE(played_->plays().back().listenerPaused);
}

TEST_F(AudioSourceTest, ListenerVolumeStaysWithinZeroAndOne) {
    const struct {
        float set;
        float expected;
    } cases[] = {{0.5f, 0.5f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        audio_->setListenerVolume(c.set);
        EXPECT_FLOAT_EQ(audio_->listener().volume, c.expected) << c.set;
        EXPECT_FLOAT_EQ(played_->listener().volume, c.expected) << c.set;
    }
    // The volume is already 0 here, so setting 0 again must not reach the backend.
    const std::size_t changes = played_->listenerChanges();
    audio_->setListenerVolume(0.0f); // no change, nothing sent
    EXPECT_EQ(played_->listenerChanges(), changes);
}

TEST_F(AudioSourceTest, VolumeChangesReachTheBackEnd) {
    source_->volume = 0.5f;
    source_->PlayOneShot(clip("pistol_reload"), 0.5f);
    // The source's volume and the one-shot's own scale multiply: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(played_->plays().back().volumeAtStart, 0.25f);
    source_->volume = 1.0f;
    frames(1);
    // The one-shot keeps its scale of 0.5 while it plays, so the source's new volume gives 1.0 *
    // 0.5.
    EXPECT_FLOAT_EQ(played_->plays().back().volume, 0.5f);
}

TEST_F(AudioSourceTest, PlayedSinceAnswersForTheTimeSinceTheLastCheck) {
    source_->PlayOneShot(clip("pistol_reload"));
    source_->PlayOneShot(clip("click"));
    // Only asks and leaves the mark where it is, so the takePlayed after it still finds the
    // reload.
    EXPECT_TRUE(played_->playedSince("pistol_reload"));
    EXPECT_TRUE(played_->takePlayed("pistol_reload"));
    // takePlayed moves the mark for all clips and not just the one asked for, which is why the
    // earlier click no longer counts below.
    EXPECT_FALSE(played_->takePlayed("pistol_reload"));
    EXPECT_FALSE(played_->takePlayed("click")); // the check before covered it too
    source_->PlayOneShot(clip("click"));
    EXPECT_TRUE(played_->takePlayed("click"));
}

TEST_F(AudioSourceTest, DestroyedOrDeactivatedSourcesFallSilent) {
    AudioSource& other = engine_.CreateObject("Radio").AddComponent<AudioSource>();
    other.clip = clip("level_music");
    other.loop = true;
    other.Play();
    source_->clip = clip("menu_music");
    source_->loop = true;
    source_->Play();

    engine_.Destroy(other.gameObject());
    // Deactivates the parent and not the source's own object: a source must fall silent when an
    // object above it is inactive.
    source_->gameObject().transform().parent()->gameObject().SetActive(false);
    // Both voices are checked after one frame, which gives the destruction and the deactivation
    // time to take effect.
    frames(1);
    EXPECT_TRUE(played_->plays()[0].stopped);
    EXPECT_TRUE(played_->plays()[1].stopped);
    EXPECT_EQ(audio_->voiceCount(), 0u);

    source_->Play(); // inactive: nothing plays
    source_->enabled = false;
    source_->gameObject().transform().parent()->gameObject().SetActive(true);
    source_->Play(); // disabled: nothing plays
    // The two starts from the beginning of the test; neither refused Play added one.
    EXPECT_EQ(played_->totalStarts(), 2u);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysBeforeTheFirstFrame) {
    AudioSource& music = engine_.CreateObject("Music").AddComponent<AudioSource>();
    music.clip = clip("menu_music");
    music.playOnAwake = true;
    // Nothing starts when the component is added, which leaves time to set clip and playOnAwake
    // afterwards.
    EXPECT_EQ(played_->totalStarts(), 0u);
    frames(1);
    EXPECT_EQ(played_->count("menu_music"), 1u);
}

TEST_F(AudioSourceTest, ACopyOfAPlayingSourcePlaysNothingYet) {
    source_->clip = clip("menu_music");
    source_->Play();
    GameObject& copy = engine_.Instantiate(source_->gameObject());
    // The copy takes over the clip but not the voice that is playing, which stays with the
    // original.
    EXPECT_FALSE(copy.GetComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(copy.GetComponent<AudioSource>()->clip, source_->clip);
}

TEST(AudioSourceWithoutAudioSystem, DoesNothing) {
    Engine engine;
    AudioSource& s = engine.CreateObject("Router").AddComponent<AudioSource>();
    // The bank is a temporary that ends with this statement, so the test relies on the reference
    // to keep the clip alive.
    s.clip = GameClips::makeBank()->find("menu_music");
    s.Play();
    s.PlayOneShot(s.clip);
    s.Stop();
    engine.Tick(kFrame);
    EXPECT_FALSE(s.isPlaying());
}

TEST(RecordingAudioBackend, KeepsTheLatestRecordsButAnswersForEveryStart) {
    // Room for three records. Of the five voices started below, 3, 4 and 5 remain.
    RecordingAudioBackend recorder(3);
    const AudioClipRef click = GameClips::makeBank()->find("click");
    const AudioClipRef scream = GameClips::makeBank()->find("zombie_scream");
    for (VoiceId id = 1; id <= 5; ++id) {
        VoiceStart v;
        v.id = id;
        // Only the first voice screams, and its record is pushed out by the later clicks.
        v.clip = id == 1 ? scream : click;
        recorder.startVoice(v);
    }
    EXPECT_EQ(recorder.plays().size(), 3u);
    EXPECT_EQ(recorder.totalStarts(), 5u);
    EXPECT_EQ(recorder.find(1), nullptr);
    EXPECT_NE(recorder.find(4), nullptr);
    // The record of voice 1 is gone, yet the question is still answered, so the answer cannot come
    // from the kept records alone.
    EXPECT_TRUE(recorder.playedSince("zombie_scream"));
}

} // namespace
} // namespace zt
