#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace zt {

void Button::Describe(Fields<Button>& f) {
    f.field("interactable", &Button::interactable).field("onClick", &Button::sceneCalls);
}

Button::Button(const Button& other)
    : ComponentOf<Button>(other), interactable(other.interactable), sceneCalls(other.sceneCalls) {}

bool Button::pressable() const {
    if (isDestroyed() || !enabled || !interactable) return false;
    const GameObject& o = gameObject();
    if (o.isDestroyed() || o.isTemplate() || !o.activeInHierarchy()) return false;
    return Canvas::chainEnabled(o);
}

bool Button::Click() {
    if (!pressable()) return false;
    // A handler may rebind the scene's calls; the press runs those bound when it began.
    const std::vector<SceneCall> calls = sceneCalls;
    invokeAll(calls);
    onClick.Invoke();
    return true;
}

} // namespace zt
