/*
 * Reads a label's fields from a scene and names its alignments. One table serves both directions:
 * readNamed() looks up a name, nameOf() a value.
 */
#include "platform/ui/Text.h"

#include "platform/ui/UiFields.h"

namespace zt {
namespace {

// An alignment without a row here cannot be set from a scene, and alignmentName() gives an empty
// string for it.
constexpr std::pair<const char*, TextAlignment> kAlignments[] = {
    {"top-left", TextAlignment::TopLeft},
    {"top", TextAlignment::Top},
    {"top-right", TextAlignment::TopRight},
    {"left", TextAlignment::Left},
    {"center", TextAlignment::Center},
    {"right", TextAlignment::Right},
    {"bottom-left", TextAlignment::BottomLeft},
    {"bottom", TextAlignment::Bottom},
    {"bottom-right", TextAlignment::BottomRight},
};

} // namespace

void Text::Describe(Fields<Text>& f) {
    f.field("text", &Text::text)
        .custom("fontSize",
                [](Text& t, const Json& j, FieldContext& ctx) {
                    float v = 0.0f;
                    if (Status s = FieldReader<float>::read(v, j, ctx); !s.ok()) return s;
                    // Written as a negated range so that NaN fails too. The field is assigned only
                    // after this check, so a refused size leaves the old one.
                    if (!(v > 0.0f && v <= 1000.0f)) return ctx.error("a font size goes from above 0 to 1000");
                    t.fontSize = v;
                    return Status::Ok();
                })
        .field("color", &Text::color)
        .custom("alignment", [](Text& t, const Json& j, FieldContext& ctx) {
            return uifields::readNamed(t.alignment, j, ctx, kAlignments);
        });
}

const char* Text::alignmentName(TextAlignment alignment) { return uifields::nameOf(alignment, kAlignments); }

} // namespace zt
