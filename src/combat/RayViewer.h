#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zt {

template <class T> class Fields;
class Camera;

// Draws the line of fire from the centre of the view as a development aid (a green line
// in the development view, one frame long). It changes nothing in the game.
class RayViewer : public ComponentOf<RayViewer> {
public:
    static void Describe(Fields<RayViewer>& f);

    float weaponRange = 150.0f;
    // Taken before the first frame from this object or its nearest parent with a camera.
    Ref<Camera> fpsCam;

    void Start() override;
    void Update() override;
};

} // namespace zt
