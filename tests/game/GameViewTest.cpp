/*
 * Checks the read-only picture GameView gives of a level in play against the live combat objects,
 * and the presses PlayerCommands makes on the player's behalf. The fixture builds a small level
 * with a holder, two weapons, a scope and controls, and runs one frame so their first-frame work
 * is done. Tests then change the objects or press a command, let frames pass, and ask a fresh view
 * what it sees. Commands only queue input, so their effect shows after the next frame. Disabled
 * components and inactive objects must drop out of the answers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "combat/Barril.h"
#include "combat/CombatFixture.h"
#include "combat/DestroyHole.h"
#include "combat/Gun.h"
#include "combat/PlayerControls.h"
#include "combat/Scope.h"
#include "combat/Target.h"
#include "combat/WeaponSwitch.h"
#include "flow/SaveKeys.h"
#include "game/GameView.h"
#include "game/WeaponRows.h"
#include "game/PlayerCommands.h"
#include "platform/media/ParticleSystem.h"

namespace zt::combattest {
namespace {

using ::testing::ElementsAre;

// A level's player: a holder with the pistol and the AK-47 (owned), the scope with its
// overlay and the controls.
class GameViewTest : public CombatFixture {
protected:
    GameViewTest() {
        // Stored before the weapons and the holder exist, so the AK-47 already counts as owned
        // when the first frame runs.
        store->SetString(SaveKeys::kAk47Owned, SaveKeys::kOwnedValue);
        GameObject& h = engine.CreateObject("WeaponHolder");
        pistol = &weapon(WeaponKeys::kPistol, &h);
        ak = &weapon(WeaponKeys::kAk47, &h);
        // Starts inactive so that the pistol is the weapon in hand. Its own first frame, which
        // fills the magazine, therefore waits until a weapon change activates it.
        ak->gameObject().SetActive(false);
        holder = &h.AddComponent<WeaponSwitch>();
        overlay = &engine.CreateObject("ScopeOverlay");
        overlay->SetActive(false);
        scope = &engine.CreateObject("Scope").AddComponent<Scope>();
        scope->scopeOverlay = overlay;
        scope->mainCamera = camera;
        controls = &engine.CreateObject("Controls").AddComponent<PlayerControls>();
        aimAlong(Vec3{0.0f, 1.0f, 0.0f});
        // Without this frame the pistol's magazine would still be unfilled when the first test
        // compares it with maxAmo.
        frames(1);
    }

    // A new view is made on every call, so each expectation reads the engine as it is now and not
    // an earlier snapshot.
    GameView view() const { return GameView(engine); }

    Gun* pistol = nullptr;
    Gun* ak = nullptr;
    WeaponSwitch* holder = nullptr;
    GameObject* overlay = nullptr;
    Scope* scope = nullptr;
    PlayerControls* controls = nullptr;
};

TEST_F(GameViewTest, TheWeaponInHandIsTheOneTheControlsFireWithItsMagazineAndReload) {
    ASSERT_TRUE(view().inLevel());
    GameView::Weapon w = view().weapon();
    EXPECT_EQ(w.object, &pistol->gameObject());
    EXPECT_EQ(w.key, WeaponKeys::kPistol);
    EXPECT_EQ(w.ammo, pistol->maxAmo) << "its first frame filled the magazine";
    EXPECT_EQ(w.magazine, pistol->maxAmo);
    EXPECT_FALSE(w.reloading);

    PlayerCommands(engine).changeWeapon();
    frames(2); // the AK-47's first frame fills its magazine
    EXPECT_EQ(view().weapon().object, &ak->gameObject());
    EXPECT_EQ(controls->activeGun(), ak) << "the view and the controls agree";
    // Only the component is switched off here while its object stays active, which checks the
    // enabled flag apart from the holder's activity tested at the end.
    ak->enabled = false;
    EXPECT_EQ(view().weapon().object, nullptr) << "a disabled weapon is not in the hands";
    ak->enabled = true;

    // An empty magazine reloads at the next press; the view follows the reload to its end.
    ak->currentAmmo = 0;
    PlayerCommands(engine).fire();
    frames(1);
    w = view().weapon();
    ASSERT_TRUE(w.reloading);
    EXPECT_EQ(w.reloadSeconds, ak->reloadTime);
    // Progress is measured over the reload time less its tail, so half of this span reads about
    // 0.5. The magazine is full again once the span is over, not after the whole reloadTime.
    const float refill = ak->reloadTime - GameView::kReloadTail;
    EXPECT_LT(w.reloadProgress, 0.1f);
    run(refill * 0.5f);
    EXPECT_NEAR(view().weapon().reloadProgress, 0.5f, 0.05f);
    // The extra 0.05 s carries the clock past the end of the refill, whatever the two halves lose
    // to rounding into frames.
    run(refill * 0.5f + 0.05f);
    w = view().weapon();
    EXPECT_FALSE(w.reloading);
    EXPECT_EQ(w.reloadProgress, 0.0f) << "no reload under way";
    EXPECT_EQ(w.ammo, ak->maxAmo);

    holder->gameObject().SetActive(false);
    EXPECT_EQ(view().weapon().object, nullptr) << "weapons under an inactive holder are not in the hands";
}

TEST_F(GameViewTest, WithoutAHolderTheFirstEnabledWeaponIsInTheHands) {
    engine.Destroy(holder->gameObject());
    engine.Destroy(controls->gameObject());
    Gun& loose = weapon(WeaponKeys::kPistol);
    Gun& second = weapon(WeaponKeys::kAk47);
    // The earlier weapon is disabled, so the search has to pass over it and return the second one.
    loose.enabled = false;
    EXPECT_FALSE(view().inLevel());
    EXPECT_EQ(view().weapon().object, &second.gameObject());
}

TEST_F(GameViewTest, TheScopeStateFollowsEachPress) {
    GameView::Scope s = view().scope();
    EXPECT_TRUE(s.present);
    EXPECT_FALSE(s.zoomed);
    EXPECT_FALSE(s.overlayShown);

    PlayerCommands(engine).scope();
    frames(1);
    // The overlay is checked one frame after the press, while the zoom is checked only after a
    // further 0.2 s. Leaving the scope clears both within a single frame.
    EXPECT_TRUE(view().scope().overlayShown);
    run(0.2f);
    s = view().scope();
    EXPECT_TRUE(s.zoomed);
    EXPECT_TRUE(s.overlayShown);

    PlayerCommands(engine).scope();
    frames(1);
    s = view().scope();
    EXPECT_FALSE(s.zoomed);
    EXPECT_FALSE(s.overlayShown);

    scope->gameObject().SetActive(false);
    EXPECT_FALSE(view().scope().present) << "a scope on an inactive object is not there";
}

TEST_F(GameViewTest, EffectsAreNamedByEnabledWeaponsTargetsAndBarrelsInObjectOrder) {
    auto effect = [this](const char* name) { return &engine.CreateObject(name).AddComponent<ParticleSystem>(); };
    ParticleSystem* blood = effect("Blood");
    ParticleSystem* burst = effect("Burst");
    ParticleSystem* blast = effect("Blast");
    Target& zombie = engine.CreateObject("Zombie").AddComponent<Target>();
    zombie.bloodSplater = blood;
    zombie.explosao = burst;
    Barril& barrel = engine.CreateObject("Barrel").AddComponent<Barril>();
    barrel.explosao = blast;
    Target& off = engine.CreateObject("Off").AddComponent<Target>();
    // This target is given an effect of its own so that its absence from the list proves the
    // disabled component was skipped, not that it had nothing to name.
    off.bloodSplater = effect("Unused");
    off.enabled = false;

    std::vector<GameView::NamedEffect> named;
    std::vector<const std::string*> impacts;
    view().namedEffects(named, impacts);
    std::vector<std::pair<const ParticleSystem*, GameView::Part>> got;
    for (const GameView::NamedEffect& n : named) got.emplace_back(n.system, n.part);
    // The pistol (the AK-47's object is inactive), then the zombie and the barrel.
    EXPECT_THAT(got, ElementsAre(std::make_pair(pistol->muzzleFlash.get(), GameView::Part::MuzzleFlash),
                                 std::make_pair(blood, GameView::Part::Blood),
                                 std::make_pair(burst, GameView::Part::Explosion),
                                 std::make_pair(blast, GameView::Part::Explosion)));
    // Impact effects come back as names rather than particle systems, and only the pistol adds
    // one: the AK-47's object is inactive.
    ASSERT_EQ(impacts.size(), 1u);
    EXPECT_EQ(*impacts[0], pistol->impactEffect->name());
}

TEST_F(GameViewTest, TimedHolesAreListedOncePerActiveObject) {
    GameObject& hole = engine.CreateObject("BulletHole");
    hole.AddComponent<DestroyHole>();
    // Two timers on one object would list the hole twice if the view went by component instead of
    // by object.
    hole.AddComponent<DestroyHole>();
    GameObject& hidden = engine.CreateObject("HiddenHole");
    hidden.AddComponent<DestroyHole>();
    hidden.SetActive(false);
    // The list starts with an object that must not be in the result, so the call has to clear it
    // before adding.
    std::vector<const GameObject*> holes{&hidden};
    view().timedHoles(holes);
    EXPECT_THAT(holes, ElementsAre(&hole)) << "the list starts afresh";
    // Runs just past five seconds, by which time the hole's timers have removed it.
    run(5.1f);
    view().timedHoles(holes);
    EXPECT_TRUE(holes.empty()) << "a hole goes when its time is up";
}

TEST_F(GameViewTest, BloodShowsOnlyForAFlagStoredAsOn) {
    EXPECT_FALSE(view().bloodOn()) << "absent";
    store->SetBool(SaveKeys::kBlood, false);
    EXPECT_FALSE(view().bloodOn());
    store->SetBool(SaveKeys::kBlood, true);
    EXPECT_TRUE(view().bloodOn());
}

// Weapon picks press weapon change as often as it takes, from the weapon selected now.
TEST_F(GameViewTest, PickingAWeaponPressesChangeAsOftenAsItTakes) {
    struct Case {
        int selected;
        bool back; // one back rather than a pick
        int pick;
        int presses;
    };
    // With two weapons a single change wraps round: from 1 it leads to 0, so going back from
    // either one also takes one press. Picking the weapon already selected, or an index outside 0
    // to 1, presses nothing.
    const Case cases[] = {{0, false, 1, 1}, {1, false, 0, 1}, {0, false, 0, 0},
                          {0, false, 2, 0},  // past the two weapons owned
                          {0, false, -1, 0}, {1, true, 0, 1}, {0, true, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("selected " + std::to_string(c.selected) + (c.back ? ", back" : ", pick " + std::to_string(c.pick)));
        // Brings the holder to the row's starting weapon by real presses, one per frame. One press
        // is enough with two weapons; the bound of 2 keeps a holder that will not change from
        // looping forever.
        for (int i = 0; i < 2 && holder->selectedWeapon != c.selected; ++i) {
            input->press(Input::Action::ChangeWeapon);
            frames(1);
        }
        ASSERT_EQ(holder->selectedWeapon, c.selected);
        // The frames above must have used up their presses, or they would be counted as the
        // command's.
        ASSERT_TRUE(input->presses().empty());
        if (c.back) PlayerCommands(engine).previousWeapon();
        else PlayerCommands(engine).selectWeapon(c.pick);
        const auto& presses = input->presses();
        EXPECT_EQ(static_cast<int>(std::count(presses.begin(), presses.end(), Input::Action::ChangeWeapon)), c.presses);
        // Consumes the queued presses, which leaves the next row an empty queue but possibly
        // another weapon selected.
        frames(1);
    }

    holder->enabled = false;
    PlayerCommands(engine).selectWeapon(1);
    EXPECT_TRUE(input->presses().empty()) << "a disabled holder changes nothing";
}

} // namespace
} // namespace zt::combattest
