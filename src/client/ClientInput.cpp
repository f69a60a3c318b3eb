#include "client/ClientInput.h"

#include <algorithm>
#include <cmath>

#include "client/input/GamepadMapping.h"
#include "game/GameView.h"
#include "game/ObjectNames.h"
#include "game/PlayerCommands.h"
#include "platform/app/Camera.h"
#include "platform/app/Input.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

namespace zt {
namespace {

// The level's on-screen fire button: a finger on it holds fire rather than tapping it.
bool isFireButton(const Button& b) {
    if (b.gameObject().name() == ObjectNames::kFireButton) return true;
    return std::any_of(b.sceneCalls.begin(), b.sceneCalls.end(), [](const SceneCall& c) { return c.method == "Shoot"; });
}

} // namespace

ClientInput::~ClientInput() {
    for (const Controller& c : controllers_) {
        if (c.handle) SDL_GameControllerClose(c.handle);
    }
}

void ClientInput::refresh(const Engine& engine) {
    const bool live = level_ && engine.time().timeScale() > 0.0f;
    if (live_ && !live) releaseAll();
    live_ = live;
}

void ClientInput::beginFrame(const Engine& engine) {
    mouseX_ = mouseY_ = 0.0f;
    level_ = GameView(engine).inLevel();
    refresh(engine);
}

void ClientInput::releaseAll() {
    fire_.releaseAll();
    mouse_ = Pointer{};
    fingers_.clear();
    for (Controller& c : controllers_) {
        // A trigger still pulled must be let go and pulled again to fire.
        c.firePulled = c.fireTrigger > GamepadMapping::kReleaseAt;
        c.scopePulled = c.scopeTrigger > GamepadMapping::kReleaseAt;
    }
}

void ClientInput::apply(Engine& engine) const {
    Input* input = engine.module<Input>();
    if (!input) return;
    // The wheel picks weapons itself (next / previous), so the game's wheel axis stays at
    // rest: read during a weapon-change press it would move the selection a second time.
    input->setAxis(Input::kMouseScrollWheel, 0.0f);
    input->setAxis(Input::kMouseX, mouseX_);
    input->setAxis(Input::kMouseY, mouseY_);
}

void ClientInput::turnCameraDegrees(Engine& engine, float yaw, float pitch) {
    Camera* camera = Camera::main(engine);
    if (!camera || !std::isfinite(yaw) || !std::isfinite(pitch)) return;
    Transform& t = camera->gameObject().transform();
    Vec3 euler = toEulerDegrees(t.localRotation);
    // Euler angles come back in 0..360; pitch is wanted about level.
    float current = euler.x > 180.0f ? euler.x - 360.0f : euler.x;
    current = std::clamp(current + pitch, -kMaxPitch, kMaxPitch);
    const float heading = std::fmod(euler.y + yaw, 360.0f);
    t.localRotation = eulerDegrees(Vec3(current, heading, 0.0f));
}

void ClientInput::turnCamera(Engine& engine, float dx, float dy) {
    turnCameraDegrees(engine, dx * kDegreesPerPixel, dy * kDegreesPerPixel);
}

void ClientInput::look(Engine& engine, float yaw, float pitch) {
    if (!live_) return;
    float scale = 1.0f;
    if (const Camera* camera = Camera::main(engine); camera && look_.fieldOfView > 0.0f) {
        scale = std::clamp(camera->projectionFieldOfView() / look_.fieldOfView, 0.05f, 1.0f);
    }
    const float sx = std::isfinite(look_.sensitivityX) ? look_.sensitivityX : 1.0f;
    const float sy = std::isfinite(look_.sensitivityY) ? look_.sensitivityY : 1.0f;
    turnCameraDegrees(engine, yaw * sx * scale, pitch * sy * scale * (look_.invertY ? -1.0f : 1.0f));
}

void ClientInput::pause(Engine& engine) {
    if (Button* b = UiSystem::findButton(engine, ObjectNames::kPauseButton); b && b->pressable()) {
        b->Click();
        return;
    }
    PlayerCommands(engine).pause();
}

bool ClientInput::togglePause(Engine& engine) {
    if (GameView(engine).inLevel()) {
        if (engine.time().timeScale() > 0.0f) {
            pause(engine);
            return true;
        }
        Button* resume = UiSystem::findButton(engine, ObjectNames::kResumeButton);
        return resume && resume->Click();
    }
    Button* back = UiSystem::findButton(engine, ObjectNames::kBackButton);
    return back && back->Click();
}

bool ClientInput::touchHoldsFire() const {
    return std::any_of(fingers_.begin(), fingers_.end(), [](const auto& f) { return f.second.role == Role::Fire; });
}

void ClientInput::pointerDown(Pointer& p, Engine& engine, Vec2 at, Vec2 screenSize, bool touch) {
    p = Pointer{};
    p.at = p.start = at;
    Button* b = UiSystem::buttonAt(engine, at, screenSize);
    if (b && live_ && isFireButton(*b)) {
        p.role = Role::Fire;
        fire_.hold(touch ? FireTrigger::Touch : FireTrigger::Mouse);
    } else if (b) {
        p.role = Role::Tap;
        p.button = b;
    } else if (live_ && !touch) {
        p.role = Role::FireLook;
        fire_.hold(FireTrigger::Mouse);
    } else if (live_ && at.x >= screenSize.x * 0.5f) {
        p.role = Role::Look;
    }
}

void ClientInput::pointerMove(Pointer& p, Engine& engine, Vec2 at, Vec2 delta, float degreesPerPixel) {
    p.at = at;
    if (p.role == Role::Look || p.role == Role::Fire || p.role == Role::FireLook) {
        look(engine, delta.x * degreesPerPixel, delta.y * degreesPerPixel);
    }
}

void ClientInput::pointerUp(Pointer& p, Engine& engine, Vec2 at, Vec2 screenSize, bool touch) {
    switch (p.role) {
    case Role::Fire:
        if (!touch) fire_.release(FireTrigger::Mouse);
        else if (!touchHoldsFire()) fire_.release(FireTrigger::Touch);
        break;
    case Role::FireLook: fire_.release(FireTrigger::Mouse); break;
    case Role::Tap:
        // A press that slid off its button is called off, as on any touch screen.
        if (Button* b = p.button.get(); b && UiSystem::buttonAt(engine, at, screenSize) == b) b->Click();
        break;
    case Role::Look:
    case Role::None: break;
    }
    p = Pointer{};
}

void ClientInput::handleMouse(const SDL_Event& e, Engine& engine, Vec2 screenSize) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return; // the finger events tell it
        focusShown_ = false;
        const Vec2 at(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (e.button.button == SDL_BUTTON_RIGHT && live_) PlayerCommands(engine).scope();
        if (e.button.button != SDL_BUTTON_LEFT) return;
        if (captured_ && live_) {
            mouse_ = Pointer{};
            mouse_.role = Role::Fire;
            fire_.hold(FireTrigger::Mouse);
            return;
        }
        pointerDown(mouse_, engine, at, screenSize, false);
        return;
    }
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
        pointerUp(mouse_, engine, Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), screenSize, false);
        return;
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        const Vec2 delta(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
        mouseX_ += delta.x;
        mouseY_ -= delta.y; // the axis runs upwards
        if (captured_) look(engine, delta.x * kMouseLookDegreesPerCount, delta.y * kMouseLookDegreesPerCount);
        else pointerMove(mouse_, engine, Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), delta, kDegreesPerPixel);
        return;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID || !live_) return;
        const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (notches > 0) PlayerCommands(engine).changeWeapon();
        else if (notches < 0) PlayerCommands(engine).previousWeapon();
        return;
    }
    default: return;
    }
}

void ClientInput::handleFinger(const SDL_Event& e, Engine& engine, Vec2 screenSize) {
    // Where the system makes touches of the mouse, the mouse events already told it.
    if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
    const FingerKey key(e.tfinger.touchId, e.tfinger.fingerId);
    const Vec2 at(e.tfinger.x * screenSize.x, e.tfinger.y * screenSize.y);
    switch (e.type) {
    case SDL_FINGERDOWN: focusShown_ = false; pointerDown(fingers_[key], engine, at, screenSize, true); return;
    case SDL_FINGERMOTION:
        if (auto it = fingers_.find(key); it != fingers_.end()) {
            pointerMove(it->second, engine, at, Vec2(e.tfinger.dx * screenSize.x, e.tfinger.dy * screenSize.y), kDegreesPerPixel);
        }
        return;
    case SDL_FINGERUP:
        if (auto it = fingers_.find(key); it != fingers_.end()) {
            Pointer p = it->second;
            fingers_.erase(it); // before pointerUp, which asks whether another finger holds fire
            pointerUp(p, engine, at, screenSize, true);
        }
        return;
    default: return;
    }
}

void ClientInput::handleKey(const SDL_Event& e, Engine& engine, Vec2 screenSize) {
    const SDL_Keycode key = e.key.keysym.sym;
    if (e.type == SDL_KEYUP) {
        if (key == SDLK_SPACE) fire_.release(FireTrigger::Key);
        return;
    }
    if (e.key.repeat) return;
    switch (key) {
    case SDLK_SPACE:
        if (live_) fire_.hold(FireTrigger::Key);
        return;
    case SDLK_q:
    case SDLK_e:
        if (live_) PlayerCommands(engine).changeWeapon();
        return;
    case SDLK_1:
    case SDLK_2:
    case SDLK_3:
    case SDLK_4:
    case SDLK_5:
        if (live_) PlayerCommands(engine).selectWeapon(static_cast<int>(key - SDLK_1));
        return;
    case SDLK_z:
        if (live_) PlayerCommands(engine).scope();
        return;
    case SDLK_ESCAPE: togglePause(engine); refresh(engine); return;
    case SDLK_p:
        if (level_) togglePause(engine);
        refresh(engine);
        return;
    case SDLK_UP:
    case SDLK_DOWN:
    case SDLK_LEFT:
    case SDLK_RIGHT:
        if (live_) return;
        focusShown_ = true;
        focus_.move(engine, screenSize,
                    key == SDLK_UP     ? ButtonFocus::Direction::Up
                    : key == SDLK_DOWN ? ButtonFocus::Direction::Down
                    : key == SDLK_LEFT ? ButtonFocus::Direction::Left
                                       : ButtonFocus::Direction::Right);
        return;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (!live_ && focusShown_) focus_.press(engine, screenSize);
        refresh(engine);
        return;
    default: return;
    }
}

void ClientInput::handleController(const SDL_Event& e, Engine& engine, Vec2 screenSize) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which);
        if (!gc) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
        // Controllers present at start-up are announced too; each is opened once.
        if (std::any_of(controllers_.begin(), controllers_.end(), [id](const Controller& c) { return c.id == id; })) {
            SDL_GameControllerClose(gc);
            return;
        }
        Controller c;
        c.id = id;
        c.handle = gc;
        controllers_.push_back(c);
        return;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = std::find_if(controllers_.begin(), controllers_.end(), [&](const Controller& c) { return c.id == e.cdevice.which; });
        if (it == controllers_.end()) return;
        if (it->handle) SDL_GameControllerClose(it->handle);
        controllers_.erase(it);
        return;
    }
    case SDL_CONTROLLERAXISMOTION: {
        auto it = std::find_if(controllers_.begin(), controllers_.end(), [&](const Controller& c) { return c.id == e.caxis.which; });
        if (it == controllers_.end()) return;
        const float v = GamepadMapping::axis(e.caxis.value);
        switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_RIGHTX: it->stick.x = v; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: it->stick.y = v; break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: it->fireTrigger = v; break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: it->scopeTrigger = v; break;
        default: break;
        }
        return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
        switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_Y:
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            if (live_) PlayerCommands(engine).changeWeapon();
            return;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            if (live_) PlayerCommands(engine).previousWeapon();
            return;
        case SDL_CONTROLLER_BUTTON_START: togglePause(engine); break;
        case SDL_CONTROLLER_BUTTON_A:
            if (live_) return;
            focusShown_ = true;
            focus_.press(engine, screenSize);
            break;
        case SDL_CONTROLLER_BUTTON_B:
            if (live_) return;
            togglePause(engine);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: {
            if (live_) return;
            focusShown_ = true;
            const auto b = e.cbutton.button;
            focus_.move(engine, screenSize,
                        b == SDL_CONTROLLER_BUTTON_DPAD_UP     ? ButtonFocus::Direction::Up
                        : b == SDL_CONTROLLER_BUTTON_DPAD_DOWN ? ButtonFocus::Direction::Down
                        : b == SDL_CONTROLLER_BUTTON_DPAD_LEFT ? ButtonFocus::Direction::Left
                                                               : ButtonFocus::Direction::Right);
            return;
        }
        default: return;
        }
        refresh(engine);
        return;
    default: return;
    }
}

void ClientInput::handle(const SDL_Event& e, Engine& engine, Vec2 screenSize) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL: handleMouse(e, engine, screenSize); return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: handleFinger(e, engine, screenSize); return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: handleKey(e, engine, screenSize); return;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN: handleController(e, engine, screenSize); return;
    default: return;
    }
}

void ClientInput::update(Engine& engine, float seconds) {
    refresh(engine);
    bool firePulled = false;
    const Controller* steering = nullptr;
    float steer = 0.0f;
    for (Controller& c : controllers_) {
        c.firePulled = GamepadMapping::triggerPulled(c.fireTrigger, c.firePulled);
        const bool scope = GamepadMapping::triggerPulled(c.scopeTrigger, c.scopePulled);
        if (scope && !c.scopePulled && live_) PlayerCommands(engine).scope();
        c.scopePulled = scope;
        firePulled = firePulled || c.firePulled;
        // Two controllers do not add up: the one pushed furthest steers.
        const float length = c.stick.x * c.stick.x + c.stick.y * c.stick.y;
        if (length > steer) {
            steer = length;
            steering = &c;
        }
    }
    if (firePulled && live_) fire_.hold(FireTrigger::Gamepad);
    else fire_.release(FireTrigger::Gamepad);
    if (steering) {
        const Vec2 turn = GamepadMapping::turnDegrees(steering->stick, seconds);
        look(engine, turn.x, turn.y);
    }

    FireTrigger::Weapon weapon;
    if (live_) {
        if (const GameView::Weapon held = GameView(engine).weapon(); held.object) {
            weapon.tag = held.key;
            weapon.reloading = held.reloading;
        }
    }
    if (fire_.update(seconds, weapon) > 0) PlayerCommands(engine).fire();
}

std::optional<Rect> ClientInput::focusRect(const Engine& engine, Vec2 screenSize) const {
    if (!focusShown_ || live_) return std::nullopt;
    return focus_.focusedRect(engine, screenSize);
}

} // namespace zt
