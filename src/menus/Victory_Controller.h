#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioClipRef.h"

namespace zt {

template <class T>
class Fields;
class AudioSource;

// The victory screen: one way back, to the main menu, with a click.
class Victory_Controller : public ComponentOf<Victory_Controller> {
public:
    static void Describe(Fields<Victory_Controller>& f);

    AudioClipRef audioClick;
    Ref<AudioSource> audiosource; // plays the click

    void btnBack();
};

} // namespace zt
