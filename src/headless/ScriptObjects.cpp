/*
 * Turns a script word into a name or tag plus an index, and finds the object it means in a running
 * engine. parse looks at the word alone and needs no engine, so a script can be checked early;
 * find searches anew on each call.
 */
#include "headless/ScriptObjects.h"

#include "headless/ScriptValues.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace zt {

namespace {
constexpr long long kMaxIndex = 1000000;
}

Result<ScriptObjectName> ScriptObjectName::parse(const std::string& word) {
    ScriptObjectName n;
    n.byTag = word.rfind("tag:", 0) == 0;
    n.name = n.byTag ? word.substr(4) : word;
    // Only digits after the last # make an index: `tag:crate#3` gives crate with index 2, `box#a`
    // stays a name, and `box#0` is an error.
    const std::size_t hash = n.name.rfind('#');
    if (hash != std::string::npos && hash + 1 < n.name.size() &&
        n.name.find_first_not_of("0123456789", hash + 1) == std::string::npos) {
        long long k = 0;
        if (!script_values::intIn(n.name.substr(hash + 1), 1, kMaxIndex, k)) {
            return Status::Error("#K counts the objects of one name from 1 to 1000000: " + script_values::quote(word));
        }
        n.index = k - 1;
        n.name.resize(hash);
    }
    if (n.name.empty()) return Status::Error("an object needs a name: " + script_values::quote(word));
    return n;
}

GameObject* ScriptObjectName::find(Engine& engine) const {
    if (byTag) {
        if (index == 0) return engine.FindWithTag(name);
        const auto all = engine.FindGameObjectsWithTag(name);
        return index < static_cast<long long>(all.size()) ? all[static_cast<std::size_t>(index)] : nullptr;
    }
    if (index == 0) return engine.Find(name);
    long long seen = 0;
    // Counts only live, active objects, so #K can mean another object once an earlier one is gone.
    for (GameObject* o : engine.objects()) {
        if (o->isDestroyed() || !o->activeInHierarchy() || o->name() != name) continue;
        if (seen++ == index) return o;
    }
    return nullptr;
}

} // namespace zt
