#pragma once
#include <array>
#include <cstdint>

#include "platform/core/MathUtil.h"

namespace zt {

// One level of the game as its logic holds it.
struct LevelRow {
    std::int32_t level;
    std::int32_t zombies; // starting zombie counter
    std::int32_t humans;  // starting human counter (the scene holds exactly these humans)
    bool scenery;         // the router copies the shared scenery
    // The router places the zombie templates zumbi1..zumbiN, in order, N = this.
    std::int32_t zombiesPlaced;
};

// The level design: the single source of the starting counts and placed zombies, read by
// the router (placement), the score keeper and the level bootstrap (counts).
class LevelTable {
public:
    static constexpr std::int32_t kFirstLevel = 1;
    static constexpr std::int32_t kLastLevel = 14;
    static constexpr int kSpawnPoints = 9;

    // The level's row; null for a number outside 1 to 14.
    static const LevelRow* row(std::int32_t level);
    static bool isLevel(std::int32_t level) { return level >= kFirstLevel && level <= kLastLevel; }

    // Where zombie template `number` (1..9) is placed; copies get no rotation.
    static Vec3 spawnPoint(int number);

    static const std::array<LevelRow, kLastLevel>& rows();
};

} // namespace zt
