/*
 * Validates the scene's speed setting before storing it.
 */
#include "platform/app/NavAgent.h"

#include "platform/data/Fields.h"

namespace zt {

void NavAgent::Describe(Fields<NavAgent>& f) {
    // The number goes into a local first, so a failed read or a negative value leaves the agent's
    // speed unchanged.
    f.custom("speed", [](NavAgent& agent, const Json& j, FieldContext& ctx) -> Status {
        float value = 0.0f;
        if (Status s = FieldReader<float>::read(value, j, ctx); !s.ok()) return s;
        if (value < 0.0f) return ctx.error("expected a speed of 0 or more");
        agent.speed = value;
        return Status::Ok();
    });
}

} // namespace zt
