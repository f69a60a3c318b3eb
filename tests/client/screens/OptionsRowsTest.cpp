// The options screen's rows: each setting's whole row is its control. A tap on its on/off
// switch (anywhere it is drawn), on its caption or on the rest of the row toggles the
// setting once, as the window's pointer and touch input deliver it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL.h>

#include "client/ClientInput.h"
#include "client/input/ShippedGame.h"
#include "flow/SaveKeys.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"

namespace zt {
namespace {

class OptionsRowsTest : public testing::ShippedGame {
protected:
    void SetUp() override {
        ShippedGame::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(engine().scenes().LoadScene(18));
        ticks(2);
    }
    void frame(const std::vector<SDL_Event>& events) {
        input.beginFrame(engine());
        for (const SDL_Event& e : events) input.handle(e, engine(), kScreen);
        input.update(engine(), kFrame);
        input.apply(engine());
        game->tick(kFrame);
    }
    // A finger put down and lifted at `at`, or the mouse's left button pressed and let go.
    void tap(Vec2 at, bool touch) {
        if (touch) {
            frame({finger(SDL_FINGERDOWN, at)});
            frame({finger(SDL_FINGERUP, at)});
        } else {
            frame({mouse(SDL_MOUSEBUTTONDOWN, at)});
            frame({mouse(SDL_MOUSEBUTTONUP, at)});
        }
    }
    static SDL_Event finger(Uint32 type, Vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 3;
        e.tfinger.x = at.x / kScreen.x;
        e.tfinger.y = at.y / kScreen.y;
        return e;
    }
    static SDL_Event mouse(Uint32 type, Vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(at.x);
        e.button.y = static_cast<Sint32>(at.y);
        return e;
    }
    // Laid out whether or not its picture is shown now (one switch of a pair is hidden).
    Rect laid(const std::string& name) {
        const GameObject* o = engine().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? RectLayout::rectOf(*o, kScreen) : Rect{};
    }
    bool stored(const char* key) { return Prefs::of(engine())->GetBool(key); }
    std::string saved(const char* key) { return Prefs::of(engine())->PeekSaved(key).value_or("absent"); }
    bool shown(const std::string& image) {
        const GameObject* o = engine().Find(image);
        return o && o->GetComponent<Image>()->enabled;
    }

    ClientInput input;
};

TEST_F(OptionsRowsTest, ATapAnywhereOnARowTogglesItsSettingOnce) {
    struct Row {
        const char* button;
        const char* shownWhenOn; // the switch's "on" picture
        const char* key;
    };
    const Row rows[] = {
        {"SoundButton", "ImageSoundOn", SaveKeys::kSound},
        {"BloodButton", "ImageBloodOn", SaveKeys::kBlood},
    };
    for (const Row& row : rows) {
        const Rect button = laid(row.button);
        const Rect pill = laid(row.shownWhenOn);
        // The switch is drawn wider than its rectangle (SpriteIcons::toggle): its ends are
        // part of what the player sees and taps.
        struct Spot {
            const char* what;
            Vec2 at;
        };
        const Spot spots[] = {
            {"the switch's middle", pill.center()},
            {"the switch's drawn left end", Vec2(pill.x - pill.width * 0.15f, pill.center().y)},
            {"the switch's drawn right end", Vec2(pill.x + pill.width * 1.15f, pill.center().y)},
            {"the caption", button.center()},
            {"the row's left end", Vec2(button.x + 6.0f, button.center().y)},
        };
        for (const Spot& spot : spots) {
            for (bool touch : {true, false}) {
                SCOPED_TRACE(std::string(row.button) + ", " + spot.what + (touch ? ", finger" : ", mouse"));
                const bool before = stored(row.key);
                EXPECT_EQ(shown(row.shownWhenOn), before);
                tap(spot.at, touch);
                EXPECT_EQ(stored(row.key), !before) << "one tap, one toggle";
                EXPECT_EQ(saved(row.key), before ? "False" : "True") << "saved at once";
                EXPECT_EQ(shown(row.shownWhenOn), !before);
            }
        }
    }
}

TEST_F(OptionsRowsTest, EachSwitchSitsInsideItsOwnRow) {
    // Drawn 1.4 times its width about its centre, the switch stays on its row, and the rows
    // do not touch: a tap is never ambiguous between two settings.
    for (const char* pill : {"ImageSoundOn", "ImageSoundOff", "ImageBloodOn", "ImageBloodOff"}) {
        SCOPED_TRACE(pill);
        const Rect row = laid(std::string(pill).find("Sound") != std::string::npos ? "SoundButton" : "BloodButton");
        const Rect r = laid(pill);
        const float drawnHalf = r.width * 0.7f;
        EXPECT_GE(r.center().x - drawnHalf, row.x);
        EXPECT_LE(r.center().x + drawnHalf, row.x + row.width);
        EXPECT_GE(r.y, row.y);
        EXPECT_LE(r.y + r.height, row.y + row.height);
    }
    const Rect sound = laid("SoundButton"), blood = laid("BloodButton");
    EXPECT_LT(sound.y + sound.height, blood.y);
}

} // namespace
} // namespace zt
