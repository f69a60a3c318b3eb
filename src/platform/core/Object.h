#pragma once
#include <cstdint>

namespace zt {

class Engine;

// Identity shared by everything a Ref can point at (game objects and components).
// The engine hands out a slot and generation when the object is registered; a Ref
// compares them to tell a live object from a destroyed one whose slot was reused.
class Object {
public:
    Object() = default;
    // A copy is a new object: it gets its own identity when the engine registers it.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }
    // True once Destroy() was called on it (or on its game object); it is freed at the
    // end of the frame, and every Ref to it already reads null.
    bool isDestroyed() const { return destroyed_; }

private:
    friend class Engine;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    bool destroyed_ = false;
};

} // namespace zt
