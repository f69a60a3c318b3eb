/*
 * Sets off one blast centred on the object's position. ExplodeBarril pushes the bodies within
 * radius first, then plays the sound and the effect if they are set, and last schedules the
 * object's own removal. Describe exposes the call and its tuning values to scene data.
 */
#include "combat/Barril.h"

#include <unordered_set>

#include "platform/core/Engine.h"
#include "platform/data/Fields.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace zt {

namespace {
constexpr float kBarrelSeconds = 0.6f;
}

void Barril::Describe(Fields<Barril>& f) {
    f.field("audiosource", &Barril::audiosource)
        .field("explosao", &Barril::explosao)
        .field("somExplosao", &Barril::somExplosao)
        .field("explosionPower", &Barril::explosionPower)
        .field("radius", &Barril::radius)
        .field("upforce", &Barril::upforce)
        .method("ExplodeBarril", &Barril::ExplodeBarril);
}

void Barril::ExplodeBarril() {
    const Vec3 centre = transform().position();
    std::unordered_set<const Rigidbody*> pushed; // membership only: the order is the overlap's
    for (Collider* c : Physics::OverlapSphere(engine(), centre, radius)) {
        // Looks only on the collider's own object, so a collider on a child object without a
        // Rigidbody of its own is passed over.
        Rigidbody* body = c->gameObject().GetComponent<Rigidbody>();
        if (!body) continue;
        // A body with several colliders in reach is pushed once.
        if (!pushed.insert(body).second) continue;
        body->AddExplosionForce(explosionPower, centre, radius, upforce);
    }
    if (AudioSource* source = audiosource.get()) source->PlayOneShot(somExplosao);
    if (ParticleSystem* effect = explosao.get()) effect->Play();
    // The object stays for 0.6 s, which gives a source or effect placed on it that long to play.
    engine().Destroy(gameObject(), kBarrelSeconds);
}

} // namespace zt
