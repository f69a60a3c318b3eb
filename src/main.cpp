// zedtown: one executable for the game, its headless runner and its scripted sessions.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#if defined(ZEDTOWN_CLIENT)
#include "client/GameWindow.h"
#include "client/render/RasterThreads.h"
#include "platform/ads/AdProviders.h"
#endif
#if defined(__EMSCRIPTEN__)
#include "client/web/WebMainLoop.h"
#endif
#include "game/GameRuntime.h"
#include "headless/AssetFolder.h"
#include "headless/CommandLine.h"
#include "platform/app/Application.h"
#include "platform/core/ErrorLine.h"

// The page plays in its window only: no headless runs, scripted sessions or bot, whose
// code (and the C++ streams they print through) it would otherwise download.
#if defined(__EMSCRIPTEN__)
#define ZEDTOWN_SESSIONS 0
#else
#define ZEDTOWN_SESSIONS 1
#include <iostream>

#include "headless/AutoplayBot.h"
#include "headless/Script.h"
#include "headless/ScriptRunner.h"
#endif

namespace {

constexpr int kBadInput = 2;

int fail(const std::string& message) {
    zt::writeErrorLine(message);
    return kBadInput;
}

// The game made and started as at launch: the first start, and each `restart` of a session.
zt::Result<std::unique_ptr<zt::GameRuntime>> startGame(const zt::RuntimeSettings& settings) {
    auto game = zt::GameRuntime::create(settings);
    if (!game) return game.status();
#if defined(__EMSCRIPTEN__)
    // A page has nothing to quit to: the menus offer no Quit.
    if (auto* app = game.value()->engine().module<zt::Application>()) app->quitOffered = false;
#endif
    if (zt::Status s = game.value()->start(); !s.ok()) return s;
    return std::move(game.value());
}

#if ZEDTOWN_SESSIONS
// A session's `restart`: the running game goes as in a crash, then the game starts again
// on the same settings (and so the same store folder). `before` runs once the old game is
// gone and before the new one is made; `after` gets the new one.
zt::ScriptRunner::Restart restarter(std::unique_ptr<zt::GameRuntime>& game, const zt::RuntimeSettings& settings,
                                    std::function<void()> before = nullptr,
                                    std::function<zt::Status(zt::GameRuntime&)> after = nullptr) {
    return [&game, settings, before, after]() -> zt::Result<zt::GameRuntime*> {
        if (before) before();
        game.reset();
        auto next = startGame(settings);
        if (!next) return next.status();
        game = std::move(next.value());
        if (after) {
            if (zt::Status s = after(*game); !s.ok()) return s;
        }
        return game.get();
    };
}

int runSeconds(zt::GameRuntime& game, double seconds) {
    // As fast as the machine allows: frames of 1/60 s of game time.
    const auto frames = static_cast<long long>(std::ceil(seconds * 60.0 - 1e-9));
    for (long long i = 0; i < frames; ++i) game.tick(zt::ScriptRunner::kFrame);
    return 0;
}
#endif

#if defined(ZEDTOWN_CLIENT)
// A player sits through each ad on its overlay until Close (or Skip) rather than having
// it end by itself.
void holdAds(zt::GameRuntime& game) {
    if (auto* ads = game.engine().module<zt::AdProviders>()) {
        zt::AdSettings held = ads->settings();
        held.autoResolve = false;
        held.showSeconds = 5.0;
        (void)ads->setSettings(held);
    }
}

zt::GameWindow::Settings windowSettings(const zt::CommandLineOptions& options, bool visible) {
    zt::GameWindow::Settings ws;
    ws.visible = visible;
    ws.width = options.width;
    ws.height = options.height;
    ws.devView = options.dev;
    return ws;
}
#endif

#if defined(__EMSCRIPTEN__)
// The page: the window on the main menu, its frames run by the browser.
int runPage(zt::GameRuntime& game, const zt::CommandLineOptions& options) {
    auto opened = zt::GameWindow::open(game, windowSettings(options, true));
    if (!opened) return fail(zt::oneLine(opened.message()));
    holdAds(game);
    // This does not come back.
    zt::WebMainLoop::run(game, *opened.value());
    return 0;
}
#elif defined(ZEDTOWN_CLIENT)

// The window, on the main menu; with --screenshot, one frame of scene N after S seconds;
// with --script, the session in a hidden window, its screenshots drawn as the player
// would see them.
int runWindow(std::unique_ptr<zt::GameRuntime>& owned, const zt::RuntimeSettings& runtime,
              const zt::CommandLineOptions& options, const zt::Script* script) {
    zt::GameRuntime& game = *owned;
    const bool shot = !options.screenshot.empty();
    const zt::GameWindow::Settings ws = windowSettings(options, !shot && !script);
    auto opened = zt::GameWindow::open(game, ws);
    if (!opened) return fail(zt::oneLine(opened.message()));
    std::unique_ptr<zt::GameWindow> windowOwned = std::move(opened.value());
    zt::GameWindow& window = *windowOwned;
    if (script) {
        zt::ScriptRunner runner(game, std::cerr);
        runner.setScreenshot([&windowOwned](const std::string& path) {
            windowOwned->render();
            return windowOwned->saveScreenshot(path);
        });
        // The window belongs to the game it draws: it closes before the game goes and
        // opens again on the new one.
        runner.setRestart(restarter(
            owned, runtime, [&windowOwned] { windowOwned.reset(); },
            [&windowOwned, ws](zt::GameRuntime& next) -> zt::Status {
                auto again = zt::GameWindow::open(next, ws);
                if (!again) return again.status();
                windowOwned = std::move(again.value());
                return zt::Status::Ok();
            }));
        return runner.run(*script);
    }
    if (!shot) {
        holdAds(game);
        return window.run();
    }
    if (options.scene) {
        if (!game.engine().scenes().LoadScene(*options.scene)) {
            return fail("there is no scene " + std::to_string(*options.scene));
        }
        game.tick(zt::ScriptRunner::kFrame);
    }
    runSeconds(game, options.seconds.value_or(0.0));
    window.render();
    if (zt::Status s = window.saveScreenshot(options.screenshot); !s.ok()) return fail(zt::oneLine(s.message()));
    return 0;
}
#endif

#if ZEDTOWN_SESSIONS
// The run the command line asks for, to its end; the exit status. A session's restarts may
// replace `game`.
int play(std::unique_ptr<zt::GameRuntime>& game, const zt::RuntimeSettings& settings,
         const zt::CommandLineOptions& options, const zt::Script* script) {
#if defined(ZEDTOWN_CLIENT)
    if (!options.headless) return runWindow(game, settings, options, script);
#endif
    if (script) {
        zt::ScriptRunner runner(*game, std::cerr);
        runner.setRestart(restarter(game, settings));
        return runner.run(*script);
    }
    if (options.autoplay) {
        zt::AutoplayBot::Settings bot;
        bot.firstLevel = options.firstLevel;
        bot.lastLevel = options.lastLevel;
        bot.rounds = options.rounds;
        bot.levelCount = options.levelCount;
        bot.play = options.human  ? zt::AutoplayBot::Play::Human
                   : options.idle ? zt::AutoplayBot::Play::Idle
                                  : zt::AutoplayBot::Play::Instant;
        bot.seed = options.seed.value_or(0);
        return zt::AutoplayBot(*game, std::cout, std::cerr, bot).run();
    }
    return runSeconds(*game, options.seconds.value_or(0.0));
}
#endif

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = zt::parseCommandLine(args);
    if (!parsed) return fail(zt::oneLine(parsed.message()));
    const zt::CommandLineOptions& options = parsed.value();
    if (options.help) {
        const std::string usage = zt::usageText();
        std::fwrite(usage.data(), 1, usage.size(), stdout);
        return 0;
    }
#if !defined(ZEDTOWN_CLIENT)
    if (!options.headless) return fail("this build has no window; run it with --headless (see --help)");
#endif
#if !ZEDTOWN_SESSIONS
    if (options.headless || !options.script.empty() || !options.screenshot.empty()) {
        return fail("the page plays in its window only: no --headless, --script or --screenshot here");
    }
#endif

    if (options.headless && options.script.empty() && !options.seconds && !options.autoplay) {
        return fail("--headless needs --seconds S, --script FILE or --autoplay (see --help)");
    }
#if defined(ZEDTOWN_CLIENT)
    if (!options.headless) zt::RasterThreads::suggest();
#endif

#if ZEDTOWN_SESSIONS
    zt::Result<zt::Script> script = zt::Script{};
    if (!options.script.empty()) {
        script = zt::Script::load(options.script);
        if (!script) return fail(zt::oneLine(script.message()));
    }
#endif

    zt::RuntimeSettings settings;
    settings.assetsDir = zt::AssetFolder::find(options.assetsDir);
    settings.saveDir = options.saveDir;
    if (const char* key = std::getenv("ZEDTOWN_STORE_KEY")) settings.storeKey = key;
    settings.seed = options.seed.value_or(0);
    settings.ads = options.ads;
    // A screenshot run or a session opens nothing outside the game: addresses are recorded
    // as headless.
    settings.headless = options.headless || !options.screenshot.empty() || !options.script.empty();
    auto started = startGame(settings);
    if (!started) return fail(zt::oneLine(started.message()));
    std::unique_ptr<zt::GameRuntime> game = std::move(started.value());
#if ZEDTOWN_SESSIONS
    const int status = play(game, settings, options, options.script.empty() ? nullptr : &script.value());
#else
    const int status = runPage(*game, options);
#endif
    // Every way out that comes back here is a clean exit (of the game running now, after a
    // session's restarts).
    if (game) game->saveOnExit();
    return status;
}
