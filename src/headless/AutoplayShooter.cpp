#include "headless/AutoplayShooter.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "combat/Gun.h"
#include "game/PlayerCommands.h"
#include "game/WeaponRows.h"
#include "platform/app/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace zt {

namespace {

constexpr const char* kZombie = "Zombie";
constexpr const char* kZombieHead = "ZombieHead";
constexpr const char* kHuman = "Human";
constexpr float kReach = 2040.0f;

bool belongsTo(const GameObject& o, const GameObject& root) {
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        if (&t->gameObject() == &root) return true;
    }
    return false;
}

// The first active object below `root` carrying `tag` and a collider.
const Collider* taggedCollider(const GameObject& root, const std::string& tag) {
    for (const Transform* child : root.transform().children()) {
        const GameObject& o = child->gameObject();
        if (!o.activeInHierarchy()) continue;
        if (o.tag() == tag) {
            if (const Collider* c = o.GetComponent<Collider>()) return c;
        }
        if (const Collider* c = taggedCollider(o, tag)) return c;
    }
    return nullptr;
}

// The points a player aims at on a zombie, best first: the middle and the crown of its head
// (a head partly inside the body is still hit on top), then the top of its body.
std::vector<Vec3> aimPoints(const GameObject& zombie) {
    std::vector<Vec3> points;
    if (const Collider* head = taggedCollider(zombie, kZombieHead)) {
        points.push_back(head->worldCenter());
        if (const auto* ball = dynamic_cast<const SphereCollider*>(head)) {
            const float r = ball->radius * head->gameObject().transform().lossyScale().y;
            points.push_back(head->worldCenter() + Vec3{0.0f, 0.8f * r, 0.0f});
        }
    }
    if (const Collider* body = zombie.GetComponent<Collider>()) {
        Vec3 top = body->worldCenter();
        if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(body)) {
            top.y += 0.35f * capsule->height * zombie.transform().lossyScale().y;
        }
        points.push_back(top);
    }
    return points;
}

// The preference among the weapons a player holds: the rank of the weapon's row (the
// deepest magazine first); a weapon without a row comes last.
int weaponRank(const std::string& key) {
    const WeaponRow* row = WeaponRows::row(key);
    return row ? row->rank : 0;
}

// The weapon in the player's hands, as the player sees it; empty when none shows.
std::string activeWeapon(const Engine& engine) {
    for (const WeaponRow& row : WeaponRows::rows()) {
        if (engine.FindWithTag(row.key)) return row.key;
    }
    return {};
}

float distanceToLine(const Vec3& point, const Vec3& origin, const Vec3& dir, float& along) {
    const Vec3 rel = point - origin;
    along = glm::dot(rel, dir);
    return glm::length(rel - dir * along);
}

} // namespace

bool AutoplayShooter::hasView() const { return Camera::main(engine_) != nullptr; }

void AutoplayShooter::chooseWeapon() {
    // Cycles once through the weapons the player owns, one press a frame, then goes back to
    // the best one seen. All presses of one frame are taken in order, so the way back is one
    // frame's worth of presses.
    const std::string seen = activeWeapon(engine_);
    if (cycleStep_ == 0) {
        if (seen.empty()) {
            weaponChosen_ = true;
            return;
        }
        firstWeapon_ = seen;
        bestWeapon_ = seen;
        bestRank_ = weaponRank(seen);
        bestIndex_ = 0;
    } else if (seen == firstWeapon_ || seen.empty() || cycleStep_ > static_cast<int>(WeaponRows::kCount) + 1) {
        for (int i = 0; i < bestIndex_; ++i) PlayerCommands(engine_).changeWeapon();
        weaponChosen_ = true;
        weapon_ = bestWeapon_;
        // A weapon brought out fills its magazine in its first frame: a press of fire in
        // that frame would find it empty.
        nextPressAt_ = engine_.time().time() + kPressInterval;
        return;
    } else if (weaponRank(seen) > bestRank_) {
        bestRank_ = weaponRank(seen);
        bestIndex_ = cycleStep_;
        bestWeapon_ = seen;
    }
    PlayerCommands(engine_).changeWeapon();
    ++cycleStep_;
}

bool AutoplayShooter::sees(const Vec3& origin, const Vec3& point, const GameObject& zombie, bool& head) const {
    const Vec3 toPoint = point - origin;
    const float length = glm::length(toPoint);
    if (!(length > 1e-3f)) return false;
    PhysicsWorld* physics = engine_.module<PhysicsWorld>();
    if (!physics) return false;
    const auto hit = physics->Raycast(origin, toPoint / length, length + 1.0f);
    if (!hit || !belongsTo(hit->collider->gameObject(), zombie)) return false;
    head = hit->collider->tag() == kZombieHead;
    return true;
}

bool AutoplayShooter::clearOfHumans(const Vec3& origin, const Vec3& dir, float upTo) const {
    // A human is a standing body: its centre and a point above and below it.
    for (const GameObject* human : engine_.FindGameObjectsWithTag(kHuman)) {
        const Collider* c = human->GetComponentInChildren<Collider>();
        const Vec3 centre = c ? c->worldCenter() : human->transform().position() + Vec3{0.0f, 1.0f, 0.0f};
        for (float dy : {-0.6f, 0.0f, 0.6f}) {
            float along = 0.0f;
            const float off = distanceToLine(centre + Vec3{0.0f, dy, 0.0f}, origin, dir, along);
            if (along > -kHumanClearance && along < upTo + kHumanClearance && off < kHumanClearance) return false;
        }
    }
    return true;
}

bool AutoplayShooter::lineOfFireIsClear(const Vec3& origin, const Vec3& dir, const GameObject& zombie) const {
    PhysicsWorld* physics = engine_.module<PhysicsWorld>();
    if (!physics) return false;
    const auto hit = physics->Raycast(origin, dir, kReach);
    if (!hit) return false;
    const std::string& tag = hit->collider->tag();
    if ((tag != kZombie && tag != kZombieHead) || !belongsTo(hit->collider->gameObject(), zombie)) return false;
    return clearOfHumans(origin, dir, hit->distance);
}

std::vector<AutoplayShooter::Candidate> AutoplayShooter::candidates(const Vec3& origin) {
    std::vector<Vec3> humans;
    for (const GameObject* human : engine_.FindGameObjectsWithTag(kHuman)) humans.push_back(human->transform().position());

    std::vector<Candidate> found;
    for (GameObject* zombie : engine_.FindGameObjectsWithTag(kZombie)) {
        // The first point the view sees the head at, else the first it sees the zombie at.
        bool seen = false;
        bool onHead = false;
        Vec3 point{0.0f};
        for (const Vec3& p : aimPoints(*zombie)) {
            bool head = false;
            if (!sees(origin, p, *zombie, head)) continue;
            if (!seen || (head && !onHead)) {
                point = p;
                onHead = head;
                seen = true;
            }
            if (head) break;
        }
        if (!seen) continue;
        float threat = std::numeric_limits<float>::max();
        for (const Vec3& h : humans) threat = std::min(threat, glm::length(h - zombie->transform().position()));
        found.push_back({{zombie, point, glm::length(point - origin), onHead}, threat});
    }
    // Stable, so equal candidates keep the order the scene gives them: the same every run.
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        if (a.threat != b.threat) return a.threat < b.threat;
        return a.aim.distance < b.aim.distance;
    });
    return found;
}

bool AutoplayShooter::pickTarget(Camera& view, Aim& out) {
    const Vec3 origin = view.ViewportToWorldPoint(Vec3{0.5f, 0.5f, 0.0f});
    const std::vector<Candidate> found = candidates(origin);
    for (const Candidate& c : found) {
        view.transform().LookAt(c.aim.point);
        if (lineOfFireIsClear(origin, view.forward(), *c.aim.zombie)) {
            out = c.aim;
            return true;
        }
    }
    if (!found.empty()) ++held_;
    return false;
}

bool AutoplayShooter::followTarget(const Vec3& origin, Aim& out) {
    const std::vector<Candidate> found = candidates(origin);
    const auto clear = [&](const Aim& a) {
        const Vec3 to = a.point - origin;
        const float length = glm::length(to);
        return length > 1e-3f && lineOfFireIsClear(origin, to / length, *a.zombie);
    };
    const GameObject* kept = target_.get();
    for (const Candidate& c : found) {
        if (c.aim.zombie == kept && clear(c.aim)) {
            out = c.aim;
            return true;
        }
    }
    for (const Candidate& c : found) {
        if (c.aim.zombie != kept && clear(c.aim)) {
            out = c.aim;
            target_ = c.aim.zombie;
            human_->notice(engine_.time().time());
            human_->drawSpread();
            return true;
        }
    }
    target_ = nullptr;
    return false;
}

bool AutoplayShooter::pressIsClearOfHumans(Camera& view) const {
    const Vec3 origin = view.ViewportToWorldPoint(Vec3{0.5f, 0.5f, 0.0f});
    const Vec3 dir = view.forward();
    PhysicsWorld* physics = engine_.module<PhysicsWorld>();
    if (!physics) return false;
    const auto hit = physics->Raycast(origin, dir, kReach);
    if (hit && hit->collider->tag() == kHuman) return false;
    return clearOfHumans(origin, dir, hit ? hit->distance : kReach);
}

bool AutoplayShooter::weaponReloading() const {
    // A player sees the weapon lowered for the length of its reload.
    for (const WeaponRow& row : WeaponRows::rows()) {
        if (const GameObject* o = engine_.FindWithTag(row.key)) {
            const Gun* gun = o->GetComponent<Gun>();
            return gun && gun->isReloading;
        }
    }
    return false;
}

void AutoplayShooter::beforeHumanFrame() {
    HumanAim& hands = *human_;
    const double now = engine_.time().time();
    Camera* view = Camera::main(engine_);
    if (!view) return;
    const Vec3 origin = view->ViewportToWorldPoint(Vec3{0.5f, 0.5f, 0.0f});
    Aim aim;
    if (!followTarget(origin, aim)) {
        hands.hold(now);
        return;
    }
    const bool onAim = hands.turn(view->transform(), hands.spread(aim.point - origin), now);
    if (now >= nextScopeAt_ && scoped_ != (aim.distance > kHumanScopeBeyond)) {
        PlayerCommands(engine_).scope();
        scoped_ = !scoped_;
        nextScopeAt_ = now + kHumanScopeGap;
    }
    if (!onAim || now < nextPressAt_ || weaponReloading()) return;
    const WeaponRow* row = WeaponRows::row(weapon_);
    const double pace = row ? static_cast<double>(row->paceSeconds) : kPressInterval;
    if (!pressIsClearOfHumans(*view)) {
        ++held_;
        nextPressAt_ = now + pace;
        return;
    }
    PlayerCommands(engine_).fire();
    ++shots_;
    pending_ = aim.zombie;
    pendingOnHead_ = aim.onHead;
    pressed_ = true;
    nextPressAt_ = now + pace;
    hands.drawSpread();
}

AutoplayShooter::AutoplayShooter(Engine& engine, Pace pace, std::uint64_t seed, std::uint64_t hand) : engine_(engine) {
    if (pace == Pace::Human) human_.emplace(seed, hand);
}

void AutoplayShooter::beforeFrame() {
    if (!weaponChosen_) {
        chooseWeapon();
        return;
    }
    if (human_) {
        beforeHumanFrame();
        return;
    }
    if (engine_.time().time() < nextPressAt_) return;
    Camera* view = Camera::main(engine_);
    if (!view) return;
    Aim aim;
    if (!pickTarget(*view, aim)) {
        // Nothing to shoot at this frame; look again after a short while.
        nextPressAt_ = engine_.time().time() + kPressInterval;
        return;
    }
    if (!scoped_ && aim.distance > kScopeFrom) {
        PlayerCommands(engine_).scope();
        scoped_ = true;
    } else if (scoped_ && aim.distance < kScopeUntil) {
        PlayerCommands(engine_).scope();
        scoped_ = false;
    }
    PlayerCommands(engine_).fire();
    ++shots_;
    pending_ = aim.zombie;
    pendingOnHead_ = aim.onHead;
    pressed_ = true;
    nextPressAt_ = engine_.time().time() + kPressInterval;
}

void AutoplayShooter::afterFrame() {
    if (!pressed_) return;
    pressed_ = false;
    // A zombie shot in the head dies and loses its tag at once; one still standing after a
    // press at its head met an empty magazine, whose press started the reload. A body shot
    // only wears it down: the next press follows at the usual pace.
    const GameObject* zombie = pending_.get();
    if (!zombie || !zombie->activeInHierarchy() || zombie->tag() != kZombie) {
        ++hits_;
        return;
    }
    if (pendingOnHead_ && !human_) nextPressAt_ = engine_.time().time() + kReloadWait;
}

} // namespace zt
