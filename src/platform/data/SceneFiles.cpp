/*
 * Connects a data folder to the engine. install reads and checks the build list, then hands the
 * engine that list, a SceneFiles as scene builder and a hook for copies. When a scene is built,
 * its file is parsed and its objects go through an ObjectBuilder, with one template library shared
 * by all scenes of this SceneFiles.
 */
#include "platform/data/SceneFiles.h"

#include <set>

#include "platform/core/Engine.h"
#include "platform/data/JsonText.h"
#include "platform/data/ObjectBuilder.h"

namespace zt {

// dataDir_ copies the string before templates_ moves it away, which relies on the order the
// members are declared in.
SceneFiles::SceneFiles(Engine& engine, const ComponentRegistry& registry, std::string dataDir)
    : registry_(registry), dataDir_(dataDir), templates_(engine, registry, std::move(dataDir)) {}

Result<std::vector<SceneEntry>> SceneFiles::readBuildList(const std::string& dataDir) {
    // Messages name the file in the folder actually read, so a wrong folder shows at once.
    const std::string file = dataDir + "/build.json";
    auto json = readJsonFile(file, file);
    if (!json) return json.status();
    const Json& j = json.value();
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        return Status::Error(file + ": expected { \"scenes\": [ { \"index\": 0, \"name\": ..., \"file\": ... }, ... ] }");
    }
    std::vector<SceneEntry> entries;
    std::set<std::string> names;
    const Json& scenes = j["scenes"];
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const Json& s = scenes[i];
        const std::string where = file + ": scene " + std::to_string(i);
        if (!s.is_object() || !s.contains("index") || !s["index"].is_number_integer() || !s.contains("name") ||
            !s["name"].is_string() || !s.contains("file") || !s["file"].is_string()) {
            return Status::Error(where + ": needs \"index\" (a whole number), \"name\" and \"file\"");
        }
        SceneEntry e;
        // Each index must equal its position in the list, which rules out gaps and duplicates
        // together: a second entry with index 2 is refused because 1 is expected.
        if (s["index"].get<std::int64_t>() != static_cast<std::int64_t>(i)) {
            return Status::Error(where + ": build indices must run 0, 1, 2, ... in order (found " +
                                 s["index"].dump() + ")");
        }
        e.buildIndex = static_cast<int>(i);
        e.name = s["name"].get<std::string>();
        e.file = s["file"].get<std::string>();
        if (!names.insert(e.name).second) return Status::Error(where + ": the name \"" + e.name + "\" is used twice");
        const std::string prefix = "scenes/";
        const std::string suffix = ".json";
        // The size test refuses "scenes/.json", whose 12 characters are all prefix and suffix, and
        // keeps the subtractions below from wrapping. The part between must pass isSafeDataName,
        // which allows no slash, so "scenes/a/b.json" is refused too.
        if (e.file.rfind(prefix, 0) != 0 || e.file.size() <= prefix.size() + suffix.size() ||
            e.file.compare(e.file.size() - suffix.size(), suffix.size(), suffix) != 0 ||
            !isSafeDataName(e.file.substr(prefix.size(), e.file.size() - prefix.size() - suffix.size()))) {
            return Status::Error(where + ": \"file\" must be scenes/NAME.json (found \"" + e.file + "\")");
        }
        entries.push_back(std::move(e));
    }
    if (entries.empty()) return Status::Error(file + ": the build list is empty");
    return entries;
}

Result<std::vector<GameObject*>> SceneFiles::build(Engine& engine, const SceneEntry& entry) {
    const std::string file = dataDir_ + "/" + entry.file;
    auto json = readJsonFile(file, file);
    if (!json) return json.status();
    const Json& j = json.value();
    if (!j.is_object() || !j.contains("objects")) return Status::Error(file + ": expected { \"objects\": [ ... ] }");
    for (auto it = j.begin(); it != j.end(); ++it) {
        // "environment" is accepted here but not used by this function.
        if (it.key() != "objects" && it.key() != "environment") {
            return Status::Error(file + ": unknown key \"" + it.key() + "\" at the top level");
        }
    }
    // A new builder for each scene, so its object count and its roots for path lookup start empty.
    ObjectBuilder builder(engine, registry_, &templates_, file);
    return builder.buildList(j["objects"]);
}

Result<std::shared_ptr<SceneFiles>> SceneFiles::install(Engine& engine, const ComponentRegistry& registry,
                                                        const std::string& dataDir) {
    // Read before the engine is touched, so a faulty build list leaves its scene list, builder and
    // copy hook as they were.
    auto entries = readBuildList(dataDir);
    if (!entries) return entries.status();
    auto files = std::make_shared<SceneFiles>(engine, registry, dataDir);
    engine.scenes().setBuildList(entries.value());
    engine.scenes().setBuilder(files);
    // The hook keeps a bare pointer and SceneFiles a reference, so the registry must outlive both.
    const ComponentRegistry* reg = &registry;
    engine.setCopyHook([reg](const Component& from, Component& to, const CopyMap& map) { reg->remapCopy(from, to, map); });
    return files;
}

} // namespace zt
