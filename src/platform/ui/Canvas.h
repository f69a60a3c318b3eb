#pragma once
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/data/Fields.h"
#include "platform/ui/Rect.h"

namespace zt {

class GameObject;

enum class CanvasMode {
    Screen, // laid over the screen; widgets are laid out in screen pixels
    World,  // a flat panel standing at the object's transform (health bars above zombies)
};

// The surface that holds widgets: every widget below it (in its object's children) is
// drawn on it. Root canvases (no canvas above them) are drawn in increasing `sortOrder`,
// ties in hierarchy order, so the last drawn is the topmost. A canvas below another one
// is part of the outer canvas's drawing; its own sortOrder and renderMode are not used,
// but disabling it still hides (and makes unpressable) everything below it.
class Canvas : public ComponentOf<Canvas> {
public:
    static void Describe(Fields<Canvas>& f);

    CanvasMode renderMode = CanvasMode::Screen;
    int sortOrder = 0;
    // World mode: the canvas rectangle in canvas pixels, centred on the object's position.
    Vec2 worldSize{100.0f, 100.0f};
    // World mode: world units per canvas pixel, before the object's own scale.
    float unitsPerPixel = 0.01f;

    // The topmost canvas in the object's chain of parents (the object itself included).
    static Canvas* rootOf(const GameObject& object);
    // False when a canvas on the object or on any parent is disabled.
    static bool chainEnabled(const GameObject& object);

    // World mode: the world point of a canvas pixel (x right, y down from the top-left
    // corner of the canvas rectangle); the canvas faces along its object's forward axis.
    Vec3 worldPoint(Vec2 canvasPixel) const;
};

} // namespace zt
