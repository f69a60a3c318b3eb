#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"

namespace zt {

template <class T>
class Fields;
class Animator;
class GameObject;

// A zombie's steering. Every physics step it chases the first object tagged "Human" (else
// the first "Furgao"), walks straight ahead and ends facing its target squarely; two
// forward probes that meet a human set `isThereAnyThing` (the zombie then also blends its
// heading toward the target before it moves), and two side probes from behind the zombie
// that meet "Fixo" scenery clear it. With no target it stops for good: only a "Globo"
// contact or aumentaSpeed() gives it speed again.
class LookAtFollowTagHuman : public ComponentOf<LookAtFollowTagHuman> {
public:
    static void Describe(Fields<LookAtFollowTagHuman>& f);

    float speed = 0.5f;     // forward speed, world units per second; 0.5 from the first frame
    Vec3 direcao{0.0f};     // the last direction toward the target
    Ref<Animator> myAnimator; // "isRunning" at the first frame, "isIdle" when it stops
    std::int32_t range = 80;  // reach of the forward probes
    bool isThereAnyThing = false; // a human was seen ahead and no scenery beside since
    Ref<GameObject> target;       // chosen afresh every step
    float rotationSpeed = 15.0f;  // degrees per second of the turn when a human is seen
    // The last probe's hit. Valid within the step only: it is cleared when the step ends,
    // so no pointer into the physics world outlives the frame.
    RaycastHit hit;

    // Available to the scene (an animation event): speed rises by 1.
    void aumentaSpeed();

    // Probing rays the last pursuit step cast (2 to 4; 0 in a step without a target).
    int raysCastLastStep() const { return raysLastStep_; }

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    // The probe pair: the second ray is cast only when the first meets nothing. Leaves the
    // meeting collider in `hit`, or a cleared `hit` when both rays miss.
    bool probePair(const Vec3& firstOrigin, const Vec3& firstDirection, const Vec3& secondOrigin,
                   const Vec3& secondDirection, float reach);

    int raysLastStep_ = 0;
};

} // namespace zt
