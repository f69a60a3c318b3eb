#pragma once
#include <cstdint>
#include <string>

#include "game/ContentData.h"

namespace zt::SaveKeys {

// The keys of the player's saved progress, exactly as stored. They are part of the saved
// format: changing one loses every player's value under it.

// int: the player's gold, a running total (may be negative).
inline constexpr const char* kGold = "111999";
// flag: sound on. Absent reads false; the options screen creates it as true.
inline constexpr const char* kSound = "meu_audio";
// flag: blood effects on.
inline constexpr const char* kBlood = "blood";
// int: build index of the level last played (1 to 14); readers test for it first.
inline constexpr const char* kLastLevel = "estavaJogando";
// int: 1 when level N is open, under "Level" followed by N's decimal digits.
inline constexpr const char* kLevelPrefix = "Level";
// text: "S" when the weapon is owned, under the owned key of the weapon's row (WeaponRow::
// ownedKey; also named SaveKeys::k<Weapon>Owned, from game/ContentData.h).
inline constexpr const char* kOwnedValue = "S";

// The unlock key of level `n`: "Level" + decimal digits. Takes a 64-bit number so that the
// writer's "won level + 1" can never overflow.
inline std::string levelKey(std::int64_t n) { return std::string(kLevelPrefix) + std::to_string(n); }

} // namespace zt::SaveKeys
