/*
 * Moves a controller's focus between the buttons on the screen and clicks the one it rests on.
 * Moving, pressing and asking for the rectangle each gather the reachable buttons afresh from the
 * UI's draw list, so only the focused button is kept between calls, and one that has been covered
 * or removed is noticed at the next call. Moving and pressing then fall back to the first
 * reachable button.
 */
#include "client/input/ButtonFocus.h"

#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace zt {

std::vector<ButtonFocus::Candidate> ButtonFocus::candidates(const Engine& engine, Vec2 screenSize) {
    std::vector<Candidate> out;
    for (const UiDrawItem& item : UiSystem::drawList(engine, screenSize)) {
        if (!item.button || (item.canvas && item.canvas->renderMode == CanvasMode::World)) continue;
        Button* b = UiSystem::buttonAt(engine, item.rect.center(), screenSize);
        if (b == item.button) out.push_back({b, item.rect});
    }
    return out;
}

Button* ButtonFocus::focused() const { return focused_.get(); }

void ButtonFocus::clear() { focused_ = nullptr; }

std::optional<Rect> ButtonFocus::focusedRect(const Engine& engine, Vec2 screenSize) const {
    if (!focused_) return std::nullopt;
    for (const Candidate& c : candidates(engine, screenSize)) {
        if (c.button == focused_.get()) return c.rect;
    }
    return std::nullopt;
}

void ButtonFocus::move(const Engine& engine, Vec2 screenSize, Direction direction) {
    const std::vector<Candidate> all = candidates(engine, screenSize);
    if (all.empty()) {
        focused_ = nullptr;
        return;
    }
    const Candidate* from = nullptr;
    for (const Candidate& c : all) {
        if (c.button == focused_.get()) from = &c;
    }
    // With no reachable focus to start from, this call only lands on the first button and ignores
    // the direction.
    if (!from) {
        focused_ = all.front().button;
        return;
    }
    Vec2 d(0.0f);
    switch (direction) {
    // Screen y grows downward, so up is negative.
    case Direction::Up: d = Vec2(0.0f, -1.0f); break;
    case Direction::Down: d = Vec2(0.0f, 1.0f); break;
    case Direction::Left: d = Vec2(-1.0f, 0.0f); break;
    case Direction::Right: d = Vec2(1.0f, 0.0f); break;
    }
    const Vec2 origin = from->rect.center();
    const Candidate* best = nullptr;
    float bestScore = 0.0f;
    for (const Candidate& c : all) {
        if (&c == from) continue;
        const Vec2 v = c.rect.center() - origin;
        const float along = v.x * d.x + v.y * d.y;
        // Buttons behind, level with or barely ahead of the origin are no targets in this
        // direction.
        if (along <= 1.0f) continue;
        const float across = std::abs(v.x * d.y - v.y * d.x);
        // Straight ahead beats nearer but far off to the side.
        const float score = along + 2.0f * across;
        // The lowest score wins: a button 100 ahead and in line scores 100 and beats one 60 ahead
        // but 30 aside, at 120. On a tie the earlier one in the list stays.
        if (!best || score < bestScore) {
            best = &c;
            bestScore = score;
        }
    }
    // With nothing further that way the focus stays put; it does not wrap round.
    if (best) focused_ = best->button;
}

bool ButtonFocus::press(const Engine& engine, Vec2 screenSize) {
    const std::vector<Candidate> all = candidates(engine, screenSize);
    for (const Candidate& c : all) {
        if (c.button == focused_.get()) return c.button->Click();
    }
    if (all.empty()) return false;
    focused_ = all.front().button;
    return all.front().button->Click();
}

} // namespace zt
