#pragma once
#include <cstdint>

namespace zt {

// The models the window draws in the player's hands (client/effects/WeaponModel holds one
// per look, in this order).
enum class WeaponLook : std::uint8_t { Pistol, Shotgun870, Ak47, M4, L96 };
inline constexpr int kWeaponLookCount = static_cast<int>(WeaponLook::L96) + 1;

// One weapon, every fact of it in one row (src/game/ContentData.h, written from the rows of
// tools/content_rows.py). `firerate` is the number of rays one press of fire sends, not a
// rate in time.
struct WeaponRow {
    const char* key;      // the weapon object's tag and name
    const char* ownedKey; // store key of the ownership flag; null: always owned, not sold
    std::int32_t price;   // gold in the shop; 0 when not sold
    float damage;
    std::int32_t firerate;
    std::int32_t maxAmo;
    float impactForce;
    // Seconds of a reload: the generator writes it into the weapon's scene values, where
    // Gun reads it (a scene may set another).
    float reloadTime;
    float paceSeconds;  // between presses while the player holds fire
    std::int32_t rank;  // the autoplay bot takes up the highest it owns
    const char* shotClip;
    WeaponLook look;
    const char* caption;       // its name as the player reads it: the display's, the shop's
    const char* boughtMessage; // the shop's line after buying it; null when not sold

    constexpr bool sold() const { return ownedKey != nullptr; }
};

} // namespace zt
