#pragma once
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/ui/Rect.h"

namespace zt {

class Button;

// Which of the screen's buttons a game controller points at: the d-pad moves the focus to
// the nearest reachable button in that direction, A presses it. Reachable means pressable
// and really under a press at its centre (a button hidden behind the pause panel is not).
// Without a focused button, the first reachable one in drawing order is taken.
class ButtonFocus {
public:
    enum class Direction { Up, Down, Left, Right };

    void move(const Engine& engine, Vec2 screenSize, Direction direction);
    // Clicks the focused button (or the first reachable one). False when there is none.
    bool press(const Engine& engine, Vec2 screenSize);
    // The focused button's rectangle while it is still reachable.
    std::optional<Rect> focusedRect(const Engine& engine, Vec2 screenSize) const;
    Button* focused() const;
    void clear();

private:
    struct Candidate {
        Button* button;
        Rect rect;
    };
    static std::vector<Candidate> candidates(const Engine& engine, Vec2 screenSize);
    Ref<Button> focused_;
};

} // namespace zt
