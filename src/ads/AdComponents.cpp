/*
 * Binds each ad component class to the string name it is registered under, here spelled like the
 * class.
 */
#include "ads/AdComponents.h"

#include "ads/AdScript.h"
#include "ads/VideoAds.h"
#include "ads/VideoAdsButton.h"
#include "platform/data/ComponentRegistry.h"

namespace zt {

void registerAdComponents(ComponentRegistry& r) {
    r.add<VideoAds>("VideoAds");
    r.add<AdScript>("AdScript");
    r.add<VideoAdsButton>("VideoAdsButton");
}

} // namespace zt
