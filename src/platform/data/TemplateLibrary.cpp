/*
 * Turns a template name into a built GameObject, reading its file on the first request and
 * answering later ones from loaded_. The builder receives this library, so building one template
 * can lead back into get for another; loading_ holds the names in progress.
 */
#include "platform/data/TemplateLibrary.h"

#include "platform/core/Engine.h"
#include "platform/data/JsonText.h"
#include "platform/data/ObjectBuilder.h"

namespace zt {

TemplateLibrary::TemplateLibrary(Engine& engine, const ComponentRegistry& registry, std::string dataDir)
    : engine_(engine), registry_(registry), dataDir_(std::move(dataDir)) {}

Result<GameObject*> TemplateLibrary::get(const std::string& name) {
    if (!isSafeDataName(name)) return Status::Error("\"" + name + "\" is not a usable template name");
    if (auto it = loaded_.find(name); it != loaded_.end()) {
        // A Ref that yields null falls through: the template is built again and its entry
        // replaced.
        if (GameObject* o = it->second.get()) return o;
    }
    if (loading_.count(name)) return Status::Error("template \"" + name + "\" contains itself");
    // Each template file may nest its objects as deep as a scene: a chain of them must stay
    // within the stack too.
    constexpr std::size_t kMaxChain = 8;
    if (loading_.size() >= kMaxChain) {
        return Status::Error("template \"" + name + "\": templates are nested more than " + std::to_string(kMaxChain) +
                             " files deep");
    }
    const std::string file = fileFor(name);
    auto json = readJsonFile(file, file);
    if (!json) return Status::Error("template \"" + name + "\": " + json.message());
    loading_.insert(name);
    ObjectBuilder builder(engine_, registry_, this, file);
    auto root = builder.buildOne(json.value());
    // Erased before the error check, so a template that failed to build can be requested again
    // instead of being taken for one that contains itself.
    loading_.erase(name);
    if (!root) return root.status();
    loaded_[name] = Ref<GameObject>(root.value());
    return root.value();
}

} // namespace zt
