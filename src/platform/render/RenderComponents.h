#pragma once

namespace zt {

class ComponentRegistry;

// The scene components the client draws from: MeshRenderer and Environment.
void registerRenderComponents(ComponentRegistry& registry);

} // namespace zt
