#pragma once
#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace zt {

// A bar with a value between minValue and maxValue (0..1 by default). The value reads
// clamped to the limits as they stand, whichever order the scene or code sets them in;
// NaN reads as the lower limit.
class Slider : public ComponentOf<Slider> {
public:
    static void Describe(Fields<Slider>& f);

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool interactable = true;

    float value() const;
    void setValue(float v) { value_ = v; }
    // Where the value stands between the limits, 0..1 (0 when the limits are equal).
    float normalizedValue() const;

    // A player's drag to `v`: taken only while the slider's object is active, the slider
    // enabled and interactable and no canvas above it disabled. Returns whether it was.
    bool Slide(float v);

private:
    float low() const;
    float high() const;
    float value_ = 0.0f;
};

} // namespace zt
