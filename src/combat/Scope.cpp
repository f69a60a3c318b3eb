/*
 * ScopeButton flips isScoped, then either starts the delayed OnScoped routine or runs OnUnScoped
 * at once. OnScoped saves the camera's field of view in normalFOV before narrowing it, and
 * OnUnScoped writes it back. zoomApplied_ tells OnUnScoped whether a saved value exists.
 */
#include "combat/Scope.h"

#include "platform/app/Camera.h"
#include "platform/core/Engine.h"
#include "platform/data/Fields.h"

namespace zt {

namespace {
constexpr float kZoomDelaySeconds = 0.15f;

void setActive(const Ref<GameObject>& o, bool active) {
    if (GameObject* g = o.get()) g->SetActive(active);
}
} // namespace

// Resolved at each use, so with no camera assigned the zoom acts on whichever camera is main at
// that moment.
Camera* Scope::view() const {
    if (Camera* c = mainCamera.get()) return c;
    return Camera::main(engine());
}

void Scope::Describe(Fields<Scope>& f) {
    f.field("scopeOverlay", &Scope::scopeOverlay)
        .field("mainCamera", &Scope::mainCamera)
        .field("crossHairGO", &Scope::crossHairGO)
        .field("scopedFOV", &Scope::scopedFOV)
        .method("ScopeButton", &Scope::ScopeButton);
}

void Scope::ScopeButton() {
    isScoped = !isScoped;
    setActive(scopeOverlay, isScoped);
    if (isScoped)
        StartRoutine(OnScoped());
    else
        OnUnScoped();
}

Routine Scope::OnScoped() {
    co_await Wait{kZoomDelaySeconds};
    setActive(crossHairGO, false);
    setActive(scopeOverlay, true);
    if (Camera* camera = view()) {
        // Must come before the overwrite below: a view of 60 is saved as 60, then becomes 15 by
        // default.
        normalFOV = camera->fieldOfView;
        camera->fieldOfView = scopedFOV;
        zoomApplied_ = true;
    }
}

void Scope::OnUnScoped() {
    setActive(crossHairGO, true);
    setActive(scopeOverlay, false);
    // Before any zoom there is nothing remembered: the camera keeps its own view
    // rather than a field of view of 0.
    if (Camera* camera = view(); camera && zoomApplied_) camera->fieldOfView = normalFOV;
}

} // namespace zt
