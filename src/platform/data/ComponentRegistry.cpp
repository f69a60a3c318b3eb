/*
 * Stores component descriptions in registration order in one vector, with two maps from name and
 * C++ type to an index in it. Both finds return pointers into that vector, so registering another
 * class may leave earlier pointers dangling.
 */
#include "platform/data/ComponentRegistry.h"

#include <cassert>

namespace zt {

namespace {
// Not owned: the registry must outlive its time as the active one.
const ComponentRegistry* g_active = nullptr;
}

const FieldBinding* ComponentType::field(const std::string& fieldName) const {
    for (const FieldBinding& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

const MethodBinding* ComponentType::method(const std::string& methodName) const {
    for (const MethodBinding& m : methods) {
        if (m.name == methodName) return &m;
    }
    return nullptr;
}

void ComponentRegistry::insert(std::type_index index, ComponentType type) {
    assert(!byName_.count(type.name) && "a component name is registered twice");
    // The maps hold indices rather than pointers because growing the vector moves its entries.
    const std::size_t at = types_.size();
    byName_[type.name] = at;
    byType_.emplace(index, at);
    types_.push_back(std::move(type));
}

const ComponentType* ComponentRegistry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &types_[it->second];
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : &types_[it->second];
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (const ComponentType& t : types_) out.push_back(t.name);
    return out;
}

void ComponentRegistry::remapCopy(const Component& original, Component& copy, const CopyMap& map) const {
    (void)original;
    // An unregistered class has no known fields, so its copy is left unchanged; remap does nothing
    // for fields without references.
    const ComponentType* type = find(copy.type());
    if (!type) return;
    for (const FieldBinding& f : type->fields) {
        f.remap(copy, map);
    }
}

const ComponentRegistry* ComponentRegistry::active() { return g_active; }
void ComponentRegistry::setActive(const ComponentRegistry* registry) { g_active = registry; }

} // namespace zt
