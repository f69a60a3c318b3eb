#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "headless/HumanAim.h"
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
// It plays at one of two paces. Instant: the view snaps onto each target as it is chosen.
// Human: a person's hands (HumanAim) turn the view at a bounded rate after a reaction time,
// each press lands a little off, the bot keeps to one target while it can, waits out a
// reload it sees the weapon take and presses no faster than the weapon's trigger allows.
//
// Call beforeFrame() before each frame of the level and afterFrame() after it; the presses
// made in beforeFrame() are taken by that frame. One shooter per level played.
class AutoplayShooter {
public:
    enum class Pace { Instant, Human };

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
    // At a person's pace the scope is up for targets beyond this (metres), and a person
    // presses the scope no more often than this (game seconds).
    static constexpr float kHumanScopeBeyond = 60.0f;
    static constexpr double kHumanScopeGap = 0.4;

    explicit AutoplayShooter(Engine& engine) : engine_(engine) {}
    // At a person's pace, `seed` and `hand` (one stream of many for the seed, the level's
    // number say) decide the spread of the presses.
    AutoplayShooter(Engine& engine, Pace pace, std::uint64_t seed, std::uint64_t hand = 0);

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
    // At a person's pace: the fastest the view was turned, in degrees per second of game
    // time; 0 at the instant pace.
    float fastestTurn() const { return human_ ? human_->fastestTurn() : 0.0f; }

private:
    struct Aim {
        GameObject* zombie = nullptr;
        Vec3 point{0.0f};
        float distance = 0.0f;
        bool onHead = false; // the view meets the head at the point
    };
    struct Candidate {
        Aim aim;
        float threat; // how near the zombie is to a human: the nearest first
    };
    void chooseWeapon();
    // The zombies the view sees, the most threatening first.
    std::vector<Candidate> candidates(const Vec3& origin);
    bool pickTarget(Camera& view, Aim& out);
    // Whether a press along `dir` would meet `zombie` first, with no human near the way.
    bool lineOfFireIsClear(const Vec3& origin, const Vec3& dir, const GameObject& zombie) const;
    // Whether no human stands within kHumanClearance of the line from `origin` along `dir`
    // up to `upTo` metres (and a little beyond).
    bool clearOfHumans(const Vec3& origin, const Vec3& dir, float upTo) const;
    void beforeHumanFrame();
    // At a person's pace: the target kept while it stays in sight with a clear line, else
    // the best other one (noticed anew); false when there is none.
    bool followTarget(const Vec3& origin, Aim& out);
    // Whether a press along the view's forward axis now would keep clear of every human,
    // wherever the ray goes.
    bool pressIsClearOfHumans(Camera& view) const;
    bool weaponReloading() const;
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
    // At a person's pace: the hands, the target followed and when the scope may be pressed.
    std::optional<HumanAim> human_;
    Ref<GameObject> target_;
    double nextScopeAt_ = 0.0;
};

} // namespace zt
