#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"

namespace zt {

// The player's input as the game reads it, fed by the client (or a bot, or a scripted
// session) before each frame.
//
// Axes are named values: "Mouse ScrollWheel", "Mouse X", "Mouse Y" (movement this frame)
// and "Horizontal", "Vertical" (-1..1 while held). An axis keeps the value last set until
// it is set again, so whoever feeds the input sets every axis each frame (0 when nothing
// moved); an axis never set reads 0. Button handlers run between frames read the values
// of the frame just run.
//
// Actions are presses of the game's controls, queued in order and kept for one frame:
// a press made before a frame is seen by that frame's Update calls and dropped when the
// frame ends (so a press is taken once, however many frames follow).
class Input : public EngineModule {
public:
    enum class Action { Fire, ChangeWeapon, Scope, Pause };

    static constexpr const char* kMouseScrollWheel = "Mouse ScrollWheel";
    static constexpr const char* kMouseX = "Mouse X";
    static constexpr const char* kMouseY = "Mouse Y";
    static constexpr const char* kHorizontal = "Horizontal";
    static constexpr const char* kVertical = "Vertical";

    float GetAxis(const std::string& name) const;
    // A non-finite value is taken as 0.
    void setAxis(const std::string& name, float value);
    void clearAxes() { axes_.clear(); }

    void press(Action action) { presses_.push_back(action); }
    bool wasPressed(Action action) const { return pressCount(action) > 0; }
    int pressCount(Action action) const;
    // This frame's presses, in the order they were made.
    const std::vector<Action>& presses() const { return presses_; }

    void endFrame() override { presses_.clear(); }

    // The engine's axis value; 0 when the engine has no Input.
    static float GetAxis(const Engine& engine, const std::string& name);

private:
    std::unordered_map<std::string, float> axes_;
    std::vector<Action> presses_;
};

} // namespace zt
