#include "actors/LookAtTarget01.h"

#include "platform/core/Engine.h"
#include "platform/data/Fields.h"

namespace zt {

void LookAtTarget01::Describe(Fields<LookAtTarget01>& f) {
    f.field("_target", &LookAtTarget01::_target)
        .field("_speed", &LookAtTarget01::_speed)
        .field("_lookAtTarget", &LookAtTarget01::_lookAtTarget);
}

void LookAtTarget01::Update() {
    // Without a target the point stays where it is and is still looked at.
    if (GameObject* target = _target.get()) {
        _lookAtTarget = lerp(_lookAtTarget, target->transform().position(), engine().time().deltaTime() * _speed);
    }
    // Standing on the point keeps the current rotation.
    transform().LookAt(_lookAtTarget);
}

} // namespace zt
