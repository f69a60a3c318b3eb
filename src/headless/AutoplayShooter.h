#pragma once
#include <cstdint>
#include <string>

#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"

namespace zt {

class Camera;
class Engine;
class GameObject;

// The autoplay bot's hands and eyes inside a level. It sees what a player sees (objects by
// tag, what a ray from the view meets) and acts only through a player's controls: it turns
// the main camera and presses fire, weapon change and scope through PlayerCommands.
//
// Call beforeFrame() before each frame of the level and afterFrame() after it; the presses
// made in beforeFrame() are taken by that frame. One shooter per level played.
class AutoplayShooter {
public:
    // Game seconds between two presses of fire: a quick player's tapping.
    static constexpr double kPressInterval = 0.12;
    // A press that leaves its target standing is taken for an empty magazine, whose press
    // started a reload: the bot gives the reload this long before pressing again.
    static constexpr double kReloadWait = 1.3;
    // A human closer than this to the line of fire holds the shot (metres): bodies move
    // between the look and the frame that fires.
    static constexpr float kHumanClearance = 1.0f;
    // Beyond this the bot looks through the scope; nearer it takes the wide view again.
    static constexpr float kScopeFrom = 45.0f;
    static constexpr float kScopeUntil = 30.0f;

    explicit AutoplayShooter(Engine& engine) : engine_(engine) {}

    void beforeFrame();
    void afterFrame();

    std::int32_t shots() const { return shots_; }
    std::int32_t hits() const { return hits_; }
    // Presses of fire held back because a human stood in the line of fire.
    std::int32_t heldShots() const { return held_; }
    // The weapon the bot took up after looking through those the player owns (its key);
    // empty before that, or when no weapon shows.
    const std::string& weapon() const { return weapon_; }
    // False when the level gives the bot no view to aim with.
    bool hasView() const;

private:
    struct Aim {
        GameObject* zombie = nullptr;
        Vec3 point{0.0f};
        float distance = 0.0f;
        bool onHead = false; // the view meets the head at the point
    };
    void chooseWeapon();
    bool pickTarget(Camera& view, Aim& out);
    bool lineOfFireIsClear(Camera& view, const GameObject& zombie) const;
    // Whether the view meets the zombie at `point`; `head` tells whether it meets its head.
    bool sees(const Vec3& origin, const Vec3& point, const GameObject& zombie, bool& head) const;

    Engine& engine_;
    std::int32_t shots_ = 0;
    std::int32_t hits_ = 0;
    std::int32_t held_ = 0;
    double nextPressAt_ = 0.0;
    Ref<GameObject> pending_;  // the zombie the last press was aimed at
    bool pressed_ = false;     // a press of fire went into the frame just run
    bool pendingOnHead_ = false;
    bool scoped_ = false;
    // Weapon choice at the start: presses made while cycling, the best weapon's position
    // in the cycle and its rank.
    int cycleStep_ = 0;
    int bestIndex_ = 0;
    int bestRank_ = -1;
    std::string firstWeapon_;
    std::string bestWeapon_;
    std::string weapon_;
    bool weaponChosen_ = false;
};

} // namespace zt
