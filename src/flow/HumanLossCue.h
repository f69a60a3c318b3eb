#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioClipRef.h"
#include "platform/ui/Color.h"

namespace zt {

template <class T>
class Fields;
class AudioSource;
class Text;

// Tells the player at once that people were lost: whenever the score keeper's humans-left
// counter falls (a human killed or shot, a van destroyed), it plays `clip` once on its
// object's audio source and flashes the humans-left label in `flashColor`, on and off,
// for kFlashSeconds of game time; the label then has its own colour back. A fall during a
// flash starts the flash again. The counter seen in its first frame is the level's start.
class HumanLossCue : public ComponentOf<HumanLossCue> {
public:
    // The cue's sound, made by the game's clips.
    static constexpr const char* kClip = "human_lost";
    static constexpr float kFlashSeconds = 1.2f;
    // Each half of one on-and-off beat of the flash.
    static constexpr float kBeatSeconds = 0.15f;

    static void Describe(Fields<HumanLossCue>& f);

    AudioClipRef clip;
    Ref<Text> counter; // the humans-left label
    Color flashColor{1.0f, 0.2f, 0.15f, 1.0f};
    // Game seconds of flash left; 0 when the label shows its own colour.
    float flashLeft = 0.0f;

    void Update() override;

private:
    void cue();
    void showFlash();

    bool seen_ = false;
    std::int32_t last_ = 0;
    Color ownColor_ = kBlack; // the label's colour before the flash
};

} // namespace zt
