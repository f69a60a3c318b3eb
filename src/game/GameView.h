#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/ContentData.h"
#include "game/Threat.h"

namespace zt {

class Button;
class Engine;
class GameObject;
class ParticleSystem;

// What the window may know of the running game, read afresh on every call and never
// changing it: the weapon in the player's hands, the scope, the parts the scene's weapons,
// targets and barrels give their particle effects, and the few facts of the menus that the
// screens' look depends on. The window reads the game through this and PlayerCommands
// only; the look-ups go through the engine's index by class, not over every object.
class GameView {
public:
    explicit GameView(const Engine& engine) : engine_(engine) {}

    // A level runs: its player controls are on an active object.
    bool inLevel() const;
    // The active scene is a level, not one of the menu screens.
    bool levelScene() const;
    // The options screen is up.
    bool optionsScreen() const;
    // Blood effects are on, as the targets read it: only a flag stored as on counts.
    bool bloodOn() const;

    // The weapon that fires now: the first active child with an enabled Gun of the
    // player's weapon holder (the one the controls name, else the first on an active
    // object, enabled or not); with no holder, the first enabled Gun on an active object.
    struct Weapon {
        const GameObject* object = nullptr; // null: nothing in the hands
        // The weapon's key (its object's tag), its row's key in the weapon table.
        std::string key;
        // Rounds in the magazine: -1 until its first frame fills it, and a press of fire
        // that began with rounds left may take it below 0.
        std::int32_t ammo = 0;
        std::int32_t magazine = 0;
        bool reloading = false;
        // Seconds a reload takes, the last kReloadTail of them after the magazine is full.
        float reloadSeconds = 0.0f;
        // Share of the reload's wait until the magazine is full, 0 to 1; 0 when none is due.
        float reloadProgress = 0.0f;
        // What the player is shown of the shots, times in unscaled seconds: the presses that
        // fired and when the last did; the presses that met a zombie or a barrel, and the mark
        // the last of them earned (Head when any of its rays met a head).
        enum class Mark : std::uint8_t { None, Body, Head };
        std::uint32_t shotsFired = 0;
        double lastShotTime = -1.0;
        std::uint32_t hitsMarked = 0;
        Mark lastHitMark = Mark::None;
        double lastHitTime = -1.0;
    };
    static constexpr float kReloadTail = content::kReloadTailSeconds;
    Weapon weapon() const;

    // The scope, found enabled or not on an active object.
    struct Scope {
        bool present = false;
        // The view is narrowed (or a narrowing is due): what the scope will put back.
        bool zoomed = false;
        // Its overlay shows. It may show while `zoomed` reads false: a zoom still pending
        // from an earlier press applies late.
        bool overlayShown = false;
    };
    Scope scope() const;

    // A particle effect that a weapon, a target or a barrel names in its scene fields.
    enum class Part { MuzzleFlash, Blood, Explosion };
    struct NamedEffect {
        const ParticleSystem* system = nullptr; // may be null: a field left empty
        Part part = Part::MuzzleFlash;
    };
    // The effects the enabled weapons, targets and barrels on active objects name, in their
    // objects' creation order, and the names of the impact templates those weapons copy
    // (their copies carry the same name). The lists are cleared first.
    void namedEffects(std::vector<NamedEffect>& effects, std::vector<const std::string*>& impactNames) const;
    // Active objects carrying a bullet hole's timer (gone a known time after it was made),
    // in creation order. The list is cleared first.
    void timedHoles(std::vector<const GameObject*>& holes) const;

    // Who is in danger in the running level (a human with a zombie close, a struck van),
    // humans first; empty while no level is in play. Valid until the engine's next frame.
    const std::vector<Threat>& threats() const;

    // A level button of the level list.
    static bool isLevelButton(const GameObject& object);
    // One of the shop's carousel arrows, pointing past its end from the weapon on display.
    bool pointsPastShopEnd(const Button& button) const;

private:
    const Engine& engine_;
};

} // namespace zt
