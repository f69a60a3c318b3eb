/*
 * Sends addresses to the open hook or the desktop's opener, and holds one pending vibration pulse
 * until it is taken.
 */
#include "platform/app/Application.h"

#include <algorithm>
#include <utility>

namespace zt {

Application::Application(ApplicationSettings settings) : opener_(std::move(settings.opener)) {}

bool Application::OpenURL(const std::string& url) {
    lastURL_ = url;
    if (url.empty() || url.front() == '-' || url.find('\0') != std::string::npos) return false;
    if (hook_) return hook_(url);
    return opener_.open(url);
}

void Application::Vibrate(int milliseconds) {
    ++vibrationsAsked_;
    // Clamped before merging: 0 counts as 1, and 30 followed by 80 leaves 80.
    pendingPulse_ = std::max(pendingPulse_, std::clamp(milliseconds, 1, kLongestPulse));
}

int Application::takeVibration() { return std::exchange(pendingPulse_, 0); }

} // namespace zt
