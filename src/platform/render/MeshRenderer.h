#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/render/ModelPart.h"
#include "platform/ui/Color.h"

namespace zt {

template <class T>
class Fields;

enum class MeshShape { Box, Plane, Cylinder, Capsule, Sphere };

// One shape of an object's look, placed in the object's frame: the client draws it,
// nothing in the game reads it. A model is an object (or a few child objects) carrying
// several of these; an object tree with none is drawn from its solid colliders instead.
//
// `size` is the shape's full extent along its own axes (after `rotation`): a box's three
// sides; a plane's x and z (it faces +y, y is unused); a cylinder's diameters in x and z
// and its height in y; a capsule's diameter (x) and whole height (y, caps included; z is
// unused); a sphere's three diameters. Zero or negative extents draw nothing.
//
// With a `part`, the shape moves with that part of the pose its Animator (on the object or
// a parent) plays, turning about `pivot` (the part's joint, in this object's frame; every
// shape of one part gives the same pivot). Shapes without a part move with the model's Root.
//
// `isStatic` shapes (scenery) are merged into one buffer when the scene's set of static
// shapes changes: their object must not move, and their fields are read at that moment.
class MeshRenderer : public ComponentOf<MeshRenderer> {
public:
    static void Describe(Fields<MeshRenderer>& f);

    MeshShape shape = MeshShape::Box;
    Vec3 size{1.0f};
    Vec3 offset{0.0f};
    Quat rotation = identityRotation();
    Color color = kWhite;
    // Shown unlit instead of `color` while the scene's Environment has its lamps lit
    // (windows and street lamps at night); a clear glow never lights.
    Color glow = kClear;
    ModelPart part = ModelPart::None;
    Vec3 pivot{0.0f};
    bool isStatic = false;

    bool glows() const { return glow.a > 0.0f; }

    static const char* shapeName(MeshShape shape);
};

} // namespace zt
