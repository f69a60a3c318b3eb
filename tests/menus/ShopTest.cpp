/*
 * Drives the ShopScript controller through a screen built in code, mostly by pressing its buttons
 * by object name, and compares labels, owned markers, clicks and saved keys. Gold and ownership
 * are read from the store when the shop opens, so a test sets them first, then calls open(), then
 * pages with goTo(), which counts from slot 1. Tests that open the shop repeatedly end each round
 * with Back() and a frame: the scene change clears the old objects, so the names are free again.
 * The ad tests add the delay between asking for a video and its reward, which arrives in a later
 * frame.
 */
#include <array>
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "flow/SaveKeys.h"
#include "game/ObjectNames.h"
#include "menus/MenuFixture.h"
#include "menus/ShopScript.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zt::menustest {
namespace {

constexpr const char* kWelcome = "Choose the weapon and click BUY button!";
constexpr const char* kNotLoaded = "Your ad is not loaded yet!";
constexpr const char* kConfirmed = "Gold Purchase confirmed!";

// One row of the price list: what a slot costs, the store key that records ownership, and the
// message a purchase shows.
struct Weapon {
    int slot;
    std::int32_t price;
    const char* key;
    const char* message;
};
// Rows stay in slot order from 1 to 4: the price test presses btnNext once per row and indexes its
// expected texts with slot - 1.
const std::array<Weapon, 4> kWeapons{{
    {1, 1000, SaveKeys::kShotgun870Owned, "Congratulations! You bought the 870 SHOTGUN weapon!"},
    {2, 2000, SaveKeys::kAk47Owned, "Congratulations! You bought the AK47 weapon!"},
    {3, 3000, SaveKeys::kM4Owned, "Congratulations! You bought the M4 weapon!"},
    {4, 4000, SaveKeys::kL96Owned, "Congratulations! You bought the L96 weapon!"},
}};

// The shop screen built in code: its labels and buttons by their names, four captions and
// weapons with only slot 1 showing, owned markers authored with `markersShown`.
class ShopTest : public MenuFixture {
protected:
    // Builds the labels and buttons first, then the shop on a sleeping object, and wakes it only
    // when all its references are set. The returned reference is good until Back() has changed the
    // scene.
    ShopScript& open(bool markersShown = false) {
        engine.CreateObject("goldUI").AddComponent<Text>();
        engine.CreateObject("txtMessage").AddComponent<Text>();
        engine.CreateObject(ObjectNames::kPriceLabel).AddComponent<Text>();
        engine.CreateObject(ObjectNames::kShortfallLabel).AddComponent<Text>();
        for (const char* name : {"BuyButton", "BackButton", "btnPrevious", "btnNext"}) {
            engine.CreateObject(name).AddComponent<Button>();
        }
        GameObject& o = sleepingObject("Shop");
        AudioSource& source = o.AddComponent<AudioSource>();
        ShopScript& shop = o.AddComponent<ShopScript>();
        shop.audiosource = &source;
        shop.audioClick = clip("click");
        // Pointers to the controller's own reference fields, so one loop can fill them. Index 0 is
        // slot 1: txt1, arma1 and stokshotgun870.
        Ref<Text>* captions[] = {&shop.txt1, &shop.txt2, &shop.txt3, &shop.txt4};
        Ref<GameObject>* weapons[] = {&shop.arma1, &shop.arma2, &shop.arma3, &shop.arma4};
        Ref<Image>* markers[] = {&shop.stokshotgun870, &shop.stokak47, &shop.stokm4, &shop.stokl96};
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i + 1);
            Text& caption = engine.CreateObject("Caption" + n).AddComponent<Text>();
            caption.enabled = i == 0;
            *captions[i] = &caption;
            GameObject& weapon = engine.CreateObject("Weapon" + n);
            // Weapons are switched by activating the object, captions by enabling the component.
            // shown() reads each in its own way.
            weapon.SetActive(i == 0);
            *weapons[i] = &weapon;
            Image& marker = engine.CreateObject("Owned" + n).AddComponent<Image>();
            marker.enabled = markersShown;
            *markers[i] = &marker;
        }
        // The controller wakes here, with every field set; the frame then lets it run before a
        // test looks at the labels.
        o.SetActive(true);
        frames(1);
        return shop;
    }
    std::string label(const char* name) const { return engine.Find(name)->GetComponent<Text>()->text; }
    std::string gold() const { return label("goldUI"); }
    std::string message() const { return label("txtMessage"); }
    std::string price() const { return label(ObjectNames::kPriceLabel); }
    std::string shortfall() const { return label(ObjectNames::kShortfallLabel); }
    // Returns the button's own answer, so a test can assert that the press was taken before it
    // checks the effect.
    bool click(const char* button) const { return engine.Find(button)->GetComponent<Button>()->Click(); }
    bool marker(int slot) const { return engine.Find("Owned" + std::to_string(slot))->GetComponent<Image>()->enabled; }
    // {caption enabled, weapon active} of each slot, as one text: "1100" for slot 1 of 4.
    std::string shown() const {
        std::string s;
        for (int i = 1; i <= 4; ++i) {
            const std::string n = std::to_string(i);
            const bool caption = engine.Find("Caption" + n)->GetComponent<Text>()->enabled;
            const bool weapon = engine.Find("Weapon" + n) != nullptr; // inactive objects are not found
            // A slot counts as shown only if both parts agree; a caption without its weapon fails
            // here. With slot 2 showing, the text is "0100".
            EXPECT_EQ(caption, weapon) << "slot " << i;
            s += caption ? '1' : '0';
        }
        return s;
    }
    // Counts from slot 1, so call it only on a freshly opened shop: goTo(3) presses twice. Each
    // press also makes a click. A failed ASSERT leaves this helper but not the calling test.
    void goTo(int slot) {
        for (int i = 1; i < slot; ++i) ASSERT_TRUE(click("btnNext"));
    }
    // The save also writes out other keys set just before, and leaves the store clean for later
    // IsDirty checks. Call it before open(), which reads the gold.
    void setGold(std::int32_t g) {
        store->SetInt(SaveKeys::kGold, g);
        ASSERT_TRUE(store->Save());
    }
};

TEST_F(ShopTest, OpeningShowsStoredGoldTheWelcomeAndNothingOwned) {
    ShopScript& shop = open();
    EXPECT_EQ(gold(), "0") << "no gold stored";
    EXPECT_EQ(shop.m_gold, 0);
    EXPECT_EQ(message(), kWelcome);
    for (const std::string* id : {&shop.shotgun870ID, &shop.ak47ID, &shop.m4ID, &shop.l96ID}) EXPECT_EQ(*id, "N");
    EXPECT_EQ(shop.armaAtual, 1);
    EXPECT_EQ(shown(), "1000");
    EXPECT_EQ(app->sleepTimeout, Application::kNeverSleep);
}

TEST_F(ShopTest, OwnershipIsReadFromEachWeaponKey) {
    struct Case {
        const char* what;
        const char* stored; // null: no key
        const char* field;
        // Authoring the markers as shown tells hiding apart from leaving alone. A missing key
        // gives "N" but leaves the marker as it was, while a stored value other than "S" hides it.
        // The comparison is case-sensitive, so "s" counts as not owned.
        bool marker; // markers are authored shown
    };
    for (const Case c : {Case{"no key", nullptr, "N", true}, Case{"owned", "S", "S", true},
                         Case{"N", "N", "N", false}, Case{"other text", "s", "N", false}}) {
        SCOPED_TRACE(c.what);
        store->DeleteAll();
        if (c.stored) {
            for (const Weapon& w : kWeapons) store->SetString(w.key, c.stored);
        }
        ShopScript& shop = open(true);
        for (const std::string* id : {&shop.shotgun870ID, &shop.ak47ID, &shop.m4ID, &shop.l96ID}) EXPECT_EQ(*id, c.field);
        for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(marker(slot), c.marker) << "slot " << slot;
        // Clears the scene for the next round; without it the next open() would find the old
        // labels under the same names.
        shop.Back();
        frames(1);
    }
}

TEST_F(ShopTest, TheCarouselStopsAtBothEnds) {
    ShopScript& shop = open();
    ASSERT_TRUE(click("btnPrevious"));
    EXPECT_EQ(shop.armaAtual, 1);
    EXPECT_EQ(shown(), "1000");
    EXPECT_EQ(clicks(), 1u) << "only the click";

    const char* expected[] = {"0100", "0010", "0001"};
    for (int slot = 2; slot <= 4; ++slot) {
        ASSERT_TRUE(click("btnNext"));
        EXPECT_EQ(shop.armaAtual, slot);
        EXPECT_EQ(shown(), expected[slot - 2]);
    }
    ASSERT_TRUE(click("btnNext"));
    EXPECT_EQ(shop.armaAtual, 4);
    EXPECT_EQ(shown(), "0001");
    for (int slot = 3; slot >= 1; --slot) ASSERT_TRUE(click("btnPrevious"));
    EXPECT_EQ(shop.armaAtual, 1);
    EXPECT_EQ(shown(), "1000");
    // One press at the left end, three to slot 4, one past the right end and three back make 8: a
    // press that turns no page still clicks.
    EXPECT_EQ(clicks(), 8u);
}

TEST_F(ShopTest, BuyingTakesExactlyThePriceAndNothingBelowIt) {
    for (const Weapon& w : kWeapons) {
        // The two sides of the limit, for slot 1 999 and 1000 gold: the first buys nothing and
        // keeps 999, the second buys and leaves 0.
        for (const std::int32_t have : {w.price - 1, w.price}) {
            SCOPED_TRACE("slot " + std::to_string(w.slot) + " with " + std::to_string(have) + " gold");
            store->DeleteAll();
            setGold(have);
            ShopScript& shop = open();
            goTo(w.slot);
            // Drops the clicks goTo() made, so that the count below is the BUY press alone.
            recorder->clear();
            ASSERT_TRUE(click("BuyButton"));
            EXPECT_EQ(clicks(), 1u);
            const bool bought = have >= w.price;
            EXPECT_EQ(shop.m_gold, bought ? 0 : have);
            EXPECT_EQ(gold(), std::to_string(shop.m_gold));
            EXPECT_EQ(store->PeekSaved(SaveKeys::kGold), std::to_string(shop.m_gold));
            // A refused purchase must leave the key missing, not store "N" under it.
            EXPECT_EQ(store->PeekSaved(w.key), bought ? std::optional<std::string>("S") : std::nullopt);
            EXPECT_EQ(message(), bought ? w.message : kWelcome);
            EXPECT_EQ(marker(w.slot), bought);
            for (const Weapon& other : kWeapons) {
                if (other.slot != w.slot) {
                    EXPECT_FALSE(store->HasKey(other.key));
                }
            }
            shop.Back();
            frames(1);
        }
    }
}

TEST_F(ShopTest, AWeaponAlreadyOwnedIsNotChargedAgain) {
    // Enough for two purchases at 1000, so a second charge would show as 0 gold rather than be
    // refused for lack of money.
    setGold(2000);
    ShopScript& shop = open();
    ASSERT_TRUE(click("BuyButton"));
    ASSERT_EQ(shop.m_gold, 1000);
    // Blanked because the first purchase has already set the message; a repeat of the same text
    // would otherwise go unnoticed.
    shop.txtMsg->text = "";
    ASSERT_TRUE(click("BuyButton"));
    EXPECT_EQ(shop.m_gold, 1000);
    EXPECT_EQ(store->PeekSaved(SaveKeys::kGold), "1000");
    EXPECT_EQ(store->GetString(SaveKeys::kShotgun870Owned), "S");
    EXPECT_EQ(message(), "") << "the purchase message is not shown again";
    EXPECT_EQ(clicks(), 2u);
}

TEST_F(ShopTest, AWeaponOwnedBeforeOpeningIsNotChargedAndAnOddValueIsOverwritten) {
    setGold(9000);
    // Slot 2 is owned, while slot 3 holds text that does not count as owned. 9000 gold covers
    // both, so only ownership can stop a charge: slot 2 leaves 9000, slot 3 takes 3000 and leaves
    // 6000.
    store->SetString(SaveKeys::kAk47Owned, "S");
    store->SetString(SaveKeys::kM4Owned, "N");
    ASSERT_TRUE(store->Save());
    ShopScript& shop = open();
    goTo(2);
    ASSERT_TRUE(click("BuyButton"));
    EXPECT_EQ(shop.m_gold, 9000);
    EXPECT_FALSE(store->IsDirty()) << "nothing written";
    EXPECT_EQ(message(), kWelcome);

    ASSERT_TRUE(click("btnNext"));
    ASSERT_TRUE(click("BuyButton"));
    EXPECT_EQ(shop.m_gold, 6000);
    EXPECT_EQ(store->PeekSaved(SaveKeys::kM4Owned), "S");
    EXPECT_EQ(shop.m4ID, "S");
}

TEST_F(ShopTest, ThePriceAndTheShortfallFollowEveryPageTurnAndPurchase) {
    setGold(2500);
    ShopScript& shop = open();
    // With 2500 gold, slots 1 and 2 are affordable, slot 3 lacks 3000 - 2500 = 500 and slot 4
    // lacks 1500.
    const char* lacking[] = {"", "", "500 more gold needed", "1500 more gold needed"};
    EXPECT_EQ(price(), "1000") << "on opening";
    EXPECT_EQ(shortfall(), "");
    for (const Weapon& w : kWeapons) {
        SCOPED_TRACE("slot " + std::to_string(w.slot));
        EXPECT_EQ(price(), std::to_string(w.price));
        EXPECT_EQ(shortfall(), lacking[w.slot - 1]);
        // No press after the last slot, so the two presses back below lead from slot 4 to slot 2.
        if (w.slot < ShopScript::kSlots) {
            ASSERT_TRUE(click("btnNext"));
        }
    }
    ASSERT_TRUE(click("btnPrevious"));
    ASSERT_TRUE(click("btnPrevious"));
    ShopScript& again = shop;
    ASSERT_TRUE(click("BuyButton"));
    ASSERT_EQ(again.m_gold, 500);
    EXPECT_EQ(price(), "2000");
    // By the numbers alone 2000 - 500 would leave 1500 missing; ownership is what empties the
    // label.
    EXPECT_EQ(shortfall(), "") << "owned: not for sale again";
    ASSERT_TRUE(click("btnPrevious"));
    EXPECT_EQ(price(), "1000");
    EXPECT_EQ(shortfall(), "500 more gold needed");
    ASSERT_TRUE(click("BuyButton")); // short: nothing bought, the labels stay true
    EXPECT_EQ(shortfall(), "500 more gold needed");
    again.pagaRewardGold();
    // The reward lifts the gold from 500 to 600, and 1000 - 600 leaves 400. The label has to
    // follow without a page turn.
    EXPECT_EQ(shortfall(), "400 more gold needed") << "after the reward";
    EXPECT_EQ(message(), kConfirmed) << "the message line keeps its own texts";
}

TEST_F(ShopTest, TheShortfallIsWhatTheGoldLacksOfThePrice) {
    struct Case {
        std::int32_t gold;
        int slot;
        const char* owned; // store key set to "S" first, or null
        const char* expected;
    };
    const Case cases[] = {
        {999, 1, nullptr, "1 more gold needed"},
        {1000, 1, nullptr, ""},
        {1001, 1, nullptr, ""},
        {0, 4, nullptr, "4000 more gold needed"},
        {-5, 1, nullptr, "1005 more gold needed"},
        // A running total far below zero: the difference is past int32, and still exact.
        {INT32_MIN, 4, nullptr, "2147487648 more gold needed"},
        {0, 3, SaveKeys::kM4Owned, ""},
    };
    // The owned key is set before setGold(), whose save covers both. The int32 minimum at slot 4
    // gives 4000 + 2147483648 = 2147487648, so the subtraction needs a type wider than int32.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gold) + " gold at slot " + std::to_string(c.slot));
        store->DeleteAll();
        if (c.owned) store->SetString(c.owned, "S");
        setGold(c.gold);
        ShopScript& shop = open();
        goTo(c.slot);
        EXPECT_EQ(shortfall(), c.expected);
        EXPECT_EQ(shop.shortfallText(), c.expected);
        shop.Back();
        frames(1);
    }
}

TEST_F(ShopTest, OnlyTheArrowAtAnEndPointsPastItAndBothStayPressable) {
    ShopScript& shop = open();
    Button& previous = *engine.Find("btnPrevious")->GetComponent<Button>();
    Button& next = *engine.Find("btnNext")->GetComponent<Button>();
    // Indexed by slot - 1. The question is asked per button and current slot, and the answer does
    // not disable the button: a press at the end is still accepted.
    const bool pastPrevious[] = {true, false, false, false}, pastNext[] = {false, false, false, true};
    for (int slot = 1; slot <= ShopScript::kSlots; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        ASSERT_EQ(shop.armaAtual, slot);
        EXPECT_EQ(shop.pointsPastEnd(previous), pastPrevious[slot - 1]);
        EXPECT_EQ(shop.pointsPastEnd(next), pastNext[slot - 1]);
        EXPECT_TRUE(previous.pressable());
        EXPECT_TRUE(next.pressable());
        if (slot < ShopScript::kSlots) {
            ASSERT_TRUE(click("btnNext"));
        }
    }
    recorder->clear();
    ASSERT_TRUE(click("btnNext")) << "pressed past the end";
    EXPECT_EQ(clicks(), 1u) << "and it clicks";
    EXPECT_EQ(shop.armaAtual, ShopScript::kSlots);
    // Even at the last slot, a button that is not an arrow points past nothing.
    EXPECT_FALSE(shop.pointsPastEnd(*engine.Find("BuyButton")->GetComponent<Button>()));
}

class ShopAdsTest : public ShopTest {
protected:
    // Counts only accepted shows, those that put an ad on screen; refused attempts are recorded
    // too and would blur the count.
    std::size_t shows(AdKind kind) const { return adCalls(AdCall::What::Show, kind, true); }
};

TEST_F(ShopAdsTest, StartRequestsOneInterstitialAndTheRewardedVideoPerVisit) {
    open();
    // Ten frames give a request repeated in every frame the chance to show up in the counts.
    frames(10);
    EXPECT_EQ(adCalls(AdCall::What::Load, AdKind::Interstitial), 1u);
    EXPECT_EQ(adCalls(AdCall::What::Load, AdKind::RewardedVideo), 1u);
}

TEST_F(ShopAdsTest, TheVideoButtonWithNothingLoadedSaysSo) {
    useAds("none");
    ShopScript& shop = open();
    frames(2);
    // Removes the calls made while opening, so that index 0 below is the first call made by the
    // video button.
    ads->clearCalls();
    shop.MostraVideoReward();
    EXPECT_EQ(message(), kNotLoaded);
    EXPECT_EQ(clicks(), 1u);
    ASSERT_EQ(ads->calls().size(), 2u) << "the interstitial had not loaded, so it is not asked to show";
    EXPECT_EQ(ads->calls()[0].what, AdCall::What::Initialize);
    EXPECT_EQ(ads->calls()[1].what, AdCall::What::Show);
    EXPECT_EQ(ads->calls()[1].kind, AdKind::Video) << "the service's default placement";
    EXPECT_EQ(ads->calls()[1].name, "video");
    frames(5);
    EXPECT_EQ(shop.m_gold, 0);
}

TEST_F(ShopAdsTest, AWatchedRewardedVideoCreditsOneHundredOnce) {
    setGold(250);
    ShopScript& shop = open();
    frames(2); // both loads complete
    shop.MostraVideoReward();
    EXPECT_EQ(shows(AdKind::Interstitial), 1u);
    EXPECT_EQ(shows(AdKind::RewardedVideo), 1u);
    // The reward is not paid inside the call: the message is still the welcome here and changes
    // only after the frames below.
    EXPECT_EQ(message(), kWelcome);
    frames(5);
    EXPECT_EQ(shop.m_gold, 350);
    EXPECT_EQ(gold(), "350");
    EXPECT_EQ(store->PeekSaved(SaveKeys::kGold), "350");
    EXPECT_EQ(message(), kConfirmed);

    // Nothing is requested again in the same visit.
    shop.MostraVideoReward();
    // The first press used up what had been loaded on opening, so this one finds no video and adds
    // nothing to the 350.
    EXPECT_EQ(message(), kNotLoaded);
    frames(5);
    EXPECT_EQ(shop.m_gold, 350);
}

TEST_F(ShopAdsTest, ARewardAfterTheShopClosedIsCreditedToNobody) {
    setGold(0);
    ShopScript& first = open();
    frames(2);
    first.MostraVideoReward();
    first.Back(); // the scene changes before the reward is reported
    frames(3);
    ASSERT_EQ(loads, (std::vector<int>{0}));
    EXPECT_EQ(store->GetInt(SaveKeys::kGold), 0);

    // The next visit is credited once, not once per visit.
    ShopScript& second = open();
    frames(2);
    second.MostraVideoReward();
    frames(5);
    // The store held 0 when this visit opened, so 100 is exactly one reward, with nothing carried
    // over from the first visit.
    EXPECT_EQ(second.m_gold, 100);
    EXPECT_EQ(store->PeekSaved(SaveKeys::kGold), "100");
}

// Runs on a plain Engine with no ads, store or audio added, and with the message label as the only
// one. The video button and the reward must both cope with what is absent; the reward still counts
// in m_gold.
TEST(ShopBareTest, WithoutServicesTheVideoButtonOnlySaysSo) {
    Engine bare;
    GameObject& o = bare.CreateObject("txtMessage");
    Text& msg = o.AddComponent<Text>();
    ShopScript& shop = bare.CreateObject("Shop").AddComponent<ShopScript>();
    // Gives the shop its first frame before its methods are called.
    bare.Tick(kFrame);
    shop.MostraVideoReward();
    EXPECT_EQ(msg.text, kNotLoaded);
    shop.pagaRewardGold();
    EXPECT_EQ(shop.m_gold, 100);
    EXPECT_EQ(msg.text, kConfirmed);
}

TEST_F(ShopTest, BackClicksAndLoadsTheMainMenuByName) {
    open();
    // Pressed through the button, unlike the loops that call Back() themselves, so the button's
    // wiring is covered as well.
    ASSERT_TRUE(click("BackButton"));
    EXPECT_EQ(clicks(), 1u);
    frames(1);
    EXPECT_EQ(loads, (std::vector<int>{0}));
}

} // namespace
} // namespace zt::menustest
