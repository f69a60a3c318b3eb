/*
 * Runs coroutines and delayed callbacks against a frame clock. start adopts a coroutine handle and
 * runs it to its first wait; the wait calls arm, which records a deadline, and runDue later
 * resumes the entries for which due holds. Stopping and cancelling only mark an entry, because a
 * coroutine may be on the stack or a loop may be walking the lists. sweep frees what was marked,
 * once depth_ is back to zero or at the end of runDue.
 */
#include "platform/core/Routine.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace zt {

void Routine::promise_type::arm(WaitKind k, double seconds) {
    kind = k;
    suspendedFrame = clock ? clock->frameCount() : 0;
    if (!clock) {
        until = 0.0;
        return;
    }
    // With time() at 2.0, a 0.5 second scaled wait gives 2.5; due compares against the same clock
    // that was read here.
    if (k == WaitKind::Scaled) until = clock->time() + seconds;
    else if (k == WaitKind::Real) until = clock->unscaledTime() + seconds;
    else until = 0.0;
}

bool Routine::promise_type::due() const {
    if (!clock) return true;
    // Even a zero or negative wait holds until the frame count has moved on, so a coroutine
    // looping on waits resumes at most once per frame.
    if (clock->frameCount() <= suspendedFrame) return false;
    switch (kind) {
    case WaitKind::Scaled: return clock->time() >= until;
    case WaitKind::Real: return clock->unscaledTime() >= until;
    default: return true;
    }
}

RoutineScheduler::~RoutineScheduler() { clear(); }

RoutineId RoutineScheduler::start(GameObject& owner, Routine routine, const Object* startedBy) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    // Must be set before the first resume: arm reads the clock at the first wait, and due treats a
    // missing clock as a wait already over.
    h.promise().clock = &clock_;
    const RoutineId id = ++nextId_;
    entries_.push_back(Entry{id, Ref<GameObject>(owner), h, false, RefBase(startedBy), startedBy != nullptr});
    if (!owner.activeInHierarchy() || owner.isDestroyed() || (startedBy && startedBy->isDestroyed())) {
        entries_.back().cancelled = true; // a routine cannot start on an inactive object
    } else {
        resume(entries_.size() - 1);
    }
    if (depth_ == 0) sweep();
    return id;
}

// Works by index and a copied handle, since a nested start can reallocate entries_. running_ is
// saved and restored because such a start resumes another routine inside this one.
void RoutineScheduler::resume(std::size_t index) {
    Routine::Handle h = entries_[index].handle;
    const RoutineId previous = running_;
    running_ = entries_[index].id;
    ++depth_;
    h.resume(); // may start or stop other routines: entries_ can grow, never shrink here
    --depth_;
    running_ = previous;
    if (h.done()) entries_[index].cancelled = true;
}

// A routine that stops itself keeps executing until its next wait; its frame is freed only after
// resume returns.
void RoutineScheduler::stop(RoutineId id) {
    for (Entry& e : entries_) {
        if (e.id == id) e.cancelled = true;
    }
    if (depth_ == 0) sweep();
}

void RoutineScheduler::stopUnder(const GameObject& root) {
    for (Entry& e : entries_) {
        GameObject* o = e.owner.get();
        if (!o || o->transform().IsChildOf(root.transform())) e.cancelled = true;
    }
    if (depth_ == 0) sweep();
}

RoutineId RoutineScheduler::callLater(const Object& owner, double seconds, std::function<void()> fn, bool realtime) {
    const RoutineId id = ++nextId_;
    const double now = realtime ? clock_.unscaledTime() : clock_.time();
    calls_.push_back(Call{id, RefBase(&owner), now + seconds, realtime, std::move(fn)});
    return id;
}

void RoutineScheduler::cancelCalls(const Object& owner) {
    const RefBase target(&owner);
    for (Call& c : calls_) {
        if (c.owner.sameTarget(target)) c.fn = nullptr;
    }
}

void RoutineScheduler::cancelCall(RoutineId id) {
    for (Call& c : calls_) {
        if (c.id == id) c.fn = nullptr;
    }
}

void RoutineScheduler::runDue() {
    ++depth_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.cancelled) continue;
        GameObject* owner = e.owner.get();
        if (!owner || !owner->activeInHierarchy() || (e.bound && !e.startedBy.resolve())) {
            e.cancelled = true;
            continue;
        }
        if (e.handle.promise().due()) resume(i);
    }
    // Delayed calls: those due now, in the order they were made. Calls made by a call
    // that runs now wait for a later frame.
    const std::size_t callCount = calls_.size();
    for (std::size_t i = 0; i < callCount; ++i) {
        Call& c = calls_[i];
        if (!c.fn) continue;
        const double now = c.realtime ? clock_.unscaledTime() : clock_.time();
        if (now < c.at) continue;
        // Moved out first, as fn may call callLater and reallocate calls_, leaving c dangling.
        // Clearing c.fn marks the entry for sweep, since a moved-from std::function has an
        // unspecified value.
        std::function<void()> fn = std::move(c.fn);
        c.fn = nullptr;
        if (c.owner.resolve()) fn();
    }
    --depth_;
    sweep();
}

void RoutineScheduler::sweep() {
    for (Entry& e : entries_) {
        if (e.cancelled && e.handle && e.id != running_) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
                   entries_.end());
    // Calls whose owner is gone are dropped here even before they are due.
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [](const Call& c) { return !c.fn || !c.owner.resolve(); }),
                 calls_.end());
}

void RoutineScheduler::clear() {
    for (Entry& e : entries_) {
        if (e.handle) e.handle.destroy();
    }
    entries_.clear();
    calls_.clear();
}

std::size_t RoutineScheduler::runningRoutines() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled; }));
}

} // namespace zt
