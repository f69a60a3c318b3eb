#pragma once
#include <string>
#include <utility>
#include <vector>

#include "client/effects/ParticleLook.h"
#include "game/GameView.h"
#include "platform/ui/Rect.h"

namespace zt {

class Camera;
class Canvas;
class Engine;
class GameObject;
class Image;
class ParticleSystem;
class SpriteRenderer;

// Gathers each frame what the effects draw, from the engine's index by class and the
// game's view: the main camera, particle effects with live particles (and what each stands
// for), sprites and bullet holes, images on world-space canvases, the weapon in the
// player's hands and the scope. Only active, enabled, non-template objects count. The
// lists keep their storage from frame to frame; the pointers are valid until the engine's
// next frame.
class EffectsScene {
public:
    struct Effect {
        const ParticleSystem* system = nullptr;
        ParticleRole role = ParticleRole::Plain;
    };
    // A shown image of a world-space canvas, with its root canvas and its rectangle in that
    // canvas's pixels.
    struct WorldImage {
        const Image* image = nullptr;
        const Canvas* canvas = nullptr;
        Rect rect;
    };
    struct Decal {
        const GameObject* object = nullptr;
        const SpriteRenderer* sprite = nullptr; // null for a hole without a picture
        bool hole = false;
        // Removed by its DestroyHole a known time after it was made.
        bool timed = false;
    };

    // The bullet-hole picture's name.
    static constexpr const char* kHoleSprite = "bullet_hole";

    void collect(Engine& engine);

    // The first active, enabled camera on an object tagged "MainCamera", in creation order.
    const Camera* camera() const { return camera_; }
    const std::vector<Effect>& effects() const { return effects_; }
    const std::vector<Decal>& decals() const { return decals_; }
    // Shown images whose root canvas is a world-space one with its whole chain enabled.
    const std::vector<WorldImage>& worldImages() const { return worldImages_; }
    // The weapon that fires now (GameView::weapon), and the scope.
    const GameView::Weapon& weapon() const { return weapon_; }
    const GameView::Scope& scope() const { return scope_; }

private:
    void collectDecals(const Engine& engine);
    void assignRoles();
    void addIfOnWorldCanvas(const Image& image);

    const Camera* camera_ = nullptr;
    GameView::Weapon weapon_;
    GameView::Scope scope_;
    std::vector<Effect> effects_;
    std::vector<Decal> decals_;
    std::vector<WorldImage> worldImages_;
    std::vector<GameView::NamedEffect> named_;
    // Names of the impact templates the weapons copy: their copies carry the same name.
    std::vector<const std::string*> impactNames_;
    std::vector<const GameObject*> holes_;
    std::vector<std::pair<const GameObject*, bool>> decalObjects_; // with whether it has a hole's timer
};

} // namespace zt
