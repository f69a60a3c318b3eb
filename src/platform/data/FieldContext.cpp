/*
 * Builds error messages that name the file, object, component and field being read, and queues
 * object paths for resolving later.
 */
#include "platform/data/FieldContext.h"

#include "platform/data/TemplateLibrary.h"

namespace zt {

std::string FieldContext::where() const {
    std::string w = file_ + ": " + (objectPath_.empty() ? std::string("(top level)") : objectPath_);
    if (!componentType_.empty()) w += " (" + componentType_ + ")";
    if (!field_.empty()) w += ": field \"" + field_ + "\"";
    return w;
}

Status FieldContext::error(const std::string& what) const { return Status::Error(where() + ": " + what); }

void FieldContext::deferObject(std::string path, Assign assign, void* reference) {
    // The location text is taken now because at() changes it for the next field; the reference
    // must stay at its address until assign runs.
    deferred_.push_back(Deferred{where(), std::move(path), currentObject, assign, reference});
}

Result<GameObject*> FieldContext::templateObject(const std::string& name) {
    if (!templates_) return error("templates cannot be used here");
    auto t = templates_->get(name);
    if (!t) return error(t.message());
    return t.value();
}

} // namespace zt
