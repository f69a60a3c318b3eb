#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace zt {

template <class T> class Fields;
class Camera;
class GameObject;

// The zoom of the player's view. A press of the scope control shows the overlay at once
// and narrows the view 0.15 s later (hiding the crosshair); the next press restores the
// crosshair, the overlay and the view at once. A zoom still waiting when the second press
// comes is not called off: it applies when its wait ends, and the zoom after it then
// remembers the narrowed view as the normal one.
class Scope : public ComponentOf<Scope> {
public:
    static void Describe(Fields<Scope>& f);

    Ref<GameObject> scopeOverlay;
    Ref<Camera> mainCamera; // empty: the running game's main camera
    Ref<GameObject> crossHairGO;
    float scopedFOV = 15.0f;
    // The camera's field of view as the last zoom found it; restored when the zoom ends.
    float normalFOV = 0.0f;
    bool isScoped = false;

    // The scope action: each call toggles the zoom.
    void ScopeButton();

private:
    Routine OnScoped();
    void OnUnScoped();
    Camera* view() const;

    bool zoomApplied_ = false;
};

} // namespace zt
