/*
 * Plays short generated clips through the mixer backend and checks which voices sound, wait or are
 * paused, and how loud their channels are. The fixture opens a fresh backend for each of its tests
 * and gathers the messages it reports. Most of those tests drive the backend by voice id; the last
 * one hands it to an engine's AudioSystem in place of a recorder. Playback runs in real time, so
 * clip lengths matter: 0.05 s where a voice should run out, 2 s where it must outlast the checks.
 * The wave test needs no audio device and reads the bytes directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "client/ClientTestSupport.h"
#include "client/audio/MixerAudioBackend.h"
#include "game/GameClips.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/AudioSystem.h"
#include "platform/media/ClipBank.h"
#include "platform/media/RecordingAudioBackend.h"

namespace zt {
namespace {

// SDL_mixer on the dummy driver, which plays in real time into nothing: voices start, run
// out, loop and hold on a pause as they would on a sound card.
class MixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a driver already set in the environment. This has to come before the
        // backend opens the audio device.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        testing::holdSdlForTheRun();
        mixer = std::make_unique<MixerAudioBackend>([this](const std::string& m) { reports.push_back(m); });
        // A skip in SetUp keeps the test body from running, so the tests use the mixer without
        // checking it again.
        if (!mixer->ok()) GTEST_SKIP() << "no SDL audio at all here: " << (reports.empty() ? "" : reports.front());
    }

    // Makes a square wave that changes sign every 50 samples, about 220 Hz at this rate. The
    // sample count is cut to a whole number: 0.05 s x 22050 = 1102.5 gives 1102.
    static AudioClipRef clip(const std::string& name, double seconds) {
        const int rate = 22050;
        std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 50) % 2 ? 0.3f : -0.3f;
        return AudioClipRef(std::make_shared<AudioClip>(name, std::move(samples), rate));
    }
    static VoiceStart voice(VoiceId id, const AudioClipRef& c, bool loop, float volume = 1.0f) {
        VoiceStart v;
        v.id = id;
        v.clip = c;
        v.source = "Router";
        v.oneShot = !loop;
        v.loop = loop;
        v.volume = volume;
        return v;
    }

    // Declared before the mixer so that it is destroyed after it: the mixer's callback writes into
    // this list.
    std::vector<std::string> reports;
    std::unique_ptr<MixerAudioBackend> mixer;
};

TEST_F(MixerAudioBackendTest, AOneShotRunsOutAndTheMusicLoopsUntilStopped) {
    const AudioClipRef shot = clip("shot", 0.05), music = clip("music", 0.05);
    mixer->startVoice(voice(1, shot, false));
    mixer->startVoice(voice(2, music, true));
    EXPECT_TRUE(mixer->isSounding(1));
    EXPECT_TRUE(mixer->isSounding(2));
    SDL_Delay(400); // eight times the clips' length
    EXPECT_FALSE(mixer->isSounding(1)) << "the one-shot ran out by itself";
    EXPECT_TRUE(mixer->isSounding(2)) << "the music loops";
    mixer->stopVoice(2);
    EXPECT_FALSE(mixer->isSounding(2));
    EXPECT_EQ(mixer->chunkCount(), 2u) << "each clip made into a chunk once";
    // The same clip again under a new voice id reuses its chunk, so the count stays at 2.
    mixer->startVoice(voice(3, shot, false));
    EXPECT_EQ(mixer->chunkCount(), 2u);
    EXPECT_TRUE(reports.empty());
}

TEST_F(MixerAudioBackendTest, LoudnessIsListenerTimesGroupTimesVoice) {
    const AudioClipRef c = clip("long", 2.0);
    mixer->startVoice(voice(1, c, true, 0.5f));  // music
    mixer->startVoice(voice(2, c, false, 1.0f)); // an effect
    // Full volume is MIX_MAX_VOLUME, 128, so a voice at 0.5 gives 64.
    EXPECT_EQ(mixer->channelVolume(1), 64);
    EXPECT_EQ(mixer->channelVolume(2), MIX_MAX_VOLUME);

    mixer->setGroupVolumes(0.5f, 1.0f); // the slider squared: a quarter
    // 128 x 0.5 x 0.5 for the squared slider, x 0.5 for the voice, is 16. The first group volume
    // reaches the looping voice and leaves the one-shot alone.
    EXPECT_EQ(mixer->channelVolume(1), 16);
    EXPECT_EQ(mixer->channelVolume(2), MIX_MAX_VOLUME);

    mixer->setListener({0.0f, false});
    EXPECT_EQ(mixer->channelVolume(2), 0);
    // The listener goes back to full first, so that the silence checked next can come from the
    // mute alone.
    mixer->setListener({1.0f, false});
    mixer->setVoiceMuted(2, true);
    EXPECT_EQ(mixer->channelVolume(2), 0) << "muted plays on silently";
    EXPECT_TRUE(mixer->isSounding(2));
    mixer->setVoiceMuted(2, false);
    mixer->setVoiceVolume(2, 0.25f);
    EXPECT_EQ(mixer->channelVolume(2), 32);
}

TEST_F(MixerAudioBackendTest, APauseHoldsEverySoundAndSoundsStartedDuringItWait) {
    const AudioClipRef c = clip("long", 2.0);
    mixer->startVoice(voice(1, c, false));
    // The second field is the game's pause; the volume stays at 1.
    mixer->setListener({1.0f, true});
    EXPECT_TRUE(mixer->isChannelPaused(1));
    mixer->startVoice(voice(2, c, false));
    EXPECT_TRUE(mixer->isWaiting(2));
    EXPECT_FALSE(mixer->isSounding(2));

    // The window's own hold stacks with the game's: both must end.
    mixer->setSuspended(true);
    // Only the game's pause ends here. The suspension still holds, so voice 1 stays paused and
    // voice 2 keeps waiting.
    mixer->setListener({1.0f, false});
    EXPECT_TRUE(mixer->isChannelPaused(1));
    EXPECT_TRUE(mixer->isWaiting(2));
    mixer->setSuspended(false);
    EXPECT_FALSE(mixer->isChannelPaused(1));
    EXPECT_TRUE(mixer->isSounding(2)) << "the waiting voice starts";

    mixer->setListener({1.0f, true});
    mixer->startVoice(voice(3, c, false));
    // Stopping has to drop a voice from the waiting ones too, or the end of the pause would start
    // it.
    mixer->stopVoice(3);
    mixer->setListener({1.0f, false});
    EXPECT_FALSE(mixer->isSounding(3)) << "stopped while it waited: never starts";
}

TEST_F(MixerAudioBackendTest, TheGamesSoundsPlayThroughItOnceHandedToTheAudioSystem) {
    Engine engine;
    engine.addModule(GameClips::makeBank());
    auto recorder = std::make_unique<RecordingAudioBackend>();
    auto& audio = engine.addModule(std::make_unique<AudioSystem>(engine, std::move(recorder)));
    auto& router = engine.CreateObject("Router");
    auto& source = router.AddComponent<AudioSource>();
    source.clip = ClipBank::Load(engine, "menu_music");
    source.loop = true;
    engine.Tick(1.0f / 60);
    source.Play(); // started on the recorder, as the game's first frame does
    engine.Tick(1.0f / 60);

    // Taken before the move, which leaves the fixture's mixer null. The audio system owns the
    // backend from then on, so this pointer is good while the engine lives.
    MixerAudioBackend* live = mixer.get();
    std::unique_ptr<AudioBackend> before = audio.setBackend(std::move(mixer));
    ASSERT_NE(dynamic_cast<RecordingAudioBackend*>(before.get()), nullptr);
    // The looping voice began on the recorder and carries on here under the same id, 1; the click
    // after it gets 2.
    EXPECT_TRUE(live->isSounding(1)) << "the music goes on through the mixer";
    source.PlayOneShot(ClipBank::Load(engine, "click"));
    engine.Tick(1.0f / 60);
    EXPECT_TRUE(live->isSounding(2));
    // A null backend is refused: nothing is handed back and the current one stays in place.
    EXPECT_EQ(audio.setBackend(nullptr), nullptr);
    EXPECT_EQ(&audio.backend(), live);
}

TEST(MixerWavTest, AClipBecomesA16BitMonoWaveOfItsRate) {
    const AudioClip c("c", {0.0f, 1.0f, -1.0f, 0.5f}, 22050);
    const std::vector<unsigned char> wav = MixerAudioBackend::wavImage(c);
    // A 44-byte header, then four samples of two bytes each.
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    // Wave fields are little-endian, low byte first. The rate takes four bytes, but 22050 fits in
    // the lower two.
    auto u16 = [&](std::size_t i) { return static_cast<int>(wav[i] | (wav[i + 1] << 8)); };
    EXPECT_EQ(u16(22), 1);     // mono
    EXPECT_EQ(u16(24), 22050); // rate, low half
    EXPECT_EQ(u16(34), 16);    // bits
    // Samples start at byte 44, so the second one, 1.0, is at 46.
    EXPECT_EQ(u16(46), 32767);
    // Full scale is 32767 both ways, so -1.0 does not become -32768. The bytes read as 32769
    // unsigned, and the cast brings back the sign.
    EXPECT_EQ(static_cast<std::int16_t>(u16(48)), -32767);
}

} // namespace
} // namespace zt
