#pragma once

#include "game/ContentData.h"

namespace zt {

// The build indices of the game's scenes (data/build.json), and the names scenes are
// loaded by: the one place every screen, the game state and the bot take them from. Both
// the scene list and these numbers are written from the level rows (tools/content_rows.py):
// the levels are 1 to the last level, the other screens follow them.
namespace SceneIndex {
inline constexpr int kMainMenu = content::kMainMenuScene;
inline constexpr int kFirstLevel = content::kFirstLevelScene;
inline constexpr int kLastLevel = content::kLastLevelScene;
inline constexpr int kLevelSelection = content::kLevelSelectScene;
inline constexpr int kShop = content::kShopScene;
inline constexpr int kVictory = content::kCreditsScene;
inline constexpr int kOptions = content::kOptionsScene;
inline constexpr int kWinScreen = content::kWinScene;
inline constexpr int kLoseScreen = content::kLoseScene;
inline constexpr const char* kMainMenuName = content::kMainMenuName;
inline constexpr const char* kLevelNamePrefix = content::kLevelNamePrefix;
} // namespace SceneIndex

} // namespace zt
