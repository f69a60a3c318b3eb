/*
 * Caches the object's animator at start and hands it the current value every frame; without an
 * animator, updates do nothing.
 */
#include "actors/SpeedController.h"

#include "platform/core/Engine.h"
#include "platform/data/Fields.h"
#include "platform/media/Animator.h"

namespace zt {

void SpeedController::Describe(Fields<SpeedController>& f) {
    f.field("Speed", &SpeedController::Speed).field("_controller", &SpeedController::_controller);
}

void SpeedController::Start() { _controller = gameObject().GetComponent<Animator>(); }

void SpeedController::Update() {
    if (Animator* a = _controller.get()) a->SetFloat("Speed", Speed);
}

} // namespace zt
