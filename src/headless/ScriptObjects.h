#pragma once
#include <string>

#include "platform/core/Result.h"

namespace zt {

class Engine;
class GameObject;

// How a session names an object: NAME (the first active object of that name, or a
// "Parent/Child" path), tag:TAG (the first active object carrying the tag), and either
// with #K at the end for the K-th of them, counted from 1 in the order they were made.
struct ScriptObjectName {
    std::string name; // the name or the tag, without tag: and #K
    bool byTag = false;
    long long index = 0; // 0: the first; K-1 with #K

    static Result<ScriptObjectName> parse(const std::string& word);
    // The object it names now, or null.
    GameObject* find(Engine& engine) const;
};

} // namespace zt
