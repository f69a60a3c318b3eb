/*
 * Reads calls written in scene data and runs them later. Names and argument are checked against
 * the active registry on reading, and invoke looks the names up again on each run, so a SceneCall
 * holds no pointer to a component or method.
 */
#include "platform/data/SceneCall.h"

#include "platform/data/ComponentRegistry.h"

namespace zt {

void SceneCall::invoke() const {
    GameObject* o = target.get();
    const ComponentRegistry* registry = ComponentRegistry::active();
    if (!o || !registry) return;
    for (const auto& c : o->components()) {
        if (c->isDestroyed()) continue;
        const ComponentType* type = registry->find(c->type());
        if (!type || type->name != component) continue;
        if (const MethodBinding* m = type->method(method)) m->call(*c, argument);
        // Only the first live component of the named type is considered, even if the object
        // carries several.
        return;
    }
}

Status FieldReader<SceneCall>::read(SceneCall& out, const Json& j, FieldContext& ctx) {
    if (!j.is_object()) return ctx.error("a call is {\"target\": path, \"component\": type, \"method\": name}");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k != "target" && k != "component" && k != "method" && k != "argument") {
            return ctx.error("unknown key \"" + k + "\" in a call");
        }
    }
    if (!j.contains("target") || !j.contains("component") || !j.contains("method") || !j["component"].is_string() ||
        !j["method"].is_string()) {
        return ctx.error("a call needs \"target\", \"component\" and \"method\"");
    }
    out.component = j["component"].get<std::string>();
    out.method = j["method"].get<std::string>();
    // A missing argument becomes JSON null, which the method's own check below then accepts or
    // refuses.
    out.argument = j.contains("argument") ? j["argument"] : Json();
    const ComponentRegistry* registry = ComponentRegistry::active();
    // With no active registry the names are stored unchecked, and invoke does nothing for as long
    // as there is none.
    if (registry) {
        const ComponentType* type = registry->find(out.component);
        if (!type) return ctx.error("a call names the unknown component \"" + out.component + "\"");
        const MethodBinding* m = type->method(out.method);
        if (!m) return ctx.error("component \"" + out.component + "\" has no operation \"" + out.method + "\"");
        if (Status s = m->check(out.argument, ctx); !s.ok()) return s;
    }
    return FieldReader<Ref<GameObject>>::read(out.target, j["target"], ctx);
}

} // namespace zt
