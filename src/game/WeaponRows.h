#pragma once
#include <cstddef>
#include <span>
#include <string>

#include "game/ContentData.h"

namespace zt {

// The weapon table: one row per weapon, in the order the weapon holder cycles them and the
// shop shows those for sale. Every reader (the guns, the weapon selection, the shop, the
// window's trigger and hands, the autoplay bot) looks a weapon up here by its key.
class WeaponRows {
public:
    static constexpr std::size_t kCount = std::size(content::kWeapons);

    static std::span<const WeaponRow> rows() { return content::kWeapons; }
    // The row whose key is `tag`; null for any other tag.
    static const WeaponRow* row(const std::string& tag);
    // The weapons for sale, in shop order: the n-th (from 1) is the shop's slot n; null past
    // the last.
    static const WeaponRow* soldRow(std::size_t slot);
    static constexpr std::size_t soldCount() {
        std::size_t n = 0;
        for (const WeaponRow& r : content::kWeapons) n += r.sold() ? 1 : 0;
        return n;
    }
};

} // namespace zt
