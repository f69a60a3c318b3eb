#pragma once
#include <cstdint>

namespace zt {

// What the player did in one level, for the end screens. The score keeper starts it when a
// level starts and decides it with the level's first win or loss; from then on the figures
// stand (shots after a loss count no more) until the next level starts.
class LevelTally {
public:
    std::int32_t kills = 0;       // zombies killed, by shots and by barrels
    std::int32_t headShots = 0;   // of those, killed outright by a shot to the head
    std::int32_t humansSaved = 0; // humans alive when the level was won; 0 when it was lost
    std::int32_t goldEarned = 0;  // gold at the decision less gold at the start
    double seconds = 0.0;         // game seconds (pauses stand still) from start to decision
    bool decided = false;         // the level was won or lost: the figures are final

    // A level starts at game time `now` with `gold` held: every figure back to 0.
    void start(double now, std::int32_t gold);
    // A zombie killed; nothing once the level is decided.
    void countKill(bool headShot);
    // The level won or lost at `now`, with `gold` held and `humansLeft` alive; only the
    // first decision of a level counts.
    void decide(double now, std::int32_t gold, std::int32_t humansLeft, bool lost);

    // Whole seconds, rounded down, for display.
    std::int32_t wholeSeconds() const;

private:
    double startedAt_ = 0.0;
    std::int32_t goldAtStart_ = 0;
};

} // namespace zt
