#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace zt {

// One weapon as the game balances it. `firerate` is the number of rays one press of fire
// sends, not a rate in time.
struct WeaponRow {
    const char* key; // the weapon object's tag and name
    float damage;
    std::int32_t firerate;
    std::int32_t maxAmo;
    float impactForce;
    const char* shotClip; // the shot sound's clip name
};

// The five weapons, in the order the game compares them.
class WeaponTable {
public:
    static constexpr const char* kPistol = "Pistol";
    static constexpr const char* kShotgun870 = "870_Shotgun";
    static constexpr const char* kAk47 = "AK-47";
    static constexpr const char* kM4 = "M4_Carbine";
    static constexpr const char* kL96 = "L96_Sniper_Rifle";
    // Every weapon reloads with this sound.
    static constexpr const char* kReloadClip = "pistol_reload";

    // The row whose key is `tag`; null for any other tag.
    static const WeaponRow* row(const std::string& tag);
    static const std::array<WeaponRow, 5>& rows();
};

} // namespace zt
