#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/data/Fields.h"

namespace zt {

// One component class as scene files know it: its name, how to make one, its fields.
struct ComponentType {
    std::string name;
    std::unique_ptr<Component> (*make)() = nullptr;
    std::vector<FieldBinding> fields;
    std::vector<MethodBinding> methods;
    // Run once the file's fields are read (Fields::check); empty when the class has none.
    ComponentCheck check;
    const FieldBinding* field(const std::string& fieldName) const;
    const MethodBinding* method(const std::string& methodName) const;
};

template <class T>
concept DescribesFields = requires(Fields<T>& f) { T::Describe(f); };

// Every component class that scene files may carry, by the name files use for it.
class ComponentRegistry {
public:
    template <class T>
    void add(const std::string& name) {
        ComponentType type;
        type.name = name;
        type.make = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        if constexpr (DescribesFields<T>) {
            Fields<T> f;
            T::Describe(f);
            type.fields = std::move(f.bindings);
            type.methods = std::move(f.methods);
            type.check = std::move(f.checker);
        }
        insert(std::type_index(typeid(T)), std::move(type));
    }

    const ComponentType* find(const std::string& name) const;
    const ComponentType* find(std::type_index type) const;
    std::vector<std::string> names() const;

    // Points a copy's references into the copied tree (installed as the engine's copy hook).
    // The registry the running game uses (set by the game's start-up; null in bare tests).
    static const ComponentRegistry* active();
    static void setActive(const ComponentRegistry* registry);

    void remapCopy(const Component& original, Component& copy, const CopyMap& map) const;

private:
    void insert(std::type_index index, ComponentType type);
    std::vector<ComponentType> types_;
    std::unordered_map<std::string, std::size_t> byName_;
    std::unordered_map<std::type_index, std::size_t> byType_;
};

// The runtime's own component classes (physics, media, interface, app services).
void registerPlatformComponents(ComponentRegistry& registry);

} // namespace zt
