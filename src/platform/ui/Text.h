#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/ui/Color.h"

namespace zt {

// Where a text sits inside its rectangle.
enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A text label. The client draws `text` in its object's rectangle while the label is
// enabled and its object active; the game writes `text` directly.
class Text : public ComponentOf<Text> {
public:
    static void Describe(Fields<Text>& f);

    std::string text;
    float fontSize = 14.0f; // reference pixels (scaled with the screen like the layout)
    Color color = kBlack;
    TextAlignment alignment = TextAlignment::TopLeft;

    // Scene-file name of an alignment ("top-left", "center", ...).
    static const char* alignmentName(TextAlignment alignment);
};

} // namespace zt
