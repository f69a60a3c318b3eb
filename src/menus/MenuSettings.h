#pragma once
#include <string>

#include "platform/ads/AdIdentifiers.h"

namespace zt {

// What this build tells the outside world about itself on the menu screens: the app's
// package identifier on the phone's app store, and the ad units the level selection and the
// shop request. Build settings with defaults, not secrets.
struct MenuSettings {
    static constexpr const char* kStorePagePrefix = "market://details?id=";

    std::string packageId = "com.zedtown.game";
    AdIdentifiers ads;

    // The game's page in the phone's app store.
    std::string storePageUrl() const { return kStorePagePrefix + packageId; }
};

} // namespace zt
