#pragma once
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace zt {

class Engine;
class GameObject;
class TemplateLibrary;

// What a field reader knows while it reads one field of one component: where it is, for
// messages, and how to ask for things that exist only once the whole file is built.
class FieldContext {
public:
    FieldContext(Engine& engine, TemplateLibrary* templates, std::string file)
        : engine_(engine), templates_(templates), file_(std::move(file)) {}

    Engine& engine() const { return engine_; }
    const std::string& file() const { return file_; }

    // Where the reader is: set by the loader before each field.
    void at(std::string objectPath, std::string componentType, std::string field) {
        objectPath_ = std::move(objectPath);
        componentType_ = std::move(componentType);
        field_ = std::move(field);
    }
    GameObject* currentObject = nullptr;

    // `data/scenes/level03.json: Town/Zombie (Target): field "health": expected a number`
    Status error(const std::string& what) const;
    std::string where() const;

    // Resolves an object path once the whole file exists, then calls `assign` with the
    // object ("." is the component's own object, "./A/B" below it, "A/B" from the file's
    // top level) and the reference it was asked for; `where` names the field, for the error
    // it returns to reject the object (wrong component type).
    using Assign = Status (*)(void* reference, GameObject& object, const std::string& where);
    void deferObject(std::string path, Assign assign, void* reference);
    // A template by name (data/templates/NAME.json), loaded once per run.
    Result<GameObject*> templateObject(const std::string& name);

    struct Deferred {
        std::string where;
        std::string path;
        GameObject* from;
        Assign assign;
        void* reference; // the field's Ref<T>, of the type `assign` was made for
    };
    std::vector<Deferred>& deferred() { return deferred_; }

private:
    Engine& engine_;
    TemplateLibrary* templates_;
    std::string file_;
    std::string objectPath_;
    std::string componentType_;
    std::string field_;
    std::vector<Deferred> deferred_;
};

} // namespace zt
