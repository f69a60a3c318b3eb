#pragma once
// Written by tools/gen_content.py from its weapon and level rows (tools/content_rows.py):
// do not edit. Change a row there and run the script; `gen_content.py --check` fails while
// this file differs from what the rows give.
#include "game/LevelRow.h"
#include "game/WeaponRow.h"

namespace zt {

// The weapons' keys: each weapon object's tag and name.
namespace WeaponKeys {
inline constexpr const char* kPistol = "Pistol";
inline constexpr const char* kShotgun870 = "870_Shotgun";
inline constexpr const char* kAk47 = "AK-47";
inline constexpr const char* kM4 = "M4_Carbine";
inline constexpr const char* kL96 = "L96_Sniper_Rifle";
} // namespace WeaponKeys

// Text: "S" when the weapon is owned. Part of the saved format: changing one loses every
// player's purchase of it.
namespace SaveKeys {
inline constexpr const char* kShotgun870Owned = "690120067";
inline constexpr const char* kAk47Owned = "643567462";
inline constexpr const char* kM4Owned = "873098821";
inline constexpr const char* kL96Owned = "896346251";
} // namespace SaveKeys

namespace content {

inline constexpr WeaponRow kWeapons[] = {
    // key, owned key, price, damage, rays, magazine, impact force, reload s, pace s, rank, shot clip,
    // look, caption, bought message
    {WeaponKeys::kPistol, nullptr, 0, 10.0f, 1, 9, 0.2f, 1.0f, 0.28f, 0, "pistol_disparo", WeaponLook::Pistol, "PISTOL", nullptr},
    {WeaponKeys::kShotgun870, SaveKeys::kShotgun870Owned, 1000, 20.0f, 1, 20, 0.4f, 1.6f, 0.85f, 2, "shotgun disparo", WeaponLook::Shotgun870, "870 SHOTGUN", "Congratulations! You bought the 870 SHOTGUN weapon!"},
    {WeaponKeys::kAk47, SaveKeys::kAk47Owned, 2000, 8.0f, 10, 100, 0.6f, 1.4f, 0.12f, 3, "Ak-47 disparo", WeaponLook::Ak47, "AK-47", "Congratulations! You bought the AK47 weapon!"},
    {WeaponKeys::kM4, SaveKeys::kM4Owned, 3000, 90.0f, 1, 120, 0.8f, 1.2f, 0.1f, 4, "M4 disparo", WeaponLook::M4, "M4 CARBINE", "Congratulations! You bought the M4 weapon!"},
    {WeaponKeys::kL96, SaveKeys::kL96Owned, 4000, 1000.0f, 1, 2, 1.0f, 2.0f, 1.4f, 1, "sniper disparo", WeaponLook::L96, "L96 SNIPER RIFLE", "Congratulations! You bought the L96 weapon!"},
};

// The last part of every reload, after the magazine is full (seconds).
inline constexpr float kReloadTailSeconds = 0.25f;

inline constexpr LevelRow kLevels[] = {
    // number, zombies, humans, shared scenery, templates placed, music
    {1, 5, 5, true, 5, LevelMusic::Suspense},
    {2, 5, 8, true, 5, LevelMusic::Suspense},
    {3, 5, 8, true, 5, LevelMusic::Suspense},
    {4, 7, 8, true, 7, LevelMusic::Suspense},
    {5, 7, 8, true, 7, LevelMusic::Suspense},
    {6, 7, 8, true, 7, LevelMusic::Suspense},
    {7, 7, 8, true, 7, LevelMusic::Suspense},
    {8, 7, 8, true, 7, LevelMusic::Suspense},
    {9, 7, 8, true, 7, LevelMusic::Suspense},
    {10, 9, 7, true, 9, LevelMusic::Suspense},
    {11, 7, 7, false, 7, LevelMusic::Suspense},
    {12, 7, 7, false, 7, LevelMusic::Suspense},
    {13, 7, 7, false, 7, LevelMusic::Suspense},
    {14, 10, 6, false, 0, LevelMusic::Suspense},
};

// Where the router places zumbi1, zumbi2, ... (world units).
inline constexpr SpawnPoint kSpawnPoints[] = {
    {9.0f, 0.0f, -94.78f},
    {13.0f, 0.0f, -100.78f},
    {7.0f, 0.0f, -104.78f},
    {2.0f, 0.0f, -80.78f},
    {5.0f, 0.0f, -90.78f},
    {0.0f, 0.0f, -85.78f},
    {0.0f, 0.0f, -95.78f},
    {0.0f, 0.0f, -102.78f},
    {0.0f, 0.0f, -55.78f},
};

// The scenes' build indices (data/build.json) and the names they are loaded by.
inline constexpr const char* kMainMenuName = "MainMenu";
inline constexpr const char* kLevelNamePrefix = "Level";
inline constexpr int kMainMenuScene = 0;
inline constexpr int kFirstLevelScene = 1;
inline constexpr int kLastLevelScene = 14;
inline constexpr int kLevelSelectScene = 15;
inline constexpr int kShopScene = 16;
inline constexpr int kCreditsScene = 17;
inline constexpr int kOptionsScene = 18;
inline constexpr int kWinScene = 19;
inline constexpr int kLoseScene = 20;
inline constexpr int kSceneCount = 21;

} // namespace content

} // namespace zt
