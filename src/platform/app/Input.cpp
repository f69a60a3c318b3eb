/*
 * Finds axes without inserting, so reading an unknown name leaves axes_ unchanged.
 */
#include "platform/app/Input.h"

#include <algorithm>
#include <cmath>

namespace zt {

float Input::GetAxis(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::setAxis(const std::string& name, float value) { axes_[name] = std::isfinite(value) ? value : 0.0f; }

// Counts over the frame's whole queue, so the same action pressed twice in a frame gives 2.
int Input::pressCount(Action action) const {
    return static_cast<int>(std::count(presses_.begin(), presses_.end(), action));
}

float Input::GetAxis(const Engine& engine, const std::string& name) {
    const Input* input = engine.module<Input>();
    return input ? input->GetAxis(name) : 0.0f;
}

} // namespace zt
