#include "client/effects/EffectsScene.h"

#include <algorithm>
#include <array>
#include <typeindex>
#include <typeinfo>

#include "platform/app/Camera.h"
#include "platform/core/Engine.h"
#include "platform/media/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/SpriteRenderer.h"

namespace zt {

namespace {

// Deeper chains than this (none in the game) take the general look-ups, which allocate.
constexpr std::size_t kDeepestChain = 32;

template <class T> const T* exactly(const GameObject& o) {
    for (const auto& owned : o.components()) {
        if (!owned->isDestroyed() && owned->type() == typeid(T)) return static_cast<const T*>(owned.get());
    }
    return nullptr;
}

bool shown(const Component& c) { return c.enabled && c.gameObject().activeInHierarchy(); }

ParticleRole roleOf(GameView::Part part) {
    switch (part) {
    case GameView::Part::MuzzleFlash: return ParticleRole::Muzzle;
    case GameView::Part::Blood: return ParticleRole::Blood;
    case GameView::Part::Explosion: return ParticleRole::Explosion;
    }
    return ParticleRole::Plain;
}

} // namespace

void EffectsScene::collect(Engine& engine) {
    const GameView game(engine);
    camera_ = nullptr;
    effects_.clear();
    worldImages_.clear();
    for (const Camera* camera : engine.ComponentsOfType<Camera>()) {
        if (shown(*camera) && camera->gameObject().CompareTag(Camera::kMainCameraTag)) {
            camera_ = camera;
            break;
        }
    }
    for (const ParticleSystem* system : engine.ComponentsOfType<ParticleSystem>()) {
        if (shown(*system) && system->particleCount() > 0) {
            effects_.push_back({system, ParticleLook::roleByName(system->gameObject().name())});
        }
    }
    collectDecals(engine);
    for (const Image* image : engine.ComponentsOfType<Image>()) {
        if (shown(*image)) addIfOnWorldCanvas(*image);
    }
    weapon_ = game.weapon();
    scope_ = game.scope();
    game.namedEffects(named_, impactNames_);
    assignRoles();
}

void EffectsScene::collectDecals(const Engine& engine) {
    // The objects with a picture to show and those with a hole's timer, merged in creation
    // order: the order the sprites are drawn in.
    GameView(engine).timedHoles(holes_);
    decalObjects_.clear();
    auto nextHole = holes_.begin();
    const GameObject* last = nullptr;
    for (const SpriteRenderer* s : engine.ComponentsOfType<SpriteRenderer>()) {
        const GameObject& o = s->gameObject();
        if (&o == last || !shown(*s) || s->sprite.empty()) continue;
        last = &o;
        while (nextHole != holes_.end() && (*nextHole)->creationOrder() < o.creationOrder())
            decalObjects_.push_back({*nextHole++, true});
        const bool timed = nextHole != holes_.end() && *nextHole == &o;
        if (timed) ++nextHole;
        decalObjects_.push_back({&o, timed});
    }
    for (; nextHole != holes_.end(); ++nextHole) decalObjects_.push_back({*nextHole, true});

    decals_.clear();
    for (const auto& [o, timedHole] : decalObjects_) {
        const SpriteRenderer* sprite = nullptr;
        for (const auto& owned : o->components()) {
            if (owned->isDestroyed() || owned->type() != typeid(SpriteRenderer) || !owned->enabled) continue;
            const auto* s = static_cast<const SpriteRenderer*>(owned.get());
            if (!s->sprite.empty()) {
                sprite = s;
                break;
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
        for (const GameView::NamedEffect& n : named_) {
            if (n.system == e.system) e.role = roleOf(n.part);
        }
    }
}

} // namespace zt
