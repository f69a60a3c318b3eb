#include "client/ClientInput.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Camera.h"
#include "platform/app/Input.h"
#include "platform/core/GameObject.h"
#include "platform/media/AudioSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

namespace zt {

void ClientInput::beginFrame() { scroll_ = mouseX_ = mouseY_ = 0.0f; }

void ClientInput::apply(Engine& engine) const {
    Input* input = engine.module<Input>();
    if (!input) return;
    input->setAxis(Input::kMouseScrollWheel, scroll_);
    input->setAxis(Input::kMouseX, mouseX_);
    input->setAxis(Input::kMouseY, mouseY_);
}

void ClientInput::turnCamera(Engine& engine, float dx, float dy) {
    Camera* camera = Camera::main(engine);
    if (!camera || !std::isfinite(dx) || !std::isfinite(dy)) return;
    Transform& t = camera->gameObject().transform();
    Vec3 euler = toEulerDegrees(t.localRotation);
    // Euler angles come back in 0..360; pitch is wanted about level.
    float pitch = euler.x > 180.0f ? euler.x - 360.0f : euler.x;
    pitch = std::clamp(pitch + dy * kDegreesPerPixel, -kMaxPitch, kMaxPitch);
    const float yaw = std::fmod(euler.y + dx * kDegreesPerPixel, 360.0f);
    t.localRotation = eulerDegrees(Vec3(pitch, yaw, 0.0f));
}

void ClientInput::pause(Engine& engine) {
    if (Button* b = UiSystem::findButton(engine, "PauseButton"); b && b->pressable()) {
        b->Click();
        return;
    }
    if (Input* input = engine.module<Input>()) input->press(Input::Action::Pause);
}

void ClientInput::handle(const SDL_Event& e, Engine& engine, Vec2 screenSize) {
    Input* input = engine.module<Input>();
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
            leftDown_ = true;
            dragging_ = false;
            pressAt_ = Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && leftDown_) {
            leftDown_ = false;
            if (!dragging_) {
                const Vec2 at(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                if (!UiSystem::clickAt(engine, at, screenSize) && input) input->press(Input::Action::Fire);
            }
        }
        break;
    case SDL_MOUSEMOTION:
        mouseX_ += static_cast<float>(e.motion.xrel);
        mouseY_ -= static_cast<float>(e.motion.yrel); // the axis runs upwards
        if (leftDown_) {
            const Vec2 at(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            const Vec2 d = at - pressAt_;
            if (!dragging_ && d.x * d.x + d.y * d.y >= kClickSlop * kClickSlop) dragging_ = true;
            if (dragging_) turnCamera(engine, static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
        }
        break;
    case SDL_MOUSEWHEEL:
        scroll_ += static_cast<float>(e.wheel.y) * 0.1f;
        break;
    case SDL_KEYDOWN:
        if (e.key.repeat || !input) break;
        switch (e.key.keysym.sym) {
        case SDLK_SPACE: input->press(Input::Action::Fire); break;
        case SDLK_q:
        case SDLK_e: input->press(Input::Action::ChangeWeapon); break;
        case SDLK_z: input->press(Input::Action::Scope); break;
        case SDLK_ESCAPE:
        case SDLK_p: pause(engine); break;
        default: break;
        }
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !mutedForFocus_) {
            if (AudioSystem* audio = engine.module<AudioSystem>()) {
                wasPaused_ = audio->listener().pause;
                audio->setListenerPaused(true);
            }
            mutedForFocus_ = true;
            pause(engine);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && mutedForFocus_) {
            // The game stays paused until the player returns through its menu; only the
            // sound comes back as it was.
            if (AudioSystem* audio = engine.module<AudioSystem>()) audio->setListenerPaused(wasPaused_);
            mutedForFocus_ = false;
        }
        break;
    default: break;
    }
}

} // namespace zt
