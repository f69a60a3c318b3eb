#pragma once

namespace zt::HitTags {

// The tags that shots, blasts and contacts key on, compared as exact text.
inline constexpr const char* kFixo = "Fixo"; // fixed scenery: takes bullet holes, stops a press
inline constexpr const char* kHuman = "Human";
inline constexpr const char* kZombie = "Zombie";
inline constexpr const char* kZombieSpawning = "zombie"; // lower case: tested on creation only
inline constexpr const char* kZombieHead = "ZombieHead";
inline constexpr const char* kFurgao = "Furgao"; // a van
inline constexpr const char* kBarril = "barril"; // an explosive barrel

} // namespace zt::HitTags
