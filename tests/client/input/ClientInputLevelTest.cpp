#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <SDL.h>

#include "client/ClientInput.h"
#include "client/input/ShippedGame.h"
#include "combat/Gun.h"
#include "combat/PlayerControls.h"
#include "combat/Scope.h"
#include "combat/WeaponSwitch.h"
#include "flow/SaveKeys.h"
#include "platform/app/Camera.h"
#include "platform/store/Prefs.h"

namespace zt {
namespace {

// The client's controls on the shipped first level, fed with the events SDL would send.
class ClientInputLevelTest : public testing::ShippedGame {
protected:
    // One frame as the window runs it: the events, the held controls, the tick.
    void frame(const std::vector<SDL_Event>& events = {}) {
        input.beginFrame(engine());
        for (const SDL_Event& e : events) input.handle(e, engine(), kScreen);
        input.update(engine(), kFrame);
        input.apply(engine());
        game->tick(kFrame);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    static SDL_Event finger(Uint32 type, SDL_FingerID id, Vec2 at, Vec2 moved = Vec2(0.0f)) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = at.x / kScreen.x;
        e.tfinger.y = at.y / kScreen.y;
        e.tfinger.dx = moved.x / kScreen.x;
        e.tfinger.dy = moved.y / kScreen.y;
        return e;
    }
    static SDL_Event key(SDL_Keycode sym, Uint32 type = SDL_KEYDOWN) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        return e;
    }
    static SDL_Event wheel(int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        return e;
    }
    static SDL_Event mouseButton(Uint32 type, Uint8 button, Vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = static_cast<Sint32>(at.x);
        e.button.y = static_cast<Sint32>(at.y);
        return e;
    }
    static SDL_Event mouseMotion(Vec2 at, Vec2 moved) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<Sint32>(at.x);
        e.motion.y = static_cast<Sint32>(at.y);
        e.motion.xrel = static_cast<Sint32>(moved.x);
        e.motion.yrel = static_cast<Sint32>(moved.y);
        return e;
    }

    // Heading and elevation of the main camera, degrees (right and up positive).
    Vec2 view() {
        const Vec3 f = Camera::main(engine())->gameObject().transform().forward();
        return Vec2(std::atan2(f.x, f.z), std::asin(std::clamp(f.y, -1.0f, 1.0f))) * 57.29578f;
    }
    // How far the heading turned right from `from` to `to`, across the wrap at 180.
    static float turnedRight(float from, float to) { return std::remainder(to - from, 360.0f); }
    Gun& gun() {
        Gun* g = engine().FindObjectOfType<PlayerControls>()->activeGun();
        EXPECT_NE(g, nullptr);
        return *g;
    }
    Vec2 centreOf(const std::string& name) {
        const std::optional<Rect> r = rectOf(name);
        EXPECT_TRUE(r) << name;
        return r ? r->center() : Vec2(0.0f);
    }

    ClientInput input;
};

TEST_F(ClientInputLevelTest, AFingerOnTheFireButtonFiresWhileHeldAndAimsAsItDrags) {
    enterLevel(1);
    frames(2); // the pistol's magazine is filled in its first frame
    const Vec2 fire = centreOf("FireButton");
    ASSERT_EQ(gun().currentAmmo, 9);
    const Vec2 before = view();

    frame({finger(SDL_FINGERDOWN, 7, fire)});
    EXPECT_TRUE(input.fire().heldBy(FireTrigger::Touch));
    EXPECT_EQ(gun().currentAmmo, 8) << "the press fires at once";

    frame({finger(SDL_FINGERMOTION, 7, fire + Vec2(-80.0f, 30.0f), Vec2(-80.0f, 30.0f))});
    const Vec2 turned = view();
    EXPECT_LT(turnedRight(before.x, turned.x), -5.0f) << "dragged left, the view turns left";
    EXPECT_LT(turned.y, before.y - 2.0f) << "dragged down, the view looks down";

    frames(20); // a third of a second held: the pistol's pace fires again
    EXPECT_LE(gun().currentAmmo, 7);
    EXPECT_TRUE(input.fire().held());

    frame({finger(SDL_FINGERUP, 7, fire + Vec2(-80.0f, 30.0f))});
    const int ammo = gun().currentAmmo;
    frames(40);
    EXPECT_FALSE(input.fire().held());
    EXPECT_EQ(gun().currentAmmo, ammo) << "let go, it stops";
}

TEST_F(ClientInputLevelTest, FingersLookOnTheRightHalfOnlyAndEachDoesItsOwnPart) {
    enterLevel(1);
    frames(2);
    const Vec2 right(kScreen.x * 0.7f, kScreen.y * 0.35f), left(kScreen.x * 0.25f, kScreen.y * 0.5f);
    ASSERT_EQ(UiSystem::buttonAt(engine(), right, kScreen), nullptr);
    ASSERT_EQ(UiSystem::buttonAt(engine(), left, kScreen), nullptr);

    Vec2 before = view();
    frame({finger(SDL_FINGERDOWN, 1, left), finger(SDL_FINGERMOTION, 1, left + Vec2(120, 0), Vec2(120, 0))});
    EXPECT_NEAR(turnedRight(before.x, view().x), 0.0f, 1e-3f) << "the left half does not turn the view";
    frame({finger(SDL_FINGERUP, 1, left + Vec2(120, 0))});

    // A looking finger and a firing finger at once; lifting the fire finger leaves the other looking.
    const Vec2 fire = centreOf("FireButton");
    frame({finger(SDL_FINGERDOWN, 2, right), finger(SDL_FINGERDOWN, 3, fire)});
    EXPECT_TRUE(input.fire().held());
    frame({finger(SDL_FINGERUP, 3, fire)});
    EXPECT_FALSE(input.fire().held());
    before = view();
    frame({finger(SDL_FINGERMOTION, 2, right + Vec2(100, 0), Vec2(100, 0))});
    EXPECT_NEAR(turnedRight(before.x, view().x), 100.0f * ClientInput::kDegreesPerPixel, 0.5f);
    frame({finger(SDL_FINGERUP, 2, right + Vec2(100, 0))});
}

TEST_F(ClientInputLevelTest, ButtonsTakeTapsAndATapThatSlidesOffIsCalledOff) {
    enterLevel(1);
    frames(2);
    const Scope* scope = engine().FindObjectOfType<Scope>();
    ASSERT_NE(scope, nullptr);
    const Vec2 at = centreOf("ScopeButton");

    frame({finger(SDL_FINGERDOWN, 4, at)});
    EXPECT_FALSE(scope->isScoped) << "a tap acts as the finger lifts";
    frame({finger(SDL_FINGERUP, 4, at)});
    EXPECT_TRUE(scope->isScoped);

    frame({finger(SDL_FINGERDOWN, 5, at), finger(SDL_FINGERMOTION, 5, at + Vec2(0, -300), Vec2(0, -300))});
    frame({finger(SDL_FINGERUP, 5, at + Vec2(0, -300))});
    EXPECT_TRUE(scope->isScoped) << "slid off the button: no press";

    frame({finger(SDL_FINGERDOWN, 6, centreOf("PauseButton"))});
    frame({finger(SDL_FINGERUP, 6, centreOf("PauseButton"))});
    EXPECT_EQ(engine().time().timeScale(), 0.0f);
    const Vec2 before = view();
    const Vec2 right(kScreen.x * 0.7f, kScreen.y * 0.35f);
    frame({finger(SDL_FINGERDOWN, 8, right), finger(SDL_FINGERMOTION, 8, right + Vec2(100, 0), Vec2(100, 0))});
    EXPECT_NEAR(turnedRight(before.x, view().x), 0.0f, 1e-3f) << "paused, the view stands still";
}

TEST_F(ClientInputLevelTest, TheWheelAndNumberKeysPickWeaponsBothWays) {
    PrefStore* store = Prefs::of(engine());
    ASSERT_NE(store, nullptr);
    for (const char* k : {SaveKeys::kShotgun870Owned, SaveKeys::kAk47Owned, SaveKeys::kM4Owned, SaveKeys::kL96Owned}) {
        store->SetString(k, SaveKeys::kOwnedValue);
    }
    enterLevel(1);
    frames(2);
    const WeaponSwitch* holder = engine().FindObjectOfType<WeaponSwitch>();
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->weapons().size(), 5u);

    struct Step {
        SDL_Event event;
        int selected;
    };
    const Step steps[] = {
        {wheel(1), 1}, {wheel(1), 2}, {wheel(-1), 1}, {wheel(-1), 0}, {wheel(-1), 4},
        {key(SDLK_2), 1}, {key(SDLK_5), 4}, {key(SDLK_1), 0}, {key(SDLK_q), 1},
    };
    for (const Step& s : steps) {
        frame({s.event});
        EXPECT_EQ(holder->selectedWeapon, s.selected);
    }
}

TEST_F(ClientInputLevelTest, ACapturedPointerTurnsWithEveryMoveAndHoldsFireWithTheLeftButton) {
    enterLevel(1);
    frames(2);
    input.setPointerCaptured(true);
    input.setLook({2.0f, 1.0f, true, 60.0f});
    const Vec2 before = view();
    frame({mouseMotion(Vec2(640, 360), Vec2(50, 20))});
    const Vec2 after = view();
    EXPECT_NEAR(turnedRight(before.x, after.x), 50 * ClientInput::kMouseLookDegreesPerCount * 2.0f, 0.2f) << "sensitivity X doubles it";
    EXPECT_NEAR(after.y - before.y, 20 * ClientInput::kMouseLookDegreesPerCount, 0.2f) << "inverted: moving down looks up";

    // The fire button is under the pointer; with the pointer captured that does not matter.
    const Vec2 fire = centreOf("FireButton");
    frame({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, fire)});
    EXPECT_TRUE(input.fire().heldBy(FireTrigger::Mouse));
    EXPECT_EQ(gun().currentAmmo, 8);
    frame({mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, fire)});
    EXPECT_FALSE(input.fire().held());

    frame({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, fire)});
    EXPECT_TRUE(engine().FindObjectOfType<Scope>()->isScoped);
}

TEST_F(ClientInputLevelTest, EscapePausesAndResumesAndGoesBackOnMenus) {
    enterLevel(1);
    frame({key(SDLK_ESCAPE)});
    EXPECT_EQ(engine().time().timeScale(), 0.0f);
    EXPECT_NE(engine().Find("PausePanel"), nullptr);
    frame({key(SDLK_ESCAPE)});
    EXPECT_EQ(engine().time().timeScale(), 1.0f);

    ASSERT_TRUE(engine().scenes().LoadScene(18)); // options
    ticks(2);
    frame({key(SDLK_ESCAPE)});
    ticks(1);
    EXPECT_EQ(scene(), 0) << "its back button";
}

TEST_F(ClientInputLevelTest, OnMenusTheArrowsMoveAFocusOverTheButtonsAndEnterPressesIt) {
    ASSERT_TRUE(engine().scenes().LoadScene(18)); // options: sound, blood, reset in a column
    ticks(2);
    frame({key(SDLK_DOWN)}); // the first button takes the focus
    ASSERT_TRUE(input.focusRect(engine(), kScreen));
    const Rect first = *input.focusRect(engine(), kScreen);
    frame({key(SDLK_DOWN)});
    const std::optional<Rect> below = input.focusRect(engine(), kScreen);
    ASSERT_TRUE(below);
    EXPECT_GT(below->y, first.y);
    EXPECT_EQ(*below, *rectOf("BloodButton")) << "down from sound is blood";
    frame({key(SDLK_RETURN)});
    EXPECT_TRUE(Prefs::of(engine())->GetBool(SaveKeys::kBlood)) << "pressed: blood on";
    frame({key(SDLK_UP)});
    EXPECT_EQ(*input.focusRect(engine(), kScreen), *rectOf("SoundButton"));
}

} // namespace
} // namespace zt
