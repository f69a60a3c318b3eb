#pragma once
// Written by tools/gen_content.py from its names table (tools/object_names.py): do not
// edit. Change the table there and run the script; `gen_content.py --check` fails while
// this file differs from what the table gives, or a scene lacks a name listed for it.

// The names of the scene objects the code finds by name; each comment says where the
// object is and what the code does with it.
namespace zt::ObjectNames {

// In the levels, MainMenu and Shop: the gold shown: UIManager and the shop write it, a video
// reward updates it, the bot reads it.
inline constexpr const char* kGoldLabel = "goldUI";
// In the levels: humans left, written by UIManager.
inline constexpr const char* kHumansLeftLabel = "humanLeftUI";
// In the levels: zombies left, written by UIManager.
inline constexpr const char* kZombiesLeftLabel = "zombieLeftUI";
// In the levels: the level's number, written by UIManager.
inline constexpr const char* kLevelLabel = "txt_Level";
// In the levels and LevelSelect: the loading bar UIManager hides as a level starts.
inline constexpr const char* kLoadingBar = "LoadingBarSlider";
// In the levels: the rounds left in the weapon in hand, written by AmmoDisplay; drawn on a
// cartridge plate.
inline constexpr const char* kAmmoLabel = "txtAmmo";
// In the levels: the weapon in hand's name, written by AmmoDisplay.
inline constexpr const char* kWeaponLabel = "txtWeapon";
// In the levels: fire: a finger on it holds the trigger in the window.
inline constexpr const char* kFireButton = "FireButton";
// In the levels: the next weapon; drawn as a HUD control.
inline constexpr const char* kWeaponButton = "WeaponButton";
// In the levels: the scope; drawn as a HUD control.
inline constexpr const char* kScopeButton = "ScopeButton";
// In the levels: pause: UIManager wires it, Escape and the bot press it.
inline constexpr const char* kPauseButton = "PauseButton";
// In the levels: the pause panel UIManager slides in and out; the settings entry sits on it.
inline constexpr const char* kPausePanel = "PausePanel";
// In the levels: the pause panel's resume: UIManager wires it, Escape presses it.
inline constexpr const char* kResumeButton = "BtnPauseReturn";
// In the levels: the pause panel's restart, wired by UIManager.
inline constexpr const char* kPauseRestartButton = "PauseRestartButton";
// In the levels: the pause panel's way to the main menu, wired by UIManager.
inline constexpr const char* kPauseMenuButton = "PauseMenuButton";
// In the levels and the zombie templates: blood of a hit, drawn red.
inline constexpr const char* kBlood = "Blood";
// In the levels: a barrel's explosion, drawn as fire.
inline constexpr const char* kExplosion = "Explosao";
// In the levels: a weapon's muzzle flash.
inline constexpr const char* kMuzzleFlash = "MuzzleFlash";
// In template ImpactEffect: the dust where a shot lands.
inline constexpr const char* kImpactEffect = "ImpactEffect";
// In MainMenu: play; the bot presses it to start level 1.
inline constexpr const char* kPlayButton = "PlayButton";
// In MainMenu, Win and Lose: to the level select; the bot's way to a level.
inline constexpr const char* kLevelsButton = "LevelsButton";
// In MainMenu: to the shop; the bot's way to buy.
inline constexpr const char* kShopButton = "ShopButton";
// In MainMenu: the menu's video reward; drawn as a reward.
inline constexpr const char* kAdsButton = "AdsButton";
// In template LevelButton: the level select's button template; each copy is this name followed
// by its level's number.
inline constexpr const char* kLevelButton = "LevelButton";
// In LevelSelect, Shop, Credits and Options: back: the shop wires it, Escape and the bot press
// it.
inline constexpr const char* kBackButton = "BackButton";
// In Shop: buy the weapon on display: the shop wires it, the bot presses it.
inline constexpr const char* kBuyButton = "BuyButton";
// In Shop: the shop's carousel arrow back, wired by the shop.
inline constexpr const char* kShopPreviousButton = "btnPrevious";
// In Shop: the shop's carousel arrow on: the shop wires it, the bot presses it.
inline constexpr const char* kShopNextButton = "btnNext";
// In Shop: the shop's video reward; drawn as a reward.
inline constexpr const char* kVideoButton = "VideoButton";
// In Shop: the shop's line of news.
inline constexpr const char* kShopMessage = "txtMessage";
// In Shop: the price of the weapon on display.
inline constexpr const char* kPriceLabel = "txtPrice";
// In Shop: the gold the price lacks.
inline constexpr const char* kShortfallLabel = "txtShortfall";
// In Options: the sound switch's on picture.
inline constexpr const char* kSoundOnImage = "ImageSoundOn";
// In Options: the sound switch's off picture.
inline constexpr const char* kSoundOffImage = "ImageSoundOff";
// In Options: the blood switch's on picture.
inline constexpr const char* kBloodOnImage = "ImageBloodOn";
// In Options: the blood switch's off picture.
inline constexpr const char* kBloodOffImage = "ImageBloodOff";
// In Options: reset progress; the settings entry sits under it.
inline constexpr const char* kResetButton = "ResetButton";
// In Win and Lose: play the level again; drawn first where there is no next.
inline constexpr const char* kReplayButton = "ReplayButton";
// In Win: the next level; the bot presses it after a win.
inline constexpr const char* kNextButton = "NextButton";
// In Win and Lose: to the main menu; the bot's way to level 1 and the shop.
inline constexpr const char* kMenuButton = "MenuButton";

} // namespace zt::ObjectNames
