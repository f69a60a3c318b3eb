/*
 * Answers a window's questions about the running game by searching the engine's live components on
 * each call and copying out or pointing to what it finds, without changing the game. Weapon
 * queries go from the player's controls to the weapon holder and then to the gun in hand. When a
 * component is absent, the answer is an empty value, false or an empty list. Pointers and
 * references handed out belong to the game, so they last no longer than the objects behind them.
 */
#include "game/GameView.h"

#include <algorithm>

#include "actors/ThreatWatch.h"
#include "combat/Barril.h"
#include "combat/DestroyHole.h"
#include "combat/Gun.h"
#include "combat/PlayerControls.h"
#include "combat/Scope.h"
#include "combat/Target.h"
#include "combat/WeaponSwitch.h"
#include "flow/SaveKeys.h"
#include "flow/SceneIndex.h"
#include "game/ObjectNames.h"
#include "menus/BotaoLevel.h"
#include "menus/Options.h"
#include "menus/ShopScript.h"
#include "platform/core/Engine.h"
#include "platform/media/ParticleSystem.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"

namespace zt {

namespace {

const WeaponSwitch* holderOf(const Engine& engine) {
    if (const PlayerControls* controls = engine.FirstOfType<PlayerControls>(); controls && controls->weaponSwitch) {
        return controls->weaponSwitch.get();
    }
    // Without controls, or with controls that have no holder set, the first holder found serves.
    return engine.FirstOfType<WeaponSwitch>();
}

// The first active child of the holder with an enabled gun wins. The search over all guns runs
// only when there is no holder.
const Gun* heldGun(const Engine& engine) {
    if (const WeaponSwitch* holder = holderOf(engine)) {
        for (const Transform* child : holder->transform().children()) {
            const GameObject& weapon = child->gameObject();
            if (weapon.isDestroyed() || !weapon.activeInHierarchy()) continue;
            if (const Gun* gun = weapon.GetComponent<Gun>(); gun && gun->enabled) return gun;
        }
        // A holder with no usable gun means empty hands; falling through would report a gun lying
        // elsewhere.
        return nullptr;
    }
    for (const Gun* gun : engine.ComponentsOfType<Gun>()) {
        if (gun->enabled && gun->gameObject().activeInHierarchy()) return gun;
    }
    return nullptr;
}

// Enabled, on an active object: what names effects for the window.
bool counts(const Component& c) { return c.enabled && c.gameObject().activeInHierarchy(); }

} // namespace

bool GameView::inLevel() const { return engine_.FirstOfType<PlayerControls>() != nullptr; }

// Goes by the build index, both ends included, while inLevel() goes by the presence of player
// controls, so the two can differ.
bool GameView::levelScene() const {
    const int scene = engine_.scenes().GetActiveScene().buildIndex;
    return scene >= SceneIndex::kFirstLevel && scene <= SceneIndex::kLastLevel;
}

bool GameView::optionsScreen() const { return engine_.FirstOfType<Options>() != nullptr; }

bool GameView::bloodOn() const {
    // The key is tested first, so a setting never saved reads as off.
    const PrefStore* store = Prefs::of(engine_);
    return store && store->HasKey(SaveKeys::kBlood) && store->GetBool(SaveKeys::kBlood);
}

namespace {

GameView::Weapon::Mark markOf(Gun::HitMark mark) {
    switch (mark) {
    case Gun::HitMark::Body: return GameView::Weapon::Mark::Body;
    case Gun::HitMark::Head: return GameView::Weapon::Mark::Head;
    case Gun::HitMark::None: break;
    }
    return GameView::Weapon::Mark::None;
}

} // namespace

GameView::Weapon GameView::weapon() const {
    Weapon w;
    const Gun* gun = heldGun(engine_);
    // With no gun in hand the caller gets the defaults, its object unset.
    if (!gun) return w;
    w.object = &gun->gameObject();
    w.key = gun->gameObject().tag();
    w.ammo = gun->currentAmmo;
    w.magazine = gun->maxAmo;
    w.reloading = gun->isReloading;
    w.reloadSeconds = gun->reloadTime;
    w.reloadProgress = gun->reloadProgress();
    w.shotsFired = gun->shotsFired;
    w.lastShotTime = gun->lastShotTime;
    w.hitsMarked = gun->hitsMarked;
    w.lastHitMark = markOf(gun->lastHitMark);
    w.lastHitTime = gun->lastHitTime;
    return w;
}

GameView::Scope GameView::scope() const {
    Scope s;
    const zt::Scope* scope = engine_.FirstOfType<zt::Scope>();
    if (!scope) return s;
    s.present = true;
    s.zoomed = scope->isScoped;
    const GameObject* overlay = scope->scopeOverlay.get();
    // Reported apart from the zoom, since the overlay may be missing or hidden while the scope is
    // zoomed.
    s.overlayShown = overlay && overlay->activeInHierarchy();
    return s;
}

// Both lists are emptied first, so a caller can reuse them each frame. The impact names are
// pointers into the impact objects, not copies.
void GameView::namedEffects(std::vector<NamedEffect>& effects, std::vector<const std::string*>& impactNames) const {
    effects.clear();
    impactNames.clear();
    struct Entry {
        std::uint64_t order;
        NamedEffect effect;
    };
    std::vector<Entry> entries;
    for (const Gun* gun : engine_.ComponentsOfType<Gun>()) {
        if (!counts(*gun)) continue;
        // The effect pointer goes in untested and may be null, whereas a null impact is skipped.
        entries.push_back({gun->gameObject().creationOrder(), {gun->muzzleFlash.get(), Part::MuzzleFlash}});
        if (const GameObject* impact = gun->impactEffect.get()) impactNames.push_back(&impact->name());
    }
    for (const Target* target : engine_.ComponentsOfType<Target>()) {
        if (!counts(*target)) continue;
        entries.push_back({target->gameObject().creationOrder(), {target->bloodSplater.get(), Part::Blood}});
        entries.push_back({target->gameObject().creationOrder(), {target->explosao.get(), Part::Explosion}});
    }
    for (const Barril* barrel : engine_.ComponentsOfType<Barril>()) {
        if (counts(*barrel)) entries.push_back({barrel->gameObject().creationOrder(), {barrel->explosao.get(), Part::Explosion}});
    }
    // In the objects' order, so an effect two of them name takes the part the later one gives.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    // Sorting undoes the grouping by type: a barrel created 5th comes before a target created
    // 12th, though it was collected after it. One target's blood stays ahead of its explosion, as
    // equal orders keep their places.
    for (const Entry& e : entries) effects.push_back(e.effect);
}

void GameView::timedHoles(std::vector<const GameObject*>& holes) const {
    holes.clear();
    for (const DestroyHole* hole : engine_.ComponentsOfType<DestroyHole>()) {
        const GameObject& o = hole->gameObject();
        // Only the object's activity counts here; a disabled hole component is still listed.
        if (!o.activeInHierarchy()) continue;
        if (holes.empty() || holes.back() != &o) holes.push_back(&o); // one entry per object
    }
}

const std::vector<Threat>& GameView::threats() const {
    // Static, so the returned reference stays valid when there is no watch.
    static const std::vector<Threat> none;
    const ThreatWatch* watch = engine_.FirstOfType<ThreatWatch>();
    return watch ? watch->threats : none;
}

bool GameView::isLevelButton(const GameObject& object) { return object.GetComponent<BotaoLevel>() != nullptr; }

bool GameView::pointsPastShopEnd(const Button& button) const {
    const std::string& name = button.gameObject().name();
    // Any other button is turned away by name before the shop is looked for.
    if (name != ObjectNames::kShopPreviousButton && name != ObjectNames::kShopNextButton) return false;
    const ShopScript* shop = engine_.FirstOfType<ShopScript>();
    return shop && shop->pointsPastEnd(button);
}


} // namespace zt
