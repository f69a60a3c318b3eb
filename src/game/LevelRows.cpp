/*
 * Answers questions about levels, spawn points and music from the content tables, checking each
 * number's range before it becomes an array index.
 */
#include "game/LevelRows.h"

namespace zt {

const LevelRow* LevelRows::row(std::int32_t level) {
    if (!isLevel(level)) return nullptr;
    return &content::kLevels[static_cast<std::size_t>(level - kFirstLevel)];
}

Vec3 LevelRows::spawnPoint(int number) {
    if (number < 1 || number > kSpawnPoints) return Vec3{0.0f};
    const SpawnPoint& p = content::kSpawnPoints[static_cast<std::size_t>(number - 1)];
    return Vec3{p.x, p.y, p.z};
}

std::optional<LevelMusic> LevelRows::musicOf(std::int32_t buildIndex) {
    // Indexes past the last level are settled here, since they have no row to read.
    if (buildIndex == content::kMainMenuScene || buildIndex > kLastLevel) return LevelMusic::Menu;
    if (const LevelRow* r = row(buildIndex)) return r->music;
    return std::nullopt;
}

} // namespace zt
