#pragma once
#include "platform/core/Component.h"

namespace zt {

template <class T>
class Fields;

// The main menu's ads button presses through this: each visit to the menu brings its own
// copy of the ads front, which gives way to the one kept from the first visit, so the
// button must reach the kept one rather than the scene's copy.
class VideoAdsButton : public ComponentOf<VideoAdsButton> {
public:
    static void Describe(Fields<VideoAdsButton>& f);

    // VideoAds::AdsBtn on the registered instance; nothing when there is none.
    void AdsBtn();
};

} // namespace zt
