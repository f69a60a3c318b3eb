#include "ads/VideoAds.h"

#include <string>

#include "flow/SaveKeys.h"
#include "flow/Saturating.h"
#include "game/ObjectNames.h"
#include "platform/ads/AdIdentifiers.h"
#include "platform/ads/AdProviders.h"
#include "platform/core/Engine.h"
#include "platform/data/Fields.h"
#include "platform/media/AudioSource.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

namespace zt {

namespace {
constexpr const char* kRewardedVideo = "rewardedVideo";
constexpr const char* kVideo = "video";
constexpr const char* kInterstitial = "interstitial";
constexpr std::int32_t kRewardGold = 100;

VideoAdService* service(const Engine& engine) {
    AdProviders* ads = engine.module<AdProviders>();
    return ads ? &ads->videoAds() : nullptr;
}
bool ready(const VideoAdService* s, const char* placement) { return s && s->IsReady(placement); }
} // namespace

Ref<VideoAds> VideoAds::instance;

void VideoAds::Describe(Fields<VideoAds>& f) {
    f.field("audioSource", &VideoAds::audioSource)
        .field("audioClick", &VideoAds::audioClick)
        .method("AdsBtn", &VideoAds::AdsBtn)
        .method("ShowAds", &VideoAds::ShowAds)
        .method("showAdsReward", &VideoAds::showAdsReward)
        .method("showAdsInterstitial", &VideoAds::showAdsInterstitial);
}

void VideoAds::Awake() {
    if (!instance) {
        instance = this;
        engine().DontDestroyOnLoad(gameObject());
    } else {
        engine().Destroy(gameObject());
    }
    // Registered or not, a copy still initialises the service and shows the stored gold
    // in its scene's label: a later initialisation does no harm.
    const AdIdentifiers ids;
    gameID = ids.gameId;
    if (VideoAdService* s = service(engine())) s->Initialize(gameID, ids.testMode);

    findGoldLabel();
    if (Text* text = goldUI.get()) {
        PrefStore* store = Prefs::of(engine());
        if (store) meuGold = store->GetInt(SaveKeys::kGold);
        text->text = std::to_string(meuGold);
    }
}

void VideoAds::playClick() {
    if (AudioSource* source = audioSource.get()) source->PlayOneShot(audioClick);
}

void VideoAds::AdsBtn() {
    playClick();
    coletou = false;
    VideoAdService* s = service(engine());
    if (ready(s, kRewardedVideo)) {
        s->Show(kRewardedVideo, ShowOptions{[this](ShowResult r) { HandleShowResult(r); }, this});
    } else {
        if (s) s->Initialize(gameID, AdIdentifiers{}.testMode);
        if (!ready(s, kVideo)) return;
        s->Show(kVideo); // pays nothing
    }
    adsBtnAcionado = true;
}

void VideoAds::HandleShowResult(ShowResult result) {
    // Only the first Finished report after a press pays.
    if (result != ShowResult::Finished || coletou) return;
    PrefStore* store = Prefs::of(engine());
    // Added to the stored total, not to meuGold: gold earned elsewhere since is kept.
    const std::int32_t stored = store ? store->GetInt(SaveKeys::kGold) : meuGold;
    meuGold = saturatingAdd(stored, kRewardGold);
    if (store) {
        store->SetInt(SaveKeys::kGold, meuGold);
        store->Save();
    }
    coletou = true;
    // The label on the screen now: the one found on creation went with its scene, and the
    // menu of a later visit has its own.
    findGoldLabel();
    if (Text* text = goldUI.get()) text->text = std::to_string(meuGold);
}

void VideoAds::findGoldLabel() {
    GameObject* label = engine().Find(ObjectNames::kGoldLabel);
    goldUI = label ? label->GetComponent<Text>() : nullptr;
}

void VideoAds::ShowAds() {
    VideoAdService* s = service(engine());
    if (ready(s, kRewardedVideo)) s->Show(kRewardedVideo);
    if (ready(s, kVideo)) s->Show(kVideo);
}

void VideoAds::showAdsReward() {
    playClick();
    VideoAdService* s = service(engine());
    if (ready(s, kRewardedVideo)) s->Show(kRewardedVideo);
    else if (ready(s, kVideo)) s->Show(kVideo);
    else return;
    adsBtnAcionado = true;
}

void VideoAds::showAdsInterstitial() {
    playClick();
    VideoAdService* s = service(engine());
    if (ready(s, kInterstitial)) s->Show(kInterstitial);
}

} // namespace zt
