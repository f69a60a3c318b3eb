#pragma once
#include <cstdint>

#include "platform/core/Engine.h"

namespace zt {

// The game's random numbers, the same on every platform and standard library for a seed
// (the `--seed N` setting): a PCG32 generator (64-bit linear congruential state, output
// by xorshift and a random rotation, "XSH RR"), seeded as the PCG reference seeds it
// (state 0, increment 2 * stream + 1, one step, add the seed, one step). Bounded values
// are drawn by rejection, so they are exactly uniform; nothing here uses the standard
// library's distributions, whose output differs between implementations.
class Random : public EngineModule {
public:
    static constexpr std::uint64_t kDefaultStream = 0xda3e39cb94b95bdbULL;

    explicit Random(std::uint64_t seed = 0, std::uint64_t stream = kDefaultStream) { Seed(seed, stream); }

    void Seed(std::uint64_t seed, std::uint64_t stream = kDefaultStream);

    // Uniform over all 32-bit values.
    std::uint32_t NextUInt();
    // Uniform over minInclusive .. maxExclusive - 1, for any ints; minInclusive when the
    // range is empty (maxExclusive <= minInclusive).
    int Range(int minInclusive, int maxExclusive);
    // Within minInclusive .. maxInclusive (either order), steps of 2^-24 of the span.
    // When a limit is not finite: minInclusive if it is finite, else 0.
    float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1), steps of 2^-24.
    float Value();

    // The engine's generator; without one, Range gives minInclusive.
    static int Range(Engine& engine, int minInclusive, int maxExclusive);
    static float Range(Engine& engine, float minInclusive, float maxInclusive);

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1;
};

} // namespace zt
