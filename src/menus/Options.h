#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioClipRef.h"

namespace zt {

template <class T>
class Fields;
class AudioSource;
class Image;

// The options screen: switches sound and blood on and off and deletes all saved progress.
// Of each pair of images exactly one is enabled after any of its operations.
class Options : public ComponentOf<Options> {
public:
    static void Describe(Fields<Options>& f);

    Ref<AudioSource> audioSource; // plays the back button's click
    AudioClipRef audioClick;
    bool m_audio = false; // the sound flag as last read from the store
    bool m_blood = false; // the blood flag as last read from the store
    Ref<Image> imageSoundOn;  // scene object "ImageSoundOn", looked up before the first frame
    Ref<Image> imageSoundOff; // "ImageSoundOff"
    Ref<Image> imageBloodOn;  // "ImageBloodOn"
    Ref<Image> imageBloodOff; // "ImageBloodOff"

    void SoundONOFF();
    void BloodONOFF();
    // Deletes every key of the store and nothing else: no click, no save, the images and
    // the listener stay as they are.
    void ResetGame();
    void Back();

    void Start() override;

private:
    void showSound();
    void showBlood(bool on);
};

} // namespace zt
