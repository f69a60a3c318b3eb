#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneManager.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/TemplateLibrary.h"

namespace zt {

// The game's data folder as the runtime reads it: data/build.json (the build list),
// data/scenes/*.json and data/templates/*.json.
class SceneFiles : public SceneBuilder {
public:
    SceneFiles(Engine& engine, const ComponentRegistry& registry, std::string dataDir);

    // Reads and checks data/build.json: indices 0..N-1 each once, unique names, safe file names.
    static Result<std::vector<SceneEntry>> readBuildList(const std::string& dataDir);

    Result<std::vector<GameObject*>> build(Engine& engine, const SceneEntry& entry) override;
    TemplateLibrary& templates() { return templates_; }

    // Wires the data folder into an engine: build list, scene builder and the copy hook
    // that points a copy's references into the copied tree.
    static Result<std::shared_ptr<SceneFiles>> install(Engine& engine, const ComponentRegistry& registry,
                                                       const std::string& dataDir);

private:
    const ComponentRegistry& registry_;
    std::string dataDir_;
    TemplateLibrary templates_;
};

} // namespace zt
