#include "client/ui/PanelSlide.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/media/Animator.h"
#include "platform/ui/RectLayout.h"

namespace zt {
namespace {

constexpr const char* kIn = "panel_slide_in";
constexpr const char* kOut = "panel_slide_out";
constexpr const char* kHidden = "panel_hidden";

float held(float phase) { return std::isfinite(phase) ? std::clamp(phase, 0.0f, 1.0f) : 0.0f; }

// Fast start, soft landing: the panel drops in and settles.
float easeOut(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}
float easeIn(float t) { return t * t * t; }

// Far enough up that the panel's bottom edge (and a shadow) is off the screen.
float awayDistance(const Rect& r) { return r.y + r.height * 1.1f + 8.0f; }

} // namespace

bool PanelSlide::isSlidePose(const std::string& pose) { return pose == kIn || pose == kOut || pose == kHidden; }

Vec2 PanelSlide::offset(const std::string& pose, float phase, const Rect& rect) {
    const float away = -awayDistance(rect);
    const float t = held(phase);
    if (pose == kIn) return {0.0f, away * (1.0f - easeOut(t))};
    if (pose == kOut) return {0.0f, away * easeIn(t)};
    if (pose == kHidden) return {0.0f, away};
    return {0.0f, 0.0f};
}

float PanelSlide::presence(const std::string& pose, float phase) {
    const float t = held(phase);
    if (pose == kIn) return easeOut(t);
    if (pose == kOut) return 1.0f - easeIn(t);
    if (pose == kHidden) return 0.0f;
    return 1.0f;
}

const Animator* PanelSlide::sliderOf(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const Animator* a = t->gameObject().GetComponent<Animator>();
        if (a && isSlidePose(a->pose())) return a;
    }
    return nullptr;
}

Vec2 PanelSlide::offsetOf(const GameObject& object, Vec2 screenSize) {
    const Animator* a = sliderOf(object);
    if (!a) return {0.0f, 0.0f};
    return offset(a->pose(), a->posePhase(), RectLayout::rectOf(a->gameObject(), screenSize));
}

} // namespace zt
