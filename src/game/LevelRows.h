#pragma once
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>

#include "game/ContentData.h"
#include "platform/core/MathUtil.h"

namespace zt {

// The level table: the single source of each level's starting counts, placed zombies,
// scenery and music, read by the router (placement, scenery, music), the score keeper and
// the level bootstrap (counts), the level selection, the command line and the bot.
class LevelRows {
public:
    static constexpr std::int32_t kFirstLevel = content::kFirstLevelScene;
    static constexpr std::int32_t kLastLevel = content::kLastLevelScene;
    static constexpr int kSpawnPoints = static_cast<int>(std::size(content::kSpawnPoints));
    static_assert(std::size(content::kLevels) == static_cast<std::size_t>(kLastLevel - kFirstLevel + 1));

    // The level's row; null for a number outside the levels.
    static const LevelRow* row(std::int32_t level);
    static constexpr bool isLevel(std::int32_t level) { return level >= kFirstLevel && level <= kLastLevel; }

    // Where zombie template `number` (1..kSpawnPoints) is placed; copies get no rotation.
    static Vec3 spawnPoint(int number);

    static std::span<const LevelRow> rows() { return content::kLevels; }

    // The music of the scene at a build index: the menu music for the main menu and every
    // scene after the levels, a level's row's music for a level, none for any other index.
    static std::optional<LevelMusic> musicOf(std::int32_t buildIndex);
};

} // namespace zt
