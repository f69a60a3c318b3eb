/*
 * Reads an object reference from JSON: null and templates are settled at once, while a path is
 * queued and assignObject fills it in later.
 */
#include "platform/data/Fields.h"

namespace zt {

namespace {
Status assignObject(void* reference, GameObject& o, const std::string&) {
    *static_cast<Ref<GameObject>*>(reference) = Ref<GameObject>(o);
    return Status::Ok();
}
} // namespace

Status FieldReader<Ref<GameObject>>::read(Ref<GameObject>& out, const Json& j, FieldContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return Status::Ok();
    }
    if (j.is_object() && j.contains("template")) {
        // The size test rejects extra keys, so {"template": "a", "x": 1} is an error.
        if (!j["template"].is_string() || j.size() != 1) return ctx.error("write a template as {\"template\": \"name\"}");
        auto t = ctx.templateObject(j["template"].get<std::string>());
        if (!t) return t.status();
        out = Ref<GameObject>(t.value());
        return Status::Ok();
    }
    if (!j.is_string()) return ctx.error("expected an object path, {\"template\": \"name\"} or null");
    // Success here means only that the path was queued; out keeps its old value until then.
    ctx.deferObject(j.get<std::string>(), &assignObject, &out);
    return Status::Ok();
}

} // namespace zt
