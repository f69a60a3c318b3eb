/*
 * Runs the weapon shop around two pieces of state: the gold in m_gold and the slot on display in
 * armaAtual. Awake loads gold and ownership and fills the labels, then Start requests the ads and
 * binds the buttons. Left and Right move the slot, Buy turns gold into ownership, and a finished
 * rewarded video comes back through HandleOnAdRewarded to pagaRewardGold. slotAt ties a slot
 * number to its weapon row and to the shop's fields, so the other methods need no case per weapon.
 * Code that changes gold or the slot must call showPrice afterwards, since nothing else refreshes
 * the price labels.
 */
#include "menus/ShopScript.h"

#include <iterator>
#include <optional>
#include <string>

#include "flow/Saturating.h"
#include "flow/SaveKeys.h"
#include "game/ObjectNames.h"
#include "game/WeaponRows.h"
#include "menus/MenuSettings.h"
#include "menus/MenuSupport.h"
#include "platform/ads/AdProviders.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/data/Fields.h"
#include "platform/media/AudioSource.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zt {

namespace {

constexpr const char* kWelcome = "Choose the weapon and click BUY button!";
constexpr const char* kAdNotLoaded = "Your ad is not loaded yet!";
constexpr const char* kGoldConfirmed = "Gold Purchase confirmed!";
constexpr float kScreenRefresh = 0.15f;

// One slot of the carousel: the weapon for sale there (the weapon table's n-th weapon for
// sale is slot n: its price, ownership key and message) and the shop's fields that show it.
struct Slot {
    // Points into the weapon table and is null in kSlotFields; slotAt fills it in on the copy it
    // returns.
    const WeaponRow* row;
    // Pointers to members name a field without naming a shop, so one constant table serves any
    // instance through this->*.
    std::string ShopScript::*owned;
    Ref<Image> ShopScript::*marker;
    Ref<Text> ShopScript::*caption;
    Ref<GameObject> ShopScript::*weapon;
};

// The fields of slots 1 to 4, in carousel order.
constexpr Slot kSlotFields[] = {
    {nullptr, &ShopScript::shotgun870ID, &ShopScript::stokshotgun870, &ShopScript::txt1, &ShopScript::arma1},
    {nullptr, &ShopScript::ak47ID, &ShopScript::stokak47, &ShopScript::txt2, &ShopScript::arma2},
    {nullptr, &ShopScript::m4ID, &ShopScript::stokm4, &ShopScript::txt3, &ShopScript::arma3},
    {nullptr, &ShopScript::l96ID, &ShopScript::stokl96, &ShopScript::txt4, &ShopScript::arma4},
};
// The table may have spare slots but not too few: a weapon without a slot could not be shown or
// bought.
static_assert(WeaponRows::soldCount() <= std::size(kSlotFields), "every weapon for sale needs a slot of the shop");
static_assert(std::size(kSlotFields) == ShopScript::kSlots, "one set of fields per slot of the carousel");

// Slot `number` (from 1) with its weapon; nothing past the last weapon for sale.
std::optional<Slot> slotAt(std::int32_t number) {
    // The range check must come first, as number - 1 indexes the array. Number 2 gives the second
    // set of fields and the second weapon for sale; 0 and 5 give nothing.
    if (number < 1 || number > static_cast<std::int32_t>(std::size(kSlotFields))) return std::nullopt;
    const WeaponRow* row = WeaponRows::soldRow(static_cast<std::size_t>(number));
    if (!row) return std::nullopt;
    Slot slot = kSlotFields[number - 1];
    slot.row = row;
    return slot;
}

template <class T>
Ref<T> componentNamed(Engine& engine, const char* name) {
    // A missing object gives an empty Ref, which the callers test through get() before use, so a
    // scene without that label or button still runs.
    GameObject* object = engine.Find(name);
    return object ? Ref<T>(object->GetComponent<T>()) : Ref<T>();
}

void setEnabled(const Ref<Image>& image, bool on) {
    if (Image* i = image.get()) i->enabled = on;
}

} // namespace

void ShopScript::Describe(Fields<ShopScript>& f) {
    // Only what the scene supplies is listed. Gold, ownership, labels and buttons are left out
    // because Awake and Start fill them.
    f.field("audiosource", &ShopScript::audiosource)
        .field("audioClick", &ShopScript::audioClick)
        .field("txt1", &ShopScript::txt1)
        .field("txt2", &ShopScript::txt2)
        .field("txt3", &ShopScript::txt3)
        .field("txt4", &ShopScript::txt4)
        .field("arma1", &ShopScript::arma1)
        .field("arma2", &ShopScript::arma2)
        .field("arma3", &ShopScript::arma3)
        .field("arma4", &ShopScript::arma4)
        .field("stokak47", &ShopScript::stokak47)
        .field("stokl96", &ShopScript::stokl96)
        .field("stokm4", &ShopScript::stokm4)
        .field("stokshotgun870", &ShopScript::stokshotgun870)
        .method("Left", &ShopScript::Left)
        .method("Right", &ShopScript::Right)
        .method("Buy", &ShopScript::Buy)
        .method("Back", &ShopScript::Back)
        .method("MostraVideoReward", &ShopScript::MostraVideoReward)
        .method("pagaRewardGold", &ShopScript::pagaRewardGold);
}

void ShopScript::Awake() {
    if (Application* app = engine().module<Application>()) app->sleepTimeout = Application::kNeverSleep;
    PrefStore* store = Prefs::of(engine());
    m_gold = store && store->HasKey(SaveKeys::kGold) ? store->GetInt(SaveKeys::kGold) : 0;

    // The labels are looked up before the show calls below, which do nothing on an empty
    // reference.
    goldUI = componentNamed<Text>(engine(), ObjectNames::kGoldLabel);
    txtMsg = componentNamed<Text>(engine(), ObjectNames::kShopMessage);
    txtPrice = componentNamed<Text>(engine(), ObjectNames::kPriceLabel);
    txtShortfall = componentNamed<Text>(engine(), ObjectNames::kShortfallLabel);
    showGold();
    showMessage(kWelcome);

    if (store) {
        // A slot without a key keeps "N" and its marker as the scene made it.
        for (std::int32_t number : {1, 2, 4, 3}) {
            const std::optional<Slot> slot = slotAt(number);
            if (!slot || !store->HasKey(slot->row->ownedKey)) continue;
            // Any stored text other than the owned value counts as not owned, and the marker is
            // then switched off explicitly.
            const bool owned = store->GetString(slot->row->ownedKey) == SaveKeys::kOwnedValue;
            this->*slot->owned = owned ? SaveKeys::kOwnedValue : "N";
            setEnabled(this->*slot->marker, owned);
        }
    }
    showPrice();
}

void ShopScript::Start() {
    // Both ads are requested on opening because loading takes time; MostraVideoReward shows what
    // has arrived by the time it is pressed.
    const AdIdentifiers ids = MenuSettings{}.ads;
    if (AdProviders* ads = engine().module<AdProviders>()) {
        interstitial = ads->network().CreateInterstitial(ids.interstitialUnitId);
        interstitial->Load(AdRequest::Default());
    }
    LoadRewardBasedAd();

    btnBack = componentNamed<Button>(engine(), ObjectNames::kBackButton);
    btnBuy = componentNamed<Button>(engine(), ObjectNames::kBuyButton);
    btnLeft = componentNamed<Button>(engine(), ObjectNames::kShopPreviousButton);
    btnRight = componentNamed<Button>(engine(), ObjectNames::kShopNextButton);
    // Clicks are bound here in code, each subscription tied to this shop. A button absent from the
    // scene is skipped and the others still work.
    if (Button* b = btnBack.get()) b->onClick.Subscribe(*this, [this] { Back(); });
    if (Button* b = btnBuy.get()) b->onClick.Subscribe(*this, [this] { Buy(); });
    if (Button* b = btnLeft.get()) b->onClick.Subscribe(*this, [this] { Left(); });
    if (Button* b = btnRight.get()) b->onClick.Subscribe(*this, [this] { Right(); });

    showGold();
}

void ShopScript::LoadRewardBasedAd() {
    AdProviders* ads = engine().module<AdProviders>();
    // Without ad providers rewardBasedVideoAd stays null, which ShowRewardBasedAd treats like an
    // ad that has not loaded.
    if (!ads) return;
    rewardBasedVideoAd = ads->network().rewardedVideo();
    rewardBasedVideoAd->Load(AdRequest::Default(), MenuSettings{}.ads.rewardedVideoUnitId);
    // Bound to this shop: the network's rewarded video outlives every visit, and a reward
    // that arrives after the shop has closed is nobody's.
    rewardBasedVideoAd->OnRewarded.Subscribe(*this, [this](const AdReward& reward) { HandleOnAdRewarded(reward); });
}

void ShopScript::FixedUpdate() {
    // Writes the label from m_gold on each fixed step, so a change of gold shows up even if the
    // code that made it does not call showGold.
    showGold();
    StartRoutine(UpdateScreen());
}

Routine ShopScript::UpdateScreen() {
    showGold();
    // The label is set before the wait and nothing follows it, so a routine cut short here leaves
    // no work undone.
    co_await Wait{kScreenRefresh};
}

void ShopScript::showGold() {
    if (Text* text = goldUI.get()) text->text = std::to_string(m_gold);
}

void ShopScript::showMessage(const char* message) {
    if (Text* text = txtMsg.get()) text->text = message;
}

bool ShopScript::owns(std::int32_t number) const {
    const std::optional<Slot> slot = slotAt(number);
    if (!slot) return false;
    // The field answers first and covers a purchase made without a store; the store is asked next
    // and covers a key written after Awake read them. Either is enough to count as owned.
    if (this->*slot->owned == SaveKeys::kOwnedValue) return true;
    const PrefStore* store = Prefs::of(engine());
    return store && store->GetString(slot->row->ownedKey) == SaveKeys::kOwnedValue;
}

std::string ShopScript::priceText() const {
    const std::optional<Slot> slot = slotAt(armaAtual);
    return slot ? std::to_string(slot->row->price) : std::string();
}

std::string ShopScript::shortfallText() const {
    const std::optional<Slot> slot = slotAt(armaAtual);
    if (!slot || owns(armaAtual)) return {};
    // 64-bit: a price less a gold far below zero is past the range of int32.
    const std::int64_t lacking = static_cast<std::int64_t>(slot->row->price) - m_gold;
    return lacking > 0 ? std::to_string(lacking) + " more gold needed" : std::string();
}

bool ShopScript::pointsPastEnd(const Button& button) const {
    // Compares addresses, so it recognises the very buttons found in Start. The right end is
    // kSlots, not the number of weapons for sale.
    return (&button == btnLeft.get() && armaAtual <= 1) || (&button == btnRight.get() && armaAtual >= kSlots);
}

void ShopScript::showPrice() {
    // Both texts are worked out from armaAtual and m_gold at the time of the call, so callers must
    // update those first.
    if (Text* text = txtPrice.get()) text->text = priceText();
    if (Text* text = txtShortfall.get()) text->text = shortfallText();
}

void ShopScript::showSlot(std::int32_t number, bool shown) {
    // A slot with no weapon for sale is left untouched, its caption and weapon object staying as
    // the scene made them.
    const std::optional<Slot> slot = slotAt(number);
    if (!slot) return;
    if (Text* caption = (this->*slot->caption).get()) caption->enabled = shown;
    if (GameObject* weapon = (this->*slot->weapon).get()) weapon->SetActive(shown);
}

void ShopScript::Right() {
    // The click comes before the range check, so a press at the end of the carousel is still
    // heard.
    playClick(audiosource, audioClick);
    if (armaAtual < 1 || armaAtual >= kSlots) return; // no wrap past the last slot
    // From slot 2 this hides 2, shows 3 and sets armaAtual to 3. Both calls use the old number, so
    // the increment has to follow them, and showPrice has to follow the increment.
    showSlot(armaAtual, false);
    showSlot(armaAtual + 1, true);
    ++armaAtual;
    showPrice();
}

void ShopScript::Left() {
    playClick(audiosource, audioClick);
    // From slot 3 the lower neighbour 2 is shown; at slot 1 the method stops here, before slot 0
    // could be selected.
    if (armaAtual < 2 || armaAtual > kSlots) return; // no wrap past slot 1
    showSlot(armaAtual, false);
    showSlot(armaAtual - 1, true);
    --armaAtual;
    showPrice();
}

void ShopScript::Buy() {
    playClick(audiosource, audioClick);
    PrefStore* store = Prefs::of(engine());
    if (const std::optional<Slot> slot = slotAt(armaAtual)) {
        const WeaponRow& row = *slot->row;
        // Ownership is tested first so a second press cannot charge again, and the gold test keeps
        // the balance from dropping below zero for prices of zero or more. With 700 gold and a
        // price of 500, 200 remain; with exactly 500 the purchase goes through and leaves 0.
        if (!owns(armaAtual) && m_gold >= row.price) {
            m_gold -= row.price;
            this->*slot->owned = SaveKeys::kOwnedValue;
            // Without a store the purchase still counts, but only in this shop's fields.
            if (store) {
                // One save covers the weapon and the gold.
                store->SetString(row.ownedKey, SaveKeys::kOwnedValue);
                store->SetInt(SaveKeys::kGold, m_gold);
                store->Save();
            }
            showMessage(row.boughtMessage);
            setEnabled(this->*slot->marker, true);
            StartRoutine(UpdateScreen());
        }
    }
    // Runs for refused purchases too. After a successful one the shortfall text empties, because
    // the weapon is now owned.
    showGold();
    showPrice();
}

void ShopScript::Back() {
    playClick(audiosource, audioClick);
    engine().scenes().LoadScene(MenuScenes::kMainMenuName);
}

void ShopScript::MostraVideoReward() {
    // The interstitial is an extra that is skipped when it has not loaded, and showing it credits
    // no gold.
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
    playClick(audiosource, audioClick);
    ShowRewardBasedAd();
}

void ShopScript::ShowRewardBasedAd() {
    // This service and the rewarded video below are separate: gold comes from the OnRewarded
    // subscription made in LoadRewardBasedAd, not from this call.
    if (AdProviders* ads = engine().module<AdProviders>()) {
        const AdIdentifiers ids = MenuSettings{}.ads;
        VideoAdService& service = ads->videoAds();
        service.Initialize(ids.gameId, ids.testMode);
        service.Show(); // the default placement; it pays nothing
    }
    // The null test covers a shop opened without ad providers; the player then gets the same
    // message as for an ad still loading.
    if (rewardBasedVideoAd && rewardBasedVideoAd->IsLoaded()) rewardBasedVideoAd->Show();
    else showMessage(kAdNotLoaded);
}

void ShopScript::HandleOnAdRewarded(const AdReward& /*reward*/) { pagaRewardGold(); }

void ShopScript::pagaRewardGold() {
    // Gold is raised before it is stored and shown, so the store and the labels receive the new
    // total. From 320 gold it becomes 420, and for an unowned weapon at 500 the shortfall drops
    // from 180 to 80.
    m_gold = saturatingAdd(m_gold, kRewardGold);
    if (PrefStore* store = Prefs::of(engine())) {
        store->SetInt(SaveKeys::kGold, m_gold);
        // Saved at once, so the reward does not depend on a later purchase to become durable.
        store->Save();
    }
    showGold();
    showMessage(kGoldConfirmed);
    showPrice();
    StartRoutine(UpdateScreen());
}

} // namespace zt
