#include "client/web/WebMainLoop.h"

// The browser's loop exists only in the web build; the desktop runs GameWindow::run().
#if defined(__EMSCRIPTEN__)

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "client/GameWindow.h"
#include "client/Renderer.h"
#include "client/web/GlStateCache.h"
#include "client/web/PageProbe.h"
#include "game/GameRuntime.h"
#include "platform/media/ClipBank.h"

namespace zt {
namespace {

// The page has one game; the exported probe below reaches it here.
GameRuntime* runningGame = nullptr;
GameWindow* runningWindow = nullptr;

void oneFrame(void*) {
    static bool clipsMade = false;
    static bool firstFrame = true;
    if (runningWindow->frame()) {
        // The sounds not asked for yet are made one a frame from the second frame on; the
        // page shows its first menu without waiting for any of them.
        if (std::exchange(firstFrame, false)) return;
        if (const ClipBank* clips = runningGame->engine().module<ClipBank>(); clips && !clipsMade) {
            clipsMade = !clips->makeNext();
        }
        return;
    }
    emscripten_cancel_main_loop();
    // Quit: a clean exit. (The page copies the save folder after this frame.)
    runningGame->saveOnExit();
    runningWindow = nullptr;
    runningGame = nullptr;
    EM_ASM({
        if (Module["onGameEnd"]) Module["onGameEnd"]();
    });
}

// The browser may take the canvas's WebGL context away (a GPU reset, too many pages with
// graphics, a phone under memory pressure) and give it back later. Saying so (true) keeps
// it restorable; the game plays on undrawn meanwhile.
EM_BOOL graphicsLost(int, const void*, void*) {
    if (runningWindow) runningWindow->loseGraphics();
    return EM_TRUE;
}

EM_BOOL graphicsRestored(int, const void*, void*) {
    if (!runningWindow) return EM_TRUE;
    // Its state is back at WebGL's defaults. (The extensions the game uses are asked for
    // again by the renderer the window builds anew: the timer's.)
    GlStateCache::keep();
    if (Status s = runningWindow->restoreGraphics(); !s.ok()) {
        runningGame->engine().report(s.message());
        EM_ASM({
            if (Module["onGraphicsFailed"]) Module["onGraphicsFailed"](UTF8ToString($0));
        }, s.message().c_str());
    }
    return EM_TRUE;
}

} // namespace

void WebMainLoop::run(GameRuntime& game, GameWindow& window) {
    runningGame = &game;
    runningWindow = &window;
    emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, graphicsLost);
    emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_FALSE, graphicsRestored);
    GlStateCache::keep();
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

// The page is being hidden or closed (zedtown-pre.js): the game's unsaved writes are saved
// now, before the page copies the save folder to the browser's storage. It may not run
// another frame.
extern "C" EMSCRIPTEN_KEEPALIVE void zedtown_save_progress() {
    if (zt::runningGame) zt::runningGame->saveOnExit();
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

// How the world is drawn, as the page's figures read it: the scale of the screen the last
// frame drew the world at, whether the automatic scale is on, whether the GPU's time comes
// from its timer and, once one has come back, the latest GPU time in milliseconds. "{}"
// while there is no renderer (the graphics taken away, the game ended).
extern "C" EMSCRIPTEN_KEEPALIVE const char* zedtown_render() {
    static std::string text;
    if (!zt::runningWindow || zt::runningWindow->graphicsLost()) return "{}";
    const zt::Renderer& r = zt::runningWindow->renderer();
    text = "{\"scale\":" + std::to_string(r.stats().scale) + ",\"automatic\":" + (r.automaticScale() ? "true" : "false") +
           ",\"gpuTimer\":" + (r.timesGpu() ? "true" : "false");
    if (const std::optional<double> gpu = r.gpuMs()) text += ",\"gpuMs\":" + std::to_string(*gpu);
    text += "}";
    return text.c_str();
}

#endif
