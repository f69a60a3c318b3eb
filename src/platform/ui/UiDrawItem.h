#pragma once
#include "platform/ui/Rect.h"

namespace zt {

class Button;
class Canvas;
class GameObject;
class Image;
class Slider;
class Text;

// One object of a canvas that has something to draw. The pointers stay valid until the
// engine's next frame ends; a widget that is not shown (disabled) is left null, except
// `button`, given whether pressable or not so the client may draw it greyed.
struct UiDrawItem {
    const Canvas* canvas = nullptr; // the root canvas
    const GameObject* object = nullptr;
    // Screen pixels under a screen-space canvas, canvas pixels under a world-space one.
    Rect rect;
    // Rectangle pixels per reference pixel, for font sizes and borders.
    float scale = 1.0f;
    const Image* image = nullptr;
    const Slider* slider = nullptr;
    const Text* text = nullptr;
    const Button* button = nullptr;
};

} // namespace zt
