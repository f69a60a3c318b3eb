#pragma once
#include <string>
#include <vector>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/FieldContext.h"

namespace zt {

class TemplateLibrary;

// Builds game objects from the object descriptions of one data file, as templates
// (outside the running scene). References are resolved once the whole file is built.
// On any error nothing built so far survives: the caller gets one message naming the
// file, the object path and the field.
class ObjectBuilder {
public:
    ObjectBuilder(Engine& engine, const ComponentRegistry& registry, TemplateLibrary* templates, std::string file);

    // A list of objects (a scene's top level).
    Result<std::vector<GameObject*>> buildList(const Json& objects);
    // One object (a template file's root).
    Result<GameObject*> buildOne(const Json& object);

private:
    // `depth`: how many objects of this file `j` is nested in.
    Status buildObject(const Json& j, GameObject* parent, const std::string& parentPath, int depth, GameObject*& out);
    Status readComponent(const Json& j, GameObject& owner, const std::string& path);
    Status applyPlacement(const Json& j, GameObject& o, const std::string& path);
    Status resolveDeferred();
    GameObject* resolvePath(const std::string& path, GameObject* from) const;
    void discard();

    Engine& engine_;
    const ComponentRegistry& registry_;
    TemplateLibrary* templates_;
    std::string file_;
    FieldContext ctx_;
    std::vector<GameObject*> roots_;
    std::size_t built_ = 0; // objects made so far, copies of templates included
};

} // namespace zt
