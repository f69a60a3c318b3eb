#pragma once
#include <cstdint>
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
// quitting, whether the screen may sleep, and the device's vibration.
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
    // Whether there is anything to quit to. A browser page has nothing: the client sets
    // this false before the game starts, and the menus then offer no Quit.
    bool quitOffered = true;

    // A pulse of the device's vibration, `milliseconds` long (held within 1..1000). Pulses
    // asked in the same frame play as one, the longest. The client takes the pulse after
    // each frame and plays it where the device has vibration and the player wants it.
    static constexpr int kLongestPulse = 1000;
    void Vibrate(int milliseconds);
    // The pulse asked since the last call, in milliseconds (0: none); asking clears it.
    int takeVibration();
    // Pulses asked since the start, whether or not anything played them.
    std::uint64_t vibrationsAsked() const { return vibrationsAsked_; }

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
    int pendingPulse_ = 0;
    std::uint64_t vibrationsAsked_ = 0;
};

} // namespace zt
