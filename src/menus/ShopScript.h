#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/media/AudioClipRef.h"

namespace zt {

template <class T>
class Fields;
class AudioSource;
class Button;
class GameObject;
class Image;
class InterstitialAd;
class RewardedVideoAd;
class Text;
struct AdReward;

// The weapon shop: a carousel of the weapons for sale (slot n is the weapon table's n-th
// weapon for sale, with its price, ownership key and message: the 870 shotgun, the AK-47,
// the M4, the L96), bought for gold and recorded in the store for the weapon selection,
// and a rewarded video that credits 100 gold. It reads gold and ownership once, on
// creation, and writes every change through to the store at once.
class ShopScript : public ComponentOf<ShopScript> {
public:
    static void Describe(Fields<ShopScript>& f);

    static constexpr std::int32_t kRewardGold = 100;
    // The carousel's slots, 1 to kSlots; it does not wrap at either end.
    static constexpr std::int32_t kSlots = 4;

    // Scene object names of the labels that tell the price of the weapon on display and
    // how much gold the player still lacks for it, and of the carousel's two buttons.

    std::int32_t m_gold = 0;
    Ref<AudioSource> audiosource; // plays the click
    AudioClipRef audioClick;
    std::shared_ptr<RewardedVideoAd> rewardBasedVideoAd; // the ad network's one rewarded video
    // Ownership of slots 1 to 4 as read on creation (and as bought since): "S" or "N".
    std::string shotgun870ID = "N";
    std::string ak47ID = "N";
    std::string m4ID = "N";
    std::string l96ID = "N";
    Ref<Text> goldUI; // scene object "goldUI", looked up on creation
    Ref<Text> txtMsg; // scene object "txtMessage", looked up on creation
    Ref<Text> txtPrice;     // kPriceLabel, looked up on creation: the price, as digits
    Ref<Text> txtShortfall; // kShortfallLabel: "N more gold needed", or empty
    Ref<Button> btnBuy;  // "BuyButton", looked up before the first frame
    Ref<Button> btnBack; // "BackButton"
    Ref<Text> txt1, txt2, txt3, txt4;              // slot captions; only the one on display is enabled
    Ref<GameObject> arma1, arma2, arma3, arma4;    // slot weapons; only the one on display is active
    Ref<Button> btnLeft;  // kPreviousButton
    Ref<Button> btnRight; // kNextButton
    std::int32_t armaAtual = 1; // the slot on display, 1 to kSlots
    Ref<Image> stokak47, stokl96, stokm4, stokshotgun870; // owned markers of slots 2, 4, 3, 1
    std::shared_ptr<InterstitialAd> interstitial;

    // Sets the gold label, waits 0.15 s.
    Routine UpdateScreen();
    void Left();
    void Right();
    // Buys the weapon on display when gold covers its price. A weapon already owned is not
    // charged again: nothing changes and no message is shown.
    void Buy();
    void Back();
    void MostraVideoReward();
    void ShowRewardBasedAd();
    // The rewarded video's reward: always 100 gold, whatever the network reports.
    void HandleOnAdRewarded(const AdReward& reward);
    void pagaRewardGold();

    // What the price labels say for the slot on display: its price as digits, and what
    // the gold lacks of it ("" when the gold covers it, or the weapon is owned already
    // and so not for sale again). Empty texts past the last weapon for sale.
    std::string priceText() const;
    std::string shortfallText() const;
    // Whether `button` is the carousel's button that points past its end from the slot on
    // display (previous at slot 1, next at the last): it stays pressable, and only clicks.
    bool pointsPastEnd(const Button& button) const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    // Listens to the rewarded video for as long as this shop exists: a reward is credited
    // once, to the open shop.
    void LoadRewardBasedAd();
    void showGold();
    void showMessage(const char* message);
    void showPrice();
    bool owns(std::int32_t slot) const;
    void showSlot(std::int32_t slot, bool shown);
};

} // namespace zt
