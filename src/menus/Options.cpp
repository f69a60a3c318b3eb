/*
 * Keeps the sound and blood settings in step between the store, the audio listener and two pairs
 * of on/off images. Start reads or creates the settings and finds the images by name; the toggles
 * then write the new value, save it and redraw their pair. Sound also reaches the listener,
 * whereas blood is just stored and shown here. Without a store the toggles still work, but their
 * result lives only in the listener, the flag and the images.
 */
#include "menus/Options.h"

#include <string>

#include "flow/SaveKeys.h"
#include "game/ObjectNames.h"
#include "menus/MenuSupport.h"
#include "platform/core/Engine.h"
#include "platform/data/Fields.h"
#include "platform/media/AudioSource.h"
#include "platform/media/AudioSystem.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"

namespace zt {

namespace {

// Sound on: full volume, listener running. Off: silent and paused.
void applyListener(Engine& engine, bool on) {
    if (AudioSystem* audio = engine.module<AudioSystem>()) {
        audio->setListenerVolume(on ? 1.0f : 0.0f);
        audio->setListenerPaused(!on);
    }
}

Ref<Image> imageNamed(Engine& engine, const std::string& name) {
    // A missing object gives an empty Ref, which setEnabled passes over, so a scene may lack any
    // of the images.
    GameObject* object = engine.Find(name);
    return object ? Ref<Image>(object->GetComponent<Image>()) : Ref<Image>();
}

void setEnabled(const Ref<Image>& image, bool on) {
    if (Image* i = image.get()) i->enabled = on;
}

} // namespace

void Options::Describe(Fields<Options>& f) {
    f.field("audioSource", &Options::audioSource)
        .field("audioClick", &Options::audioClick)
        .method("SoundONOFF", &Options::SoundONOFF)
        .method("BloodONOFF", &Options::BloodONOFF)
        .method("ResetGame", &Options::ResetGame)
        .method("Back", &Options::Back);
}

void Options::Start() {
    PrefStore* store = Prefs::of(engine());
    if (store && store->HasKey(SaveKeys::kSound)) {
        m_audio = store->GetBool(SaveKeys::kSound);
        applyListener(engine(), m_audio);
    } else {
        // The first visit turns sound on and records it.
        m_audio = true;
        applyListener(engine(), true);
        if (store) {
            store->SetBool(SaveKeys::kSound, true);
            store->Save();
        }
    }

    // The lookups must come before showBlood and showSound, which would otherwise act on empty
    // references and leave the images as the scene made them.
    imageSoundOn = imageNamed(engine(), ObjectNames::kSoundOnImage);
    imageSoundOff = imageNamed(engine(), ObjectNames::kSoundOffImage);
    imageBloodOn = imageNamed(engine(), ObjectNames::kBloodOnImage);
    imageBloodOff = imageNamed(engine(), ObjectNames::kBloodOffImage);

    m_blood = store && store->GetBool(SaveKeys::kBlood);
    showBlood(m_blood);
    // On a first visit this reads back the true just stored; without a store the true set above
    // stands.
    if (store) m_audio = store->GetBool(SaveKeys::kSound);
    showSound();
}

void Options::showSound() {
    setEnabled(imageSoundOn, m_audio);
    setEnabled(imageSoundOff, !m_audio);
}

void Options::showBlood(bool on) {
    setEnabled(imageBloodOn, on);
    setEnabled(imageBloodOff, !on);
}

void Options::SoundONOFF() {
    PrefStore* store = Prefs::of(engine());
    // Reads the store again because ResetGame may have deleted the key since Start; the value
    // found there, not the older flag, is what gets inverted.
    if (store) m_audio = store->GetBool(SaveKeys::kSound);
    const bool on = !m_audio;
    if (store) {
        store->SetBool(SaveKeys::kSound, on);
        store->Save();
    }
    applyListener(engine(), on);
    // Without a store the new value is kept in m_audio, so that the next press can invert it.
    m_audio = store ? store->GetBool(SaveKeys::kSound) : on;
    showSound();
}

void Options::BloodONOFF() {
    PrefStore* store = Prefs::of(engine());
    // With a key present the images are first brought in line with the store, so the decision
    // below inverts the stored value. After ResetGame the key is gone and the images are
    // unchanged: if blood was shown on, the next press stores off.
    if (store && store->HasKey(SaveKeys::kBlood)) {
        m_blood = store->GetBool(SaveKeys::kBlood);
        showBlood(m_blood);
    }
    // Decided by what the screen shows: with no key stored that is the "off" shown on
    // opening, so the first press turns blood on.
    const Image* on = imageBloodOn.get();
    // A missing "on" image counts as off, so every press then turns blood on.
    const bool turnOn = !(on && on->enabled);
    if (store) {
        store->SetBool(SaveKeys::kBlood, turnOn);
        store->Save();
    }
    showBlood(turnOn);
}

void Options::ResetGame() {
    // Unlike the toggles this does not touch m_audio or m_blood, which keep their old values until
    // they are next read from the store.
    if (PrefStore* store = Prefs::of(engine())) store->DeleteAll();
}

void Options::Back() {
    playClick(audioSource, audioClick);
    engine().scenes().LoadScene(MenuScenes::kMainMenu);
}

} // namespace zt
