#include "flow/LevelTable.h"

namespace zt {

namespace {

constexpr std::array<LevelRow, LevelTable::kLastLevel> kRows{{
    // level, zombies, humans, scenery, zombies placed
    {1, 5, 5, true, 5},
    {2, 5, 8, true, 5},
    {3, 5, 8, true, 5},
    {4, 7, 8, true, 7},
    {5, 7, 8, true, 7},
    {6, 7, 8, true, 7},
    {7, 7, 8, true, 7},
    {8, 7, 8, true, 7},
    {9, 7, 8, true, 7},
    {10, 9, 7, true, 9},
    {11, 7, 7, false, 7},
    {12, 7, 7, false, 7},
    {13, 7, 7, false, 7},
    // Level 14's ten zombies stand in its own scene.
    {14, 10, 6, false, 0},
}};

// The points of zumbi1..zumbi9, in world units.
const std::array<Vec3, LevelTable::kSpawnPoints> kPoints{{
    {9.0f, 0.0f, -94.78f},
    {13.0f, 0.0f, -100.78f},
    {7.0f, 0.0f, -104.78f},
    {2.0f, 0.0f, -80.78f},
    {5.0f, 0.0f, -90.78f},
    {0.0f, 0.0f, -85.78f},
    {0.0f, 0.0f, -95.78f},
    {0.0f, 0.0f, -102.78f},
    {0.0f, 0.0f, -55.78f},
}};

} // namespace

const LevelRow* LevelTable::row(std::int32_t level) {
    if (!isLevel(level)) return nullptr;
    return &kRows[static_cast<std::size_t>(level - kFirstLevel)];
}

Vec3 LevelTable::spawnPoint(int number) {
    if (number < 1 || number > kSpawnPoints) return Vec3{0.0f};
    return kPoints[static_cast<std::size_t>(number - 1)];
}

const std::array<LevelRow, LevelTable::kLastLevel>& LevelTable::rows() { return kRows; }

} // namespace zt
