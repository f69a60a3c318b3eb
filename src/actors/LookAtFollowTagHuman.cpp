#include "actors/LookAtFollowTagHuman.h"

#include <optional>

#include "actors/ActorTags.h"
#include "platform/core/Engine.h"
#include "platform/data/Fields.h"
#include "platform/media/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"

namespace zt {

namespace {
constexpr float kStartSpeed = 0.5f;
constexpr std::int32_t kStartRange = 80;
constexpr float kStartRotationSpeed = 15.0f;
constexpr float kForwardProbeOffset = 7.0f; // sideways, from the zombie to each forward probe
constexpr float kSideProbeBack = 4.0f;      // behind the zombie, where the side probes start
constexpr float kSideProbeReach = 10.0f;
} // namespace

void LookAtFollowTagHuman::Describe(Fields<LookAtFollowTagHuman>& f) {
    f.field("speed", &LookAtFollowTagHuman::speed)
        .field("direcao", &LookAtFollowTagHuman::direcao)
        .field("myAnimator", &LookAtFollowTagHuman::myAnimator)
        .field("range", &LookAtFollowTagHuman::range)
        .field("isThereAnyThing", &LookAtFollowTagHuman::isThereAnyThing)
        .field("target", &LookAtFollowTagHuman::target)
        .field("rotationSpeed", &LookAtFollowTagHuman::rotationSpeed)
        .method("aumentaSpeed", &LookAtFollowTagHuman::aumentaSpeed);
}

void LookAtFollowTagHuman::aumentaSpeed() { speed += 1.0f; }

void LookAtFollowTagHuman::Start() {
    myAnimator = gameObject().GetComponent<Animator>();
    if (Animator* a = myAnimator.get()) a->SetTrigger("isRunning");
    speed = kStartSpeed;
    range = kStartRange;
    rotationSpeed = kStartRotationSpeed;
}

bool LookAtFollowTagHuman::probePair(const Vec3& firstOrigin, const Vec3& firstDirection, const Vec3& secondOrigin,
                                     const Vec3& secondDirection, float reach) {
    const Engine& e = engine();
    ++raysLastStep_;
    auto found = Physics::Raycast(e, firstOrigin, firstDirection, reach);
    if (!found) {
        ++raysLastStep_;
        found = Physics::Raycast(e, secondOrigin, secondDirection, reach);
    }
    hit = found.value_or(RaycastHit{});
    return found.has_value();
}

void LookAtFollowTagHuman::FixedUpdate() {
    const float dt = engine().time().deltaTime();
    Transform& self = transform();
    raysLastStep_ = 0;

    // 1. Every zombie asks the same first-with-tag look-up, so all chase the same one.
    GameObject* chased = engine().FindWithTag(ActorTags::kHuman);
    if (!chased) chased = engine().FindWithTag(ActorTags::kFurgao);
    target = chased;

    // 2. Stopping is for good: a target that reappears does not restore the speed.
    if (!chased) {
        if (speed > 0.0f) {
            speed = 0.0f;
            if (Animator* a = myAnimator.get()) a->SetTrigger("isIdle");
        }
        return;
    }

    // 3. Only while a human is in sight; a zombie standing on its target keeps its heading.
    if (isThereAnyThing) {
        if (auto look = lookRotation(chased->transform().position() - self.position())) {
            self.setRotation(slerp(self.rotation(), *look, dt));
        }
    }

    // 4. Along the facing the previous step ended with, bent only by step 3.
    self.Translate(Vec3{0.0f, 0.0f, speed * dt});

    // 5. A first ray that meets anything but a human hides the left line for this step.
    {
        const Vec3 position = self.position();
        const Vec3 forward = self.forward();
        const Vec3 right = self.right();
        if (probePair(position + right * kForwardProbeOffset, forward, position - right * kForwardProbeOffset, forward,
                      static_cast<float>(range)) &&
            hit.collider->CompareTag(ActorTags::kHuman)) {
            isThereAnyThing = true;
            // A positive turn about the own up axis carries forward toward right.
            self.RotateAround(kUp, rotationSpeed * dt);
        }
    }

    // 6. The axes as the yaw of step 5 left them; step 7 overrides that yaw anyway.
    {
        const Vec3 right = self.right();
        const Vec3 behind = self.position() - self.forward() * kSideProbeBack;
        if (probePair(behind, right, behind, -right, kSideProbeReach) && hit.collider->CompareTag(ActorTags::kFixo)) {
            isThereAnyThing = false;
        }
    }

    // 7. Last, so every step ends facing the target squarely (tilt included).
    direcao = chased->transform().position() - self.position();
    self.SetLookDirection(direcao);

    hit = RaycastHit{};
}

void LookAtFollowTagHuman::OnCollisionEnter(const Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag(ActorTags::kGlobo)) speed += 1.0f;
}

} // namespace zt
