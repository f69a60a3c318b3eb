/*
 * Moves a train along its path by advancing one parameter each physics step. Station triggers only
 * change the rate of that advance, and a new rate lasts until another station sets it. Without a
 * path the parameter still advances.
 */
#include "actors/TrajetoTrem.h"

#include "actors/ActorTags.h"
#include "platform/app/BezierPath.h"
#include "platform/core/Engine.h"
#include "platform/data/Fields.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"

namespace zt {

namespace {
constexpr float kWrapAbove = 5.0f;
constexpr float kStationSpeed = 0.01f;
constexpr float kCentralSpeed = 0.07f;
} // namespace

void TrajetoTrem::Describe(Fields<TrajetoTrem>& f) {
    f.field("path", &TrajetoTrem::path)
        .field("speed", &TrajetoTrem::speed)
        .field("byDist", &TrajetoTrem::byDist)
        .field("somDoTremClip", &TrajetoTrem::somDoTremClip)
        .field("audiosource", &TrajetoTrem::audiosource)
        .field("t", &TrajetoTrem::t);
}

void TrajetoTrem::Awake() { audiosource = gameObject().GetComponent<AudioSource>(); }

void TrajetoTrem::FixedUpdate() {
    // At 0.02 per second, going from 0 to 5 takes 250 seconds; at 0.01 it takes 500.
    t += speed * engine().time().deltaTime();
    if (const BezierPath* track = path.get()) {
        transform().setPosition(byDist ? track->PositionAtDistance(t) : track->PositionAt(t));
    }
    // After placing: the step that passes 5 still draws the train there.
    if (t > kWrapAbove) t = 0.0f;
}

void TrajetoTrem::OnTriggerEnter(Collider& other) {
    if (other.CompareTag(ActorTags::kEstacaoTrem)) {
        // A missing audio source skips only the sound; the speed below changes regardless.
        if (AudioSource* source = audiosource.get()) source->PlayOneShot(somDoTremClip);
        speed = kStationSpeed;
    }
    if (other.CompareTag(ActorTags::kEstacaoCentral)) speed = kCentralSpeed;
    if (other.CompareTag(ActorTags::kEstacaoCentral3)) speed = kCentralSpeed;
}

} // namespace zt
