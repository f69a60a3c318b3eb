#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <SDL.h>

#include "client/input/ShippedWindow.h"
#include "combat/HitTags.h"
#include "flow/ScoreManager.h"
#include "platform/app/Camera.h"
#include "platform/physics/Collider.h"

namespace zt {
namespace {

// A game controller as SDL itself delivers one: a virtual joystick of the game-controller
// kind, which SDL maps in its own button and axis order, read by SDL's joystick update into
// the window's event loop. Nothing here pushes controller events by hand.
class GamepadWindowTest : public testing::ShippedWindow {
protected:
    void SetUp() override {
        // A hidden window under a virtual X server may never have the focus, and SDL drops
        // joystick events for an application without it unless allowed.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ShippedWindow::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                     SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(device)) << "no game controller mapping for the virtual pad";
        pad = SDL_JoystickOpen(device);
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        id = SDL_JoystickInstanceID(pad);
        // The triggers rest at the low end of their axes.
        setAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
        setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
        // The window opens the controller when SDL announces it, as for a player's.
        ASSERT_TRUE(until([&] { return SDL_GameControllerFromInstanceID(id) != nullptr; }, 30))
            << "the window did not open the controller";
        checkLayout();
    }
    void TearDown() override {
        if (pad) SDL_JoystickClose(pad);
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
        SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
        ShippedWindow::TearDown();
    }

    // The virtual pad's joystick buttons and axes are numbered as the controller's: the
    // test sets joystick input n to mean controller input n.
    void checkLayout() {
        SDL_GameController* gc = SDL_GameControllerFromInstanceID(id);
        for (const auto b : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_START}) {
            const SDL_GameControllerButtonBind bind = SDL_GameControllerGetBindForButton(gc, b);
            ASSERT_EQ(bind.bindType, SDL_CONTROLLER_BINDTYPE_BUTTON);
            ASSERT_EQ(bind.value.button, b);
        }
        for (const auto a : {SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}) {
            const SDL_GameControllerButtonBind bind = SDL_GameControllerGetBindForAxis(gc, a);
            ASSERT_EQ(bind.bindType, SDL_CONTROLLER_BINDTYPE_AXIS);
            ASSERT_EQ(bind.value.axis, a);
        }
    }

    void setAxis(SDL_GameControllerAxis axis, Sint16 value) {
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, axis, value), 0) << SDL_GetError();
    }
    void setButton(SDL_GameControllerButton button, bool down) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, button, down ? SDL_PRESSED : SDL_RELEASED), 0) << SDL_GetError();
    }
    // Down for a frame, then up for one, as a thumb presses.
    void pressButton(SDL_GameControllerButton button) {
        setButton(button, true);
        ASSERT_TRUE(window->frame());
        setButton(button, false);
        ASSERT_TRUE(window->frame());
    }

    void enterLevelOne() {
        ASSERT_TRUE(engine().scenes().LoadScene(1));
        ASSERT_TRUE(until([&] { return scene() == 1 && playing(); }));
    }
    // The view's heading, degrees to the right.
    float heading() {
        const Vec3 f = Camera::main(engine())->gameObject().transform().forward();
        return std::atan2(f.x, f.z) * 57.29578f;
    }
    static float turnedRight(float from, float to) { return std::remainder(to - from, 360.0f); }
    // Points the view at the nearest zombie's head: the player has aimed.
    bool aimAtAZombie() {
        Transform& view = Camera::main(engine())->gameObject().transform();
        const Collider* best = nullptr;
        float nearest = std::numeric_limits<float>::max();
        for (GameObject* o : engine().FindGameObjectsWithTag(HitTags::kZombieHead)) {
            const Collider* head = o->GetComponent<Collider>();
            if (!head || !o->activeInHierarchy()) continue;
            const Vec3 d = head->worldCenter() - view.position();
            const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            if (distance < nearest) {
                nearest = distance;
                best = head;
            }
        }
        if (!best) return false;
        view.LookAt(best->worldCenter());
        return true;
    }
    int zombiesLeft() { return ScoreManager::instance ? ScoreManager::instance->m_zombiesLeft : -1; }

    SDL_Joystick* pad = nullptr;
    SDL_JoystickID id = -1;
};

TEST_F(GamepadWindowTest, AOnTheMainMenuStartsLevelOne) {
    ASSERT_EQ(scene(), 0);
    pressButton(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(until([&] { return scene() == 1; }));
    EXPECT_TRUE(until([&] { return playing(); }));
}

TEST_F(GamepadWindowTest, TheRightStickTurnsTheView) {
    enterLevelOne();
    const float start = heading();
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(window->frame());
    EXPECT_NEAR(turnedRight(start, heading()), 0.0f, 0.01f) << "a stick at rest leaves the view";

    setAxis(SDL_CONTROLLER_AXIS_RIGHTX, SDL_JOYSTICK_AXIS_MAX);
    EXPECT_TRUE(until([&] { return turnedRight(start, heading()) > 10.0f; })) << turnedRight(start, heading());
    setAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
    ASSERT_TRUE(window->frame());
    ASSERT_TRUE(window->frame());
    const float stopped = heading();
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(window->frame());
    EXPECT_NEAR(turnedRight(stopped, heading()), 0.0f, 0.01f) << "let go, the view stops";

    setAxis(SDL_CONTROLLER_AXIS_RIGHTX, SDL_JOYSTICK_AXIS_MIN);
    EXPECT_TRUE(until([&] { return turnedRight(stopped, heading()) < -10.0f; })) << "pushed left, it turns left";
    setAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
}

TEST_F(GamepadWindowTest, TheRightTriggerFiresAtTheZombieInView) {
    enterLevelOne();
    const int before = zombiesLeft();
    ASSERT_GT(before, 0);
    // Aimed, with the trigger at rest, nothing is shot.
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(aimAtAZombie());
        ASSERT_TRUE(window->frame());
    }
    ASSERT_EQ(zombiesLeft(), before);

    setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
    EXPECT_TRUE(until([&] { return !aimAtAZombie() || zombiesLeft() < before; })) << "the zombie counter stayed";
    EXPECT_LT(zombiesLeft(), before);
    setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
}

TEST_F(GamepadWindowTest, StartPausesTheLevelAndResumesIt) {
    enterLevelOne();
    pressButton(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(engine().time().timeScale(), 0.0f);
    EXPECT_TRUE(until([&] { return engine().Find("PausePanel") != nullptr; }, 30));
    pressButton(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(until([&] { return playing(); }, 60));
}

} // namespace
} // namespace zt
