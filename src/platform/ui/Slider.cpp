/*
 * Stores a slider's value as given and clamps it on each read, so the limits may change later
 * without losing it. low() and high() give value() and normalizedValue() ordered, finite limits,
 * and Slide() is the guarded way to setValue().
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace zt {

void Slider::Describe(Fields<Slider>& f) {
    f.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("interactable", &Slider::interactable)
        .custom("value",
                [](Slider& s, const Json& j, FieldContext& ctx) { return FieldReader<float>::read(s.value_, j, ctx); });
}

// Code may write NaN into the limits; the value then keeps to 0..1.
float Slider::low() const {
    if (!std::isfinite(minValue) || !std::isfinite(maxValue)) return 0.0f;
    return std::min(minValue, maxValue);
}

float Slider::high() const {
    if (!std::isfinite(minValue) || !std::isfinite(maxValue)) return 1.0f;
    return std::max(minValue, maxValue);
}

float Slider::value() const {
    // std::clamp would hand a NaN straight back.
    if (std::isnan(value_)) return low();
    return std::clamp(value_, low(), high());
}

float Slider::normalizedValue() const {
    const float span = high() - low();
    // Equal limits would divide by zero, and finite limits far enough apart overflow the span to
    // infinity. Limits 20 and 10 with value 12.5 give 2.5 / 10 = 0.25.
    if (!(span > 0.0f) || !std::isfinite(span)) return 0.0f;
    return std::clamp((value() - low()) / span, 0.0f, 1.0f);
}

bool Slider::Slide(float v) {
    if (isDestroyed() || !enabled || !interactable) return false;
    const GameObject& o = gameObject();
    if (o.isDestroyed() || o.isTemplate() || !o.activeInHierarchy() || !Canvas::chainEnabled(o)) return false;
    setValue(v);
    return true;
}

} // namespace zt
