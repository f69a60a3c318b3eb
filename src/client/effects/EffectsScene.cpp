#include "client/effects/EffectsScene.h"

#include <algorithm>
#include <array>
#include <typeindex>
#include <typeinfo>

#include "combat/Barril.h"
#include "combat/DestroyHole.h"
#include "combat/Gun.h"
#include "combat/Scope.h"
#include "combat/Target.h"
#include "combat/WeaponSwitch.h"
#include "platform/app/Camera.h"
#include "platform/core/Engine.h"
#include "platform/media/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/SpriteRenderer.h"

namespace zt {

namespace {

Gun* firstGunBelow(const GameObject& holder) {
    for (const Transform* child : holder.transform().children()) {
        const GameObject& weapon = child->gameObject();
        if (weapon.isDestroyed() || !weapon.activeInHierarchy()) continue;
        if (Gun* gun = weapon.GetComponent<Gun>(); gun && gun->enabled) return gun;
    }
    return nullptr;
}

// Deeper chains than this (none in the game) take the general look-ups, which allocate.
constexpr std::size_t kDeepestChain = 32;

template <class T> const T* exactly(const GameObject& o) {
    for (const auto& owned : o.components()) {
        if (!owned->isDestroyed() && owned->type() == typeid(T)) return static_cast<const T*>(owned.get());
    }
    return nullptr;
}

} // namespace

void EffectsScene::collect(Engine& engine) {
    camera_ = nullptr;
    activeGun_ = nullptr;
    scope_ = nullptr;
    effects_.clear();
    decals_.clear();
    worldImages_.clear();
    roleRefs_.clear();
    impactNames_.clear();
    const WeaponSwitch* holder = nullptr;
    Gun* firstGun = nullptr;

    for (GameObject* o : engine.objects()) {
        if (o->isDestroyed() || o->isTemplate() || !o->activeInHierarchy()) continue;
        const SpriteRenderer* sprite = nullptr;
        bool timedHole = false;
        // By exact class, not dynamic_cast: this runs over every component every frame.
        for (const auto& owned : o->components()) {
            Component* c = owned.get();
            if (c->isDestroyed()) continue;
            const std::type_index type = c->type();
            // Found as the player's controls find them, enabled or not.
            if (type == typeid(DestroyHole)) {
                timedHole = true;
                continue;
            }
            if (type == typeid(WeaponSwitch)) {
                if (!holder) holder = static_cast<const WeaponSwitch*>(c);
                continue;
            }
            if (type == typeid(Scope)) {
                if (!scope_) scope_ = static_cast<const Scope*>(c);
                continue;
            }
            if (!c->enabled) continue;
            if (type == typeid(ParticleSystem)) {
                const auto* system = static_cast<const ParticleSystem*>(c);
                if (system->particleCount() > 0) effects_.push_back({system, ParticleLook::roleByName(o->name())});
            } else if (type == typeid(SpriteRenderer)) {
                const auto* s = static_cast<const SpriteRenderer*>(c);
                if (!sprite && !s->sprite.empty()) sprite = s;
            } else if (type == typeid(Image)) {
                addIfOnWorldCanvas(*static_cast<const Image*>(c));
            } else if (type == typeid(Camera)) {
                if (!camera_ && o->CompareTag(Camera::kMainCameraTag)) camera_ = static_cast<const Camera*>(c);
            } else if (type == typeid(Gun)) {
                auto* gun = static_cast<Gun*>(c);
                if (!firstGun) firstGun = gun;
                roleRefs_.push_back({gun->muzzleFlash.get(), ParticleRole::Muzzle});
                if (const GameObject* impact = gun->impactEffect.get()) impactNames_.push_back(&impact->name());
            } else if (type == typeid(Target)) {
                const auto* target = static_cast<const Target*>(c);
                roleRefs_.push_back({target->bloodSplater.get(), ParticleRole::Blood});
                roleRefs_.push_back({target->explosao.get(), ParticleRole::Explosion});
            } else if (type == typeid(Barril)) {
                roleRefs_.push_back({static_cast<const Barril*>(c)->explosao.get(), ParticleRole::Explosion});
            }
        }
        const bool hole = timedHole || (sprite && sprite->sprite == kHoleSprite);
        if (hole) {
            // A hole whose picture is switched off is not shown; one with no picture at all is.
            const SpriteRenderer* any = o->GetComponent<SpriteRenderer>();
            if (!any || sprite) decals_.push_back({o, sprite, true, timedHole});
        } else if (sprite) {
            decals_.push_back({o, sprite, false, false});
        }
    }
    activeGun_ = holder ? firstGunBelow(holder->gameObject()) : firstGun;
    assignRoles();
}

void EffectsScene::addIfOnWorldCanvas(const Image& image) {
    // What Canvas::rootOf, Canvas::chainEnabled and RectLayout::rectOf find, in one walk up
    // the parents and without their lists: this runs for every image of every frame.
    std::array<const GameObject*, kDeepestChain> chain{};
    std::size_t depth = 0, top = 0;
    const Canvas* root = nullptr;
    for (const Transform* t = &image.transform(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (depth == kDeepestChain) {
            const Canvas* r = Canvas::rootOf(image.gameObject());
            if (r && r->renderMode == CanvasMode::World && Canvas::chainEnabled(image.gameObject()))
                worldImages_.push_back({&image, r, RectLayout::rectOf(image.gameObject(), Vec2{0.0f})});
            return;
        }
        chain[depth] = &o;
        for (const auto& owned : o.components()) {
            if (owned->isDestroyed() || owned->type() != typeid(Canvas)) continue;
            if (!owned->enabled) return; // a disabled canvas anywhere above hides it
            root = static_cast<const Canvas*>(owned.get());
            top = depth;
        }
        ++depth;
    }
    if (!root || root->renderMode != CanvasMode::World) return;
    // The root canvas's own layout is not used: it is the whole surface.
    Rect rect{0.0f, 0.0f, std::max(root->worldSize.x, 0.0f), std::max(root->worldSize.y, 0.0f)};
    for (std::size_t i = top; i-- > 0;) {
        if (const RectLayout* layout = exactly<RectLayout>(*chain[i])) rect = layout->place(rect, 1.0f);
    }
    worldImages_.push_back({&image, root, rect});
}

void EffectsScene::assignRoles() {
    // Only effects with live particles are listed, a handful at a time, so the look-ups
    // stay short however many targets the level has.
    for (Effect& e : effects_) {
        if (e.role == ParticleRole::Plain) {
            const std::string& name = e.system->gameObject().name();
            for (const std::string* impact : impactNames_) {
                if (name == *impact) e.role = ParticleRole::Impact;
            }
        }
        for (const RoleRef& r : roleRefs_) {
            if (r.system == e.system) e.role = r.role;
        }
    }
}

} // namespace zt
