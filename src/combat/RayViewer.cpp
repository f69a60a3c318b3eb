/*
 * Start finds a camera once and Update draws a ray from the centre of its view, scaled to
 * weaponRange.
 */
#include "combat/RayViewer.h"

#include "platform/app/Camera.h"
#include "platform/app/DebugLines.h"
#include "platform/core/Engine.h"
#include "platform/data/Fields.h"

namespace zt {

void RayViewer::Describe(Fields<RayViewer>& f) { f.field("weaponRange", &RayViewer::weaponRange); }

void RayViewer::Start() { fpsCam = gameObject().GetComponentInParent<Camera>(); }

void RayViewer::Update() {
    Camera* camera = fpsCam.get();
    // Without a camera found at Start, nothing is drawn, since the search is not repeated.
    if (!camera) return;
    const Vec3 origin = camera->ViewportToWorldPoint(Vec3{0.5f, 0.5f, 0.0f});
    DebugLines::DrawRay(engine(), origin, camera->forward() * weaponRange, kGreen, 0.0f);
}

} // namespace zt
