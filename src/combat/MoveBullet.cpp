/*
 * Moves the object one fixed step per Update: at the default speed, 60 frames add 5400 up and 6000
 * forward.
 */
#include "combat/MoveBullet.h"

#include "platform/core/Transform.h"
#include "platform/data/Fields.h"

namespace zt {

namespace {
constexpr float kRisePerFrame = 90.0f;
}

void MoveBullet::Describe(Fields<MoveBullet>& f) { f.field("speed", &MoveBullet::speed); }

void MoveBullet::Update() { transform().Translate(Vec3{0.0f, kRisePerFrame, speed}); }

} // namespace zt
