/*
 * Forwards a component's requests to its owning object and engine, so most of these calls need the
 * component to be attached first.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"

namespace zt {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

Component::Switch& Component::Switch::operator=(bool on) {
    if (on == on_) return *this;
    on_ = on;
    // A component not yet attached has no owner, so the switch changes silently.
    if (owner_->owner_) owner_->owner_->transform().touched();
    return *this;
}

bool Component::isActiveAndEnabled() const { return enabled && owner_ && owner_->activeInHierarchy(); }

RoutineId Component::StartRoutine(Routine routine) {
    // Passes both the object and this component to the routine runner.
    return engine().routines().start(*owner_, std::move(routine), this);
}

void Component::StopRoutine(RoutineId id) { engine().routines().stop(id); }

RoutineId Component::invokeLater(float seconds, std::function<void()> fn) {
    return engine().routines().callLater(*this, seconds, std::move(fn));
}

void Component::CancelInvoke() { engine().routines().cancelCalls(*this); }

} // namespace zt
