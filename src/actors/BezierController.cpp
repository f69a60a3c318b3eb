/*
 * Advances a path parameter by frame time and places the object at the matching point.
 */
#include "actors/BezierController.h"

#include "platform/app/BezierPath.h"
#include "platform/core/Engine.h"
#include "platform/data/Fields.h"

namespace zt {

void BezierController::Describe(Fields<BezierController>& f) {
    f.field("path", &BezierController::path)
        .field("speed", &BezierController::speed)
        .field("byDist", &BezierController::byDist)
        .field("t", &BezierController::t);
}

void BezierController::Update() {
    // Advances even while `path` is empty, so a path set later is joined at the accumulated `t`.
    t += speed * engine().time().deltaTime();
    if (const BezierPath* track = path.get()) {
        transform().setPosition(byDist ? track->PositionAtDistance(t) : track->PositionAt(t));
    }
}

} // namespace zt
