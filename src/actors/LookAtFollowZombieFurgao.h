#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zt {

template <class T>
class Fields;
class Collider;
class GameObject;
class NavAgent;

// The zombie that trails the van. It drives straight ahead at its agent's speed and, while
// the object named "Furgao" exists, turns at the waypoint triggers around the loop
// "Ponto1" ... "Ponto4", then "Ponto1". From the first physics step after that object is
// gone (removed, not merely struck) it forgets the loop for good and heads for the first
// of "Pessoa1" ... "Pessoa9" whose object still exists.
class LookAtFollowZombieFurgao : public ComponentOf<LookAtFollowZombieFurgao> {
public:
    static void Describe(Fields<LookAtFollowZombieFurgao>& f);

    float vSpeed = 1.0f; // length factor of the nudge at each trigger contact
    // "Ponto1" ... "Ponto4", found by name before the first frame; cleared once the van is gone.
    Ref<GameObject> alvo1, alvo2, alvo3, alvo4;
    // "Pessoa1" ... "Pessoa9", found by name before the first frame, in that order.
    Ref<GameObject> alvo5, alvo6, alvo7, alvo8, alvo9, alvo10, alvo11, alvo12, alvo13;
    Ref<NavAgent> _navAgent;
    Ref<GameObject> furgao; // the object named "Furgao"; reads null once it is destroyed

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
};

} // namespace zt
