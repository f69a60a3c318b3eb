#pragma once
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <SDL.h>

#include "client/input/ButtonFocus.h"
#include "client/input/FireTrigger.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/ui/Rect.h"

namespace zt {

class Button;

// Turns the window's mouse, keyboard, touch and game controllers into the game's input.
//
// In a level that is not paused ("live"):
// - mouse: with the pointer captured by the window, moving turns the view; the left button
//   holds fire, the right one toggles the scope, the wheel changes weapon (up next, down
//   previous). With a free pointer, a press on a button is a click on release over the
//   same button, the fire button and any other spot hold fire, and dragging turns the view.
// - touch: a finger on the fire button holds fire and turns the view as it drags; a finger
//   put down anywhere else on the right half turns the view; the other buttons take taps.
//   Several fingers at once each do their own part.
// - keys: Space holds fire, Q / E change weapon, 1-5 pick a weapon, Z scope, Escape / P
//   pause and resume.
// - controller: right stick turns, right trigger holds fire, left trigger scope, Y or the
//   right shoulder next weapon, left shoulder previous, Start pause and resume.
// On menus and the pause panel, presses go to the buttons under them; a controller's d-pad
// moves a focus over the buttons and A presses it, B goes back. Escape goes back too.
class ClientInput {
public:
    // Degrees the view turns per window pixel dragged (mouse or finger).
    static constexpr float kDegreesPerPixel = 0.15f;
    // Degrees per count of a captured pointer: raw mouse counts run finer than pixels.
    static constexpr float kMouseLookDegreesPerCount = 0.07f;
    // Pitch is held within this many degrees of level, so the view never flips over.
    static constexpr float kMaxPitch = 80.0f;

    // The player's settings for turning the view. `fieldOfView` is the unzoomed view: while
    // the scope narrows the camera below it, turning slows in proportion, so the crosshair
    // moves over the picture at the same pace.
    struct Look {
        float sensitivityX = 1.0f;
        float sensitivityY = 1.0f;
        bool invertY = false;
        float fieldOfView = 60.0f;
    };
    ClientInput() = default;
    // Closes the controllers it opened.
    ~ClientInput();
    ClientInput(const ClientInput&) = delete;
    ClientInput& operator=(const ClientInput&) = delete;

    void setLook(const Look& look) { look_ = look; }
    const Look& look() const { return look_; }

    // Whether the window holds the pointer for mouse look this frame (relative mouse mode).
    void setPointerCaptured(bool captured) { captured_ = captured; }
    bool pointerCaptured() const { return captured_; }

    // Call once per frame, before the events of that frame.
    void beginFrame(const Engine& engine);
    void handle(const SDL_Event& event, Engine& engine, Vec2 screenSize);
    // After the frame's events: turns the view by the controller's stick and presses fire
    // as held triggers ask, for `seconds` of real time since the last frame.
    void update(Engine& engine, float seconds);
    // Sets every axis for the frame about to run; call after update().
    void apply(Engine& engine) const;

    // Lets go of everything held: fire, drags, fingers, the controller's triggers (the
    // window lost focus, a panel opened over the game).
    void releaseAll();
    const FireTrigger& fire() const { return fire_; }
    // The button a controller's focus is on, shown while the controller was used last.
    std::optional<Rect> focusRect(const Engine& engine, Vec2 screenSize) const;

    // Turns the main camera by a drag of (dx, dy) pixels, y downwards, at kDegreesPerPixel.
    static void turnCamera(Engine& engine, float dx, float dy);
    // Turns the main camera: yaw to the right, pitch downwards, in degrees.
    static void turnCameraDegrees(Engine& engine, float yaw, float pitch);
    // Presses the pause button if the scene has an active one; otherwise the pause control.
    static void pause(Engine& engine);
    // Escape / Start: in a level, pause or (on the pause panel) resume; elsewhere the
    // screen's back button. False when there was nothing to press.
    static bool togglePause(Engine& engine);

private:
    enum class Role { None, Look, Fire, FireLook, Tap };
    struct Pointer {
        Role role = Role::None;
        Ref<Button> button; // the button a tap began on
        Vec2 at{0.0f};
        Vec2 start{0.0f};
    };
    struct Controller {
        SDL_JoystickID id = -1;
        SDL_GameController* handle = nullptr;
        Vec2 stick{0.0f};
        float fireTrigger = 0.0f, scopeTrigger = 0.0f;
        bool firePulled = false, scopePulled = false;
    };
    using FingerKey = std::pair<SDL_TouchID, SDL_FingerID>;

    void look(Engine& engine, float yaw, float pitch);
    void pointerDown(Pointer& p, Engine& engine, Vec2 at, Vec2 screenSize, bool touch);
    void pointerMove(Pointer& p, Engine& engine, Vec2 at, Vec2 delta, float degreesPerPixel);
    void pointerUp(Pointer& p, Engine& engine, Vec2 at, Vec2 screenSize, bool touch);
    void handleMouse(const SDL_Event& e, Engine& engine, Vec2 screenSize);
    void handleKey(const SDL_Event& e, Engine& engine, Vec2 screenSize);
    void handleController(const SDL_Event& e, Engine& engine, Vec2 screenSize);
    void handleFinger(const SDL_Event& e, Engine& engine, Vec2 screenSize);
    bool touchHoldsFire() const;
    // Reads whether a level runs unpaused; letting go of everything when that ends.
    void refresh(const Engine& engine);

    Look look_;
    bool captured_ = false;
    bool level_ = false, live_ = false;
    float mouseX_ = 0.0f, mouseY_ = 0.0f;
    Pointer mouse_;
    std::map<FingerKey, Pointer> fingers_;
    std::vector<Controller> controllers_;
    bool focusShown_ = false;
    ButtonFocus focus_;
    FireTrigger fire_;
};

} // namespace zt
