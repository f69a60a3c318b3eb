/*
 * Finds weapon rows by scanning the table in order.
 */
#include "game/WeaponRows.h"

namespace zt {

const WeaponRow* WeaponRows::row(const std::string& tag) {
    for (const WeaponRow& r : rows()) {
        if (tag == r.key) return &r;
    }
    return nullptr;
}

const WeaponRow* WeaponRows::soldRow(std::size_t slot) {
    std::size_t n = 0;
    for (const WeaponRow& r : rows()) {
        // Counts sold rows only, from 1, so slot 0 gives null.
        if (r.sold() && ++n == slot) return &r;
    }
    return nullptr;
}

} // namespace zt
