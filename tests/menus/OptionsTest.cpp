/*
 * Checks the Options controller by what it leaves behind: the sound and blood flags in the save
 * store, the audio listener, the four images and the click count. open() builds the screen and
 * runs one frame; a test then calls the controller's methods directly, as no buttons are built
 * here. Opening reads the store, so starting flags have to be set before open(). A test that opens
 * the screen twice calls close() in between, because the images are looked up by object name.
 */
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "flow/SaveKeys.h"
#include "menus/MenuFixture.h"
#include "menus/Options.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Image.h"

namespace zt::menustest {
namespace {

constexpr const char* kImages[] = {"ImageSoundOn", "ImageSoundOff", "ImageBloodOn", "ImageBloodOff"};

// The options screen: its four images (all authored enabled, so every change shows) and
// its controller with a click on its own source.
class OptionsTest : public MenuFixture {
protected:
    // The controller is handed only its source and clip, so the images must already exist under
    // their names. The frame runs last, once both fields are set.
    Options& open() {
        for (const char* name : kImages) engine.CreateObject(name).AddComponent<Image>();
        GameObject& o = objectWithSource("Options");
        Options& options = o.AddComponent<Options>();
        options.audioSource = o.GetComponent<AudioSource>();
        options.audioClick = clip("click");
        frames(1);
        return options;
    }
    // Takes down the images along with the controller; otherwise the next open() would add a
    // second object under each name. `options` must not be used afterwards.
    void close(Options& options) {
        engine.Destroy(options.gameObject());
        for (const char* n : kImages) engine.Destroy(*engine.Find(n));
        frames(1);
    }
    // Find skips inactive objects and its result is dereferenced unchecked, so this relies on the
    // controller switching the Image and leaving its object active.
    bool shown(const char* name) const { return engine.Find(name)->GetComponent<Image>()->enabled; }
    // {sound on, sound off, blood on, blood off}
    std::array<bool, 4> images() const {
        return {shown("ImageSoundOn"), shown("ImageSoundOff"), shown("ImageBloodOn"), shown("ImageBloodOff")};
    }
    // Puts the listener in the state opposite to the one the test expects, so a controller that
    // leaves it alone cannot pass.
    void listenerOff() {
        audio->setListenerVolume(0.0f);
        audio->setListenerPaused(true);
    }
    void expectListener(bool on) {
        EXPECT_FLOAT_EQ(audio->listener().volume, on ? 1.0f : 0.0f);
        EXPECT_EQ(audio->listener().pause, !on);
    }
};

TEST_F(OptionsTest, FirstVisitOnAFreshStoreTurnsSoundOnAndSavesIt) {
    listenerOff();
    Options& options = open();
    EXPECT_TRUE(options.m_audio);
    EXPECT_FALSE(options.m_blood);
    expectListener(true);
    EXPECT_EQ(store->PeekSaved(SaveKeys::kSound), "True");
    EXPECT_FALSE(store->HasKey(SaveKeys::kBlood)) << "blood is only shown off";
    EXPECT_EQ(images(), (std::array<bool, 4>{true, false, false, true}));
    EXPECT_EQ(clicks(), 0u);
}

TEST_F(OptionsTest, OpeningFollowsTheStoredFlags) {
    struct Case {
        bool sound, blood;
    };
    // Sound on with blood off is left out, since the fresh-store test already sees those images.
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::string("sound ") + (c.sound ? "on" : "off") + ", blood " + (c.blood ? "on" : "off"));
        store->SetBool(SaveKeys::kSound, c.sound);
        store->SetBool(SaveKeys::kBlood, c.blood);
        // Saving here leaves the store clean, so a dirty store after open() can only come from the
        // controller.
        ASSERT_TRUE(store->Save());
        Options& options = open();
        EXPECT_EQ(options.m_audio, c.sound);
        EXPECT_EQ(options.m_blood, c.blood);
        expectListener(c.sound);
        EXPECT_EQ(images(), (std::array<bool, 4>{c.sound, !c.sound, c.blood, !c.blood}));
        EXPECT_FALSE(store->IsDirty()) << "opening writes only a missing sound flag";
        close(options);
    }
}

TEST_F(OptionsTest, SoundToggleTwiceSavesEachTimeAndReturnsToTheStart) {
    Options& options = open();
    options.SoundONOFF();
    EXPECT_EQ(store->PeekSaved(SaveKeys::kSound), "False");
    EXPECT_FALSE(options.m_audio);
    expectListener(false);
    EXPECT_EQ(images(), (std::array<bool, 4>{false, true, false, true}));

    options.SoundONOFF();
    EXPECT_EQ(store->PeekSaved(SaveKeys::kSound), "True");
    EXPECT_TRUE(options.m_audio);
    expectListener(true);
    EXPECT_EQ(images(), (std::array<bool, 4>{true, false, false, true}));
    EXPECT_EQ(clicks(), 0u) << "the toggles make no click";
}

TEST_F(OptionsTest, BloodToggleOnAFreshStoreStoresTrueThenFalse) {
    Options& options = open();
    options.BloodONOFF();
    EXPECT_EQ(store->PeekSaved(SaveKeys::kBlood), "True");
    EXPECT_EQ(images(), (std::array<bool, 4>{true, false, true, false}));

    options.BloodONOFF();
    EXPECT_EQ(store->PeekSaved(SaveKeys::kBlood), "False");
    EXPECT_EQ(images(), (std::array<bool, 4>{true, false, false, true}));
    EXPECT_EQ(clicks(), 0u);
}

TEST_F(OptionsTest, BloodToggleFollowsAFlagChangedSinceOpening) {
    Options& options = open(); // shows blood off
    store->SetBool(SaveKeys::kBlood, true);
    options.BloodONOFF();
    // The field keeps the value read, not the one written: true is read, "False" is saved and the
    // images show blood off. Flipping the false left from opening would have saved "True" instead.
    EXPECT_TRUE(options.m_blood) << "read from the store first";
    EXPECT_EQ(store->PeekSaved(SaveKeys::kBlood), "False");
    EXPECT_EQ(images(), (std::array<bool, 4>{true, false, false, true}));
}

TEST_F(OptionsTest, ResetDeletesEveryKeyAndChangesNothingElse) {
    const char* keys[] = {SaveKeys::kGold,      SaveKeys::kSound,     SaveKeys::kBlood,   SaveKeys::kLastLevel,
                          "Level2",             SaveKeys::kShotgun870Owned, SaveKeys::kAk47Owned, SaveKeys::kM4Owned,
                          SaveKeys::kL96Owned};
    store->SetInt(SaveKeys::kGold, 1500);
    // Stored as off, so that "True" after the second visit must come from the missing key and not
    // from a leftover value.
    store->SetBool(SaveKeys::kSound, false);
    store->SetBool(SaveKeys::kBlood, true);
    store->SetInt(SaveKeys::kLastLevel, 4);
    store->SetInt("Level2", 1);
    for (const char* weapon : {SaveKeys::kShotgun870Owned, SaveKeys::kAk47Owned, SaveKeys::kM4Owned, SaveKeys::kL96Owned}) {
        store->SetString(weapon, SaveKeys::kOwnedValue);
    }
    ASSERT_TRUE(store->Save());
    Options& options = open();
    // Taken after opening, because opening with sound off has itself changed the listener and the
    // images.
    const auto before = images();
    const AudioListener listener = audio->listener();

    options.ResetGame();
    for (const char* key : keys) EXPECT_FALSE(store->HasKey(key)) << key;
    EXPECT_TRUE(store->IsDirty()) << "no save follows the reset";
    EXPECT_EQ(images(), before);
    EXPECT_EQ(audio->listener(), listener);
    EXPECT_EQ(clicks(), 0u);
    frames(2);
    EXPECT_TRUE(loads.empty());

    // The next visit records the sound flag as on again.
    close(options);
    open();
    EXPECT_EQ(store->PeekSaved(SaveKeys::kSound), "True");
}

TEST_F(OptionsTest, BackClicksAndReturnsToTheMainMenu) {
    Options& options = open();
    options.Back();
    EXPECT_EQ(clicks(), 1u);
    frames(1);
    EXPECT_EQ(loads, (std::vector<int>{0}));
}

} // namespace
} // namespace zt::menustest
