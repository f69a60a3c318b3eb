#pragma once
#include <functional>
#include <string>

#include "platform/app/DesktopOpener.h"
#include "platform/core/Engine.h"

namespace zt {

struct ApplicationSettings {
    // The program that opens an address on the desktop, looked up on PATH.
#if defined(__APPLE__)
    std::string opener = "open";
#else
    std::string opener = "xdg-open";
#endif
};

// Services of the application around the game: opening an address outside the game,
// quitting, and whether the screen may sleep.
class Application : public EngineModule {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    explicit Application(ApplicationSettings settings = {});

    // Hands `url` to the desktop's opener as one argument (no shell). The game goes on at
    // once. Returns false, and nothing is started, when there is no opener, or the
    // address is empty, holds a NUL, or begins with '-' (the opener would read it as an
    // option). With an open hook installed, the hook is called instead of the opener and
    // its answer returned (the address checks still apply first).
    bool OpenURL(const std::string& url);
    // The last address asked for, whatever came of it; empty before the first.
    const std::string& lastOpenedURL() const { return lastURL_; }
    using OpenHook = std::function<bool(const std::string& url)>;
    void setOpenHook(OpenHook hook) { hook_ = std::move(hook); }

    // Asks the main loop to end; the loop reads quitRequested() after each frame.
    void Quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // Seconds of no input before the screen may sleep; kNeverSleep keeps it awake,
    // kSystemSetting leaves it to the device. The client applies it.
    int sleepTimeout = kSystemSetting;

    // Collects openers that have ended, so none lingers as a zombie process.
    void endFrame() override { opener_.reap(false); }
    // Waits until every opener started has ended.
    void waitForOpeners() { opener_.reap(true); }

private:
    DesktopOpener opener_;
    OpenHook hook_;
    std::string lastURL_;
    bool quit_ = false;
};

} // namespace zt
