#pragma once
#include <cstdint>
#include <string>

#include "platform/ads/ShowResult.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioClipRef.h"

namespace zt {

template <class T>
class Fields;
class AudioSource;
class Text;

// Fronts the video-ad service for the whole run: the ads button that pays 100 gold for a
// finished rewarded video, the videos of a won level (ShowAds) and two buttons that show a
// video without paying. One registered instance survives every scene change; a later copy
// destroys its object but still initialises the service and shows the stored gold.
class VideoAds : public ComponentOf<VideoAds> {
public:
    static void Describe(Fields<VideoAds>& f);

    static Ref<VideoAds> instance;

    Ref<AudioSource> audioSource; // plays the click
    AudioClipRef audioClick;
    Ref<Text> goldUI;             // the "goldUI" label on screen, looked up on creation and at each payment
    bool adsBtnAcionado = false;  // a button has asked for a video; never reset
    std::string gameID;           // the video-ad service's game identifier
    bool coletou = false;         // the reward of the current ads-button press was paid
    std::int32_t meuGold = 0;     // the gold as last read or paid here

    // Ads button: "rewardedVideo" with the reward, else "video" without.
    void AdsBtn();
    // A won level's videos: "rewardedVideo" then "video", each when ready; no reward.
    void ShowAds();
    void showAdsReward();
    void showAdsInterstitial();
    // Result of the ads button's rewarded video: Finished pays 100 once per press and shows
    // the new total in the current scene's gold label.
    void HandleShowResult(ShowResult result);

    void Awake() override;

private:
    void playClick();
    void findGoldLabel();
};

} // namespace zt
