/*
 * Reads an image's scene fields and guards its fill amount, which is kept within 0 to 1 on both
 * ways in: the scene reader rejects a value outside the range with an error, while setFillAmount()
 * pulls it to the nearest end. One name table serves both reading a fill method and naming it.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiFields.h"

namespace zt {
namespace {

constexpr std::pair<const char*, FillMethod> kFillMethods[] = {{"none", FillMethod::None},
                                                               {"horizontal", FillMethod::Horizontal},
                                                               {"vertical", FillMethod::Vertical},
                                                               {"radial", FillMethod::Radial}};

} // namespace

void Image::Describe(Fields<Image>& f) {
    f.field("color", &Image::color)
        .field("sprite", &Image::sprite)
        .custom("fillMethod", [](Image& i, const Json& j,
                                 FieldContext& ctx) { return uifields::readNamed(i.fillMethod, j, ctx, kFillMethods); })
        .custom("fillAmount",
                [](Image& i, const Json& j, FieldContext& ctx) {
                    float v = 0.0f;
                    if (Status s = FieldReader<float>::read(v, j, ctx); !s.ok()) return s;
                    if (v < 0.0f || v > 1.0f) return ctx.error("a fill amount goes from 0 to 1");
                    i.fillAmount_ = v;
                    return Status::Ok();
                })
        .field("blocksClicks", &Image::blocksClicks);
}

// std::clamp hands NaN back unchanged, because every comparison with it is false, so NaN is caught
// first.
void Image::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

// Uses the table the scene reader uses, so a listed method gets the name that scene files write.
const char* Image::fillMethodName(FillMethod method) { return uifields::nameOf(method, kFillMethods); }

} // namespace zt
