#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/MathUtil.h"
#include "platform/ui/Color.h"

namespace zt {

struct DebugLine {
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    Color color = kWhite;
    double expiresAt = 0.0;  // game time (Time::time) when it stops being listed
    std::uint64_t frame = 0; // the frame it was drawn in
};

// The development line drawer: lines that components draw to show what they do (a
// weapon's line of fire). They change nothing in the game; a client lists them in its
// development view only. A line lasts `durationSeconds` of game time, and at least
// until the next frame begins, so a line drawn every frame with duration 0 shows
// steadily; while the game is paused, lines with a duration wait with the game.
class DebugLines : public EngineModule {
public:
    // Lines beyond this are dropped, oldest first, so a runaway drawer cannot eat memory.
    static constexpr std::size_t kMaxLines = 65536;

    explicit DebugLines(const Engine& engine) : engine_(&engine) {}

    // Lines with a non-finite end are ignored; a NaN or negative duration is taken as 0.
    void DrawLine(const Vec3& from, const Vec3& to, const Color& color = kWhite, float durationSeconds = 0.0f);
    // A line from `start` to start + direction: the direction's length is the line's.
    void DrawRay(const Vec3& start, const Vec3& direction, const Color& color = kWhite, float durationSeconds = 0.0f);

    const std::vector<DebugLine>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

    // Drops the lines whose time is over.
    void beginFrame() override;

    // The engine's drawer, or nothing when it has none.
    static void DrawLine(const Engine& engine, const Vec3& from, const Vec3& to, const Color& color,
                         float durationSeconds);
    static void DrawRay(const Engine& engine, const Vec3& start, const Vec3& direction, const Color& color,
                        float durationSeconds);

private:
    const Engine* engine_;
    std::vector<DebugLine> lines_;
};

} // namespace zt
