#include "platform/app/Application.h"

namespace zt {

Application::Application(ApplicationSettings settings) : opener_(std::move(settings.opener)) {}

bool Application::OpenURL(const std::string& url) {
    lastURL_ = url;
    if (url.empty() || url.front() == '-' || url.find('\0') != std::string::npos) return false;
    if (hook_) return hook_(url);
    return opener_.open(url);
}

} // namespace zt
