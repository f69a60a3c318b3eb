/*
 * Keeps a list of timed lines. DrawLine stamps each with its frame and end time, DrawRay turns a
 * direction into such a line, and beginFrame drops the expired ones. The static forms look up the
 * engine's drawer and do nothing without one.
 */
#include "platform/app/DebugLines.h"

#include <algorithm>
#include <cmath>

namespace zt {

void DebugLines::DrawLine(const Vec3& from, const Vec3& to, const Color& color, float durationSeconds) {
    if (!isFinite(from) || !isFinite(to)) return;
    const float duration = durationSeconds > 0.0f ? durationSeconds : 0.0f; // NaN too
    const Time& time = engine_->time();
    if (lines_.size() >= kMaxLines) {
        // Removes enough of the oldest to leave room for one more: a full list of 65536 loses 1.
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(lines_.size() - kMaxLines + 1));
    }
    lines_.push_back(DebugLine{from, to, color, time.time() + static_cast<double>(duration), time.frameCount()});
}

void DebugLines::DrawRay(const Vec3& start, const Vec3& direction, const Color& color, float durationSeconds) {
    DrawLine(start, start + direction, color, durationSeconds);
}

void DebugLines::beginFrame() {
    const Time& time = engine_->time();
    const double now = time.time();
    const std::uint64_t frame = time.frameCount();
    // Both tests must hold for removal: a line of duration 0 drawn in frame 5 has already expired,
    // yet stays listed until frame 6 begins.
    lines_.erase(std::remove_if(lines_.begin(), lines_.end(),
                                [now, frame](const DebugLine& l) { return l.frame < frame && l.expiresAt <= now; }),
                 lines_.end());
}

void DebugLines::DrawLine(const Engine& engine, const Vec3& from, const Vec3& to, const Color& color,
                          float durationSeconds) {
    if (DebugLines* d = engine.module<DebugLines>()) d->DrawLine(from, to, color, durationSeconds);
}

void DebugLines::DrawRay(const Engine& engine, const Vec3& start, const Vec3& direction, const Color& color,
                         float durationSeconds) {
    if (DebugLines* d = engine.module<DebugLines>()) d->DrawRay(start, direction, color, durationSeconds);
}

} // namespace zt
