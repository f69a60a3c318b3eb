/*
 * Draws every number from NextUInt, which advances the state once per call, so the order and count
 * of draws decide all later results.
 */
#include "platform/app/Random.h"

#include <algorithm>
#include <cmath>

namespace zt {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;

} // namespace

void Random::Seed(std::uint64_t seed, std::uint64_t stream) {
    state_ = 0;
    // The low bit keeps the increment odd, which the generator needs for its full period.
    increment_ = (stream << 1u) | 1u;
    NextUInt();
    state_ += seed;
    NextUInt();
}

std::uint32_t Random::NextUInt() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a left shift of 32, undefined when rot is 0, into a shift of 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The span is at most 2^32 - 1 (INT_MIN .. INT_MAX), so it fits 32 unsigned bits.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Values below 2^32 mod span would make the low results more likely: draw again.
    const std::uint32_t threshold = (0u - span) % span;
    // For a span of 6 the threshold is 4: draws 0 to 3 are repeated, leaving 715827882 values for
    // each result.
    std::uint32_t r = NextUInt();
    while (r < threshold)
        r = NextUInt();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(r % span));
}

// Keeps 24 bits, which a float holds exactly, so the largest result is 16777215/16777216, below 1.
float Random::Value() { return static_cast<float>(NextUInt() >> 8u) * (1.0f / 16777216.0f); }

float Random::Range(float minInclusive, float maxInclusive) {
    if (!std::isfinite(minInclusive) || !std::isfinite(maxInclusive)) {
        return std::isfinite(minInclusive) ? minInclusive : 0.0f;
    }
    // In double, so the span of -FLT_MAX .. FLT_MAX does not overflow.
    const double lo = minInclusive;
    const double hi = maxInclusive;
    const double v = lo + (hi - lo) * static_cast<double>(Value());
    // Limits may be reversed: 10 and 4 with a Value of 0.5 give 7. std::clamp needs the lower one
    // first.
    const double clamped = std::clamp(v, std::min(lo, hi), std::max(lo, hi));
    return static_cast<float>(clamped);
}

int Random::Range(Engine& engine, int minInclusive, int maxExclusive) {
    Random* r = engine.module<Random>();
    return r ? r->Range(minInclusive, maxExclusive) : minInclusive;
}

float Random::Range(Engine& engine, float minInclusive, float maxInclusive) {
    Random* r = engine.module<Random>();
    return r ? r->Range(minInclusive, maxInclusive) : minInclusive;
}

} // namespace zt
