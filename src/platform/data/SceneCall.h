#pragma once
#include <string>
#include <vector>

#include "platform/data/Fields.h"

namespace zt {

// A call written in a scene: an operation of a component on some object, with an optional
// argument. Buttons carry a list of them as their scene-bound click handlers:
//   "onClick": [ { "target": "Menu", "component": "MainMenu", "method": "PlayGame" } ]
struct SceneCall {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    Json argument; // null when the operation takes none

    // Calls it when the target still exists and carries the component; otherwise nothing.
    void invoke() const;
};

template <>
struct FieldReader<SceneCall> {
    static Status read(SceneCall& out, const Json& j, FieldContext& ctx);
};

// A copied button's calls into its own copied tree call the copy.
template <>
struct RefRemap<SceneCall> {
    static constexpr bool kActive = true;
    static void apply(SceneCall& c, const CopyMap& map) { RefRemap<Ref<GameObject>>::apply(c.target, map); }
};

inline void invokeAll(const std::vector<SceneCall>& calls) {
    for (const SceneCall& c : calls) c.invoke();
}

} // namespace zt
