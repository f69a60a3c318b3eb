#include "client/web/WebMainLoop.h"

// The browser's loop exists only in the web build; the desktop runs GameWindow::run().
#if defined(__EMSCRIPTEN__)

#include <cstdlib>
#include <string>

#include <emscripten.h>

#include "client/GameWindow.h"
#include "client/web/PageProbe.h"
#include "game/GameRuntime.h"

namespace zt {
namespace {

// The page has one game; the exported probe below reaches it here.
GameRuntime* runningGame = nullptr;
GameWindow* runningWindow = nullptr;

void oneFrame(void*) {
    if (runningWindow->frame()) return;
    emscripten_cancel_main_loop();
    runningWindow = nullptr;
    runningGame = nullptr;
    EM_ASM({
        if (Module["onGameEnd"]) Module["onGameEnd"]();
    });
}

} // namespace

void WebMainLoop::run(GameRuntime& game, GameWindow& window) {
    runningGame = &game;
    runningWindow = &window;
    EM_ASM({
        if (Module["onGameStart"]) Module["onGameStart"]();
    });
    // 0 frames per second: one frame per display refresh. `true`: this call leaves main()
    // by throwing to the browser, as a real infinite loop would never return.
    emscripten_set_main_loop_arg(oneFrame, nullptr, 0, true);
    std::abort();
}

} // namespace zt

// The page's view of the screen (PageProbe) as JSON text, valid until the next call; "{}"
// once the game has ended.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zedtown_probe() {
    static std::string text;
    if (!zt::runningGame || !zt::runningWindow) return "{}";
    text = zt::PageProbe::snapshot(zt::runningGame->engine(), zt::runningWindow->screenSize());
    return text.c_str();
}

// The client's Controls panel as the page's tests read it: whether it is open, whether it
// offers the vibration switch (the browser has navigator.vibrate) and how that is set.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zedtown_controls() {
    static std::string text;
    if (!zt::runningWindow) return "{}";
    zt::GameWindow& w = *zt::runningWindow;
    text = std::string("{\"open\":") + (w.settingsPanel().isOpen() ? "true" : "false") +
           ",\"vibrationOffered\":" + (w.settingsPanel().vibrationOffered() ? "true" : "false") +
           ",\"vibration\":" + (w.playerSettings().vibration ? "true" : "false") + "}";
    return text.c_str();
}

#endif
