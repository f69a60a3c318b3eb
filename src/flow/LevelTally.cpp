/*
 * Holds one level's figures: start() opens the tally, countKill() adds to it, and the first
 * decide() freezes it for wholeSeconds() to read.
 */
#include "flow/LevelTally.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "flow/Saturating.h"

namespace zt {

void LevelTally::start(double now, std::int32_t gold) {
    *this = LevelTally{};
    // Stored after the reset, which would wipe both baselines; the reset also clears `decided`, so
    // counting reopens.
    startedAt_ = now;
    goldAtStart_ = gold;
}

void LevelTally::countKill(bool headShot) {
    if (decided) return;
    kills = saturatingAdd(kills, 1);
    if (headShot) headShots = saturatingAdd(headShots, 1);
}

void LevelTally::decide(double now, std::int32_t gold, std::int32_t humansLeft, bool lost) {
    if (decided) return;
    decided = true;
    seconds = std::max(0.0, now - startedAt_);
    goldEarned = saturatingSub(gold, goldAtStart_);
    humansSaved = lost ? 0 : std::max<std::int32_t>(humansLeft, 0);
}

std::int32_t LevelTally::wholeSeconds() const {
    const double whole = std::floor(seconds);
    // Negated so NaN takes the cap too; casting an out-of-range double is undefined.
    if (!(whole < static_cast<double>(std::numeric_limits<std::int32_t>::max()))) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return whole > 0.0 ? static_cast<std::int32_t>(whole) : 0;
}

} // namespace zt
