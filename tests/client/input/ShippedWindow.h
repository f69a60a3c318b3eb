#pragma once
// The real window (hidden, under the test's X server) on the shipped game, run frame by
// frame through its own event loop. Skips where no GL window can open.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "client/ClientTestSupport.h"
#include "client/GameWindow.h"
#include "client/input/ShippedGame.h"
#include "platform/ui/UiSystem.h"

namespace zt::testing {

class ShippedWindow : public ShippedGame {
protected:
    void SetUp() override {
        ShippedGame::SetUp();
        if (HasFatalFailure()) return;
        holdSdlForTheRun();
        GameWindow::Settings ws;
        ws.visible = false;
        ws.sound = true; // on the dummy driver
        auto opened = GameWindow::open(*game, ws);
        if (!opened) {
            if (noWindowHere(opened.message())) GTEST_SKIP() << "no GL window here: " << opened.message();
            FAIL() << opened.message();
        }
        window = std::move(opened.value());
    }

    // Runs frames until `done`, at most `limit` of them.
    bool until(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            if (!window->frame()) return false;
        }
        return done();
    }
    bool playing() {
        // The display has hidden its pause panel: the level runs.
        return engine().time().timeScale() == 1.0f && !engine().Find("PausePanel") &&
               UiSystem::findButton(engine(), "PauseButton") != nullptr;
    }

    std::unique_ptr<GameWindow> window; // goes before the game it draws
};

} // namespace zt::testing
