#pragma once
#include <string>
#include <utility>

#include "platform/data/Fields.h"
#include "platform/ui/Rect.h"

namespace zt::uifields {

// [x, y] of finite numbers.
Status readVec2(Vec2& out, const Json& j, FieldContext& ctx);
// [x, y] with both parts in 0..1 (anchors, pivots).
Status readUnitVec2(Vec2& out, const Json& j, FieldContext& ctx);

// An enumeration written by name: {"left", Align::Left}, ... The message lists the names.
template <class E, std::size_t N>
Status readNamed(E& out, const Json& j, FieldContext& ctx, const std::pair<const char*, E> (&names)[N]) {
    std::string list;
    for (const auto& [name, value] : names) {
        if (j.is_string() && j.get<std::string>() == name) {
            out = value;
            return Status::Ok();
        }
        list += list.empty() ? "" : ", ";
        list += std::string("\"") + name + "\"";
    }
    return ctx.error("expected one of " + list);
}

template <class E, std::size_t N> const char* nameOf(E value, const std::pair<const char*, E> (&names)[N]) {
    for (const auto& [name, v] : names) {
        if (v == value) return name;
    }
    return "";
}

} // namespace zt::uifields
