#pragma once
#include "platform/data/Fields.h"

namespace zt {

// A colour with straight (not premultiplied) alpha, every part in 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

// Written in scene files as [r, g, b] or [r, g, b, a] with parts in 0..1, or as
// "#RRGGBB" / "#RRGGBBAA".
template <> struct FieldReader<Color> { static Status read(Color& out, const Json& j, FieldContext& ctx); };

} // namespace zt
