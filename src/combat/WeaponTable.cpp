/*
 * Keeps the weapons' balance numbers as constant data and finds a row by comparing the tag with
 * each key in turn.
 */
#include "combat/WeaponTable.h"

namespace zt {

namespace {
constexpr std::array<WeaponRow, 5> kRows{{
    {WeaponTable::kPistol, 10.0f, 1, 9, 0.2f, "pistol_disparo"},
    {WeaponTable::kShotgun870, 20.0f, 1, 20, 0.4f, "shotgun disparo"},
    {WeaponTable::kAk47, 8.0f, 10, 100, 0.6f, "Ak-47 disparo"},
    {WeaponTable::kM4, 90.0f, 1, 120, 0.8f, "M4 disparo"},
    {WeaponTable::kL96, 1000.0f, 1, 2, 1.0f, "sniper disparo"},
}};
} // namespace

const std::array<WeaponRow, 5>& WeaponTable::rows() { return kRows; }

// The pointer refers to static data and stays valid; callers must handle null.
const WeaponRow* WeaponTable::row(const std::string& tag) {
    for (const WeaponRow& r : kRows) {
        if (tag == r.key) return &r;
    }
    return nullptr;
}

} // namespace zt
