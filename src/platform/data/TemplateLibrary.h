#pragma once
#include <set>
#include <string>
#include <unordered_map>

#include "platform/core/Ref.h"
#include "platform/core/Result.h"

namespace zt {

class ComponentRegistry;
class Engine;
class GameObject;

// Templates by name: data/templates/NAME.json, each one object (with children) that the
// game copies at run time. Loaded on first use and kept for the whole run.
class TemplateLibrary {
public:
    TemplateLibrary(Engine& engine, const ComponentRegistry& registry, std::string dataDir);

    Result<GameObject*> get(const std::string& name);
    std::string fileFor(const std::string& name) const { return dataDir_ + "/templates/" + name + ".json"; }

private:
    Engine& engine_;
    const ComponentRegistry& registry_;
    std::string dataDir_;
    std::unordered_map<std::string, Ref<GameObject>> loaded_;
    std::set<std::string> loading_;
};

} // namespace zt
