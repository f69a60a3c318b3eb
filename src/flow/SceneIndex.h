#pragma once

namespace zt {

// The build indices of the game's scenes (data/build.json), and the names scenes are
// loaded by: the one place every screen, the game state and the bot take them from.
namespace SceneIndex {
inline constexpr int kMainMenu = 0;
inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = 14;
inline constexpr int kLevelSelection = 15;
inline constexpr int kShop = 16;
inline constexpr int kVictory = 17;
inline constexpr int kOptions = 18;
inline constexpr int kWinScreen = 19;
inline constexpr int kLoseScreen = 20;
inline constexpr const char* kMainMenuName = "MainMenu";
inline constexpr const char* kLevelNamePrefix = "Level";
} // namespace SceneIndex

} // namespace zt
