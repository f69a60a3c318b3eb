#pragma once
#include <cstdint>

namespace zt {

// Which of the router's two clips a level plays.
enum class LevelMusic : std::uint8_t { Menu, Suspense };

// One level of the game as its logic holds it (src/game/ContentData.h, written from the rows
// of tools/content_rows.py).
struct LevelRow {
    std::int32_t level;
    std::int32_t zombies; // starting zombie counter
    std::int32_t humans;  // starting human counter (the scene holds exactly these humans)
    bool scenery;         // the router copies the shared scenery
    // The router places the zombie templates zumbi1..zumbiN, in order, N = this.
    std::int32_t zombiesPlaced;
    LevelMusic music;
};

// A zombie template's point, in world units.
struct SpawnPoint {
    float x, y, z;
};

} // namespace zt
