#pragma once

namespace zt {

class ComponentRegistry;

// The path and agent components scene files may carry: "BezierPath" and "NavAgent".
void registerPathComponents(ComponentRegistry& registry);

} // namespace zt
