#include "ads/VideoAdsButton.h"

#include "ads/VideoAds.h"
#include "platform/data/Fields.h"

namespace zt {

void VideoAdsButton::Describe(Fields<VideoAdsButton>& f) { f.method("AdsBtn", &VideoAdsButton::AdsBtn); }

void VideoAdsButton::AdsBtn() {
    if (VideoAds* ads = VideoAds::instance.get()) ads->AdsBtn();
}

} // namespace zt
