/*
 * Loads a scene's light and weather settings and picks the environment in force. Fog density and
 * rain are range-checked on loading, whereas the sun's direction is stored as given and made
 * usable in sunTravel().
 */
#include "platform/render/Environment.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/data/Fields.h"

namespace zt {

void Environment::Describe(Fields<Environment>& f) {
    f.field("skyColor", &Environment::skyColor)
        .field("horizonColor", &Environment::horizonColor)
        .field("sunDirection", &Environment::sunDirection)
        .field("sunColor", &Environment::sunColor)
        .field("ambientSkyColor", &Environment::ambientSkyColor)
        .field("ambientGroundColor", &Environment::ambientGroundColor)
        .field("fogColor", &Environment::fogColor)
        .custom("fogDensity",
                [](Environment& e, const Json& j, FieldContext& ctx) -> Status {
                    if (!j.is_number()) return ctx.error("expected a number");
                    const double d = j.get<double>();
                    // The negated range test also refuses NaN. At a density of 0.004, a point 250
                    // m away is 1 - exp(-1), about 63 percent, fog.
                    if (!(d >= 0.0 && d <= 1.0)) return ctx.error("expected a density from 0 to 1 per metre");
                    e.fogDensity = static_cast<float>(d);
                    return Status::Ok();
                })
        .field("lampsLit", &Environment::lampsLit)
        .custom("rain", [](Environment& e, const Json& j, FieldContext& ctx) -> Status {
            if (!j.is_number()) return ctx.error("expected a number");
            const double r = j.get<double>();
            if (!(r >= 0.0 && r <= 1.0)) return ctx.error("expected rain from 0 (dry) to 1 (a downpour)");
            e.rain = static_cast<float>(r);
            return Status::Ok();
        });
}

Vec3 Environment::sunTravel() const {
    const float length = glm::length(sunDirection);
    // Dividing by a tiny or non-finite length would spread NaN or infinity into the lighting.
    // Otherwise only the direction counts: (0, -2, 0) has length 2 and gives (0, -1, 0).
    if (!std::isfinite(length) || length < 1e-6f) return Vec3{0.0f, -1.0f, 0.0f};
    return sunDirection / length;
}

// Checks both the component's own switch and its object's place in the hierarchy, so disabling the
// first environment lets a later one take over. Callers must handle null.
const Environment* Environment::find(const Engine& engine) {
    for (const Environment* e : engine.ComponentsOfType<Environment>()) {
        if (e->enabled && e->gameObject().activeInHierarchy()) return e;
    }
    return nullptr;
}

} // namespace zt
