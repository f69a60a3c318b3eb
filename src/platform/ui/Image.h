#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/ui/Color.h"

namespace zt {

// How much of a filled image is drawn.
enum class FillMethod {
    None,       // the whole image; fillAmount is not used
    Horizontal, // from the left edge, fillAmount of the width (health bars)
    Vertical,   // from the bottom edge
    Radial,     // clockwise from the top, fillAmount of a full turn
};

// A picture (or a plain colour when `sprite` is empty) filling its object's rectangle.
// Shown while enabled (the component's `enabled`) and its object active.
class Image : public ComponentOf<Image> {
public:
    static void Describe(Fields<Image>& f);

    Color color = kWhite;
    std::string sprite; // a sprite name; empty draws the plain colour
    FillMethod fillMethod = FillMethod::None;
    // A shown image that blocks clicks: buttons drawn below it under its rectangle do not
    // get them (a panel laid over the controls).
    bool blocksClicks = false;

    float fillAmount() const { return fillAmount_; }
    // Held within 0..1; NaN is taken as 0.
    void setFillAmount(float amount);

    static const char* fillMethodName(FillMethod method);

private:
    float fillAmount_ = 1.0f;
};

} // namespace zt
