#pragma once
#include "platform/core/Component.h"

namespace zt {

template <class T> class Fields;

// Pushes its object along its own axes every frame: 90 up and `speed` forward. The step is
// per frame, not per second, so the distance covered grows with the frame rate.
class MoveBullet : public ComponentOf<MoveBullet> {
public:
    static void Describe(Fields<MoveBullet>& f);

    float speed = 100.0f;

    void Update() override;
};

} // namespace zt
