/*
 * Runs a state machine over a shared, read-only controller, keeping only the parameter values, the
 * current state and its time per object. The accessors and setters go through bind, which follows
 * changes of the controller name and resets that per-object data when it binds a new one. Update
 * picks a clock and calls Advance, which adds the time, applies root motion and then takes at most
 * one transition.
 */
#include "platform/media/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/data/Fields.h"
#include "platform/media/AnimatorControllers.h"

namespace zt {

namespace {

// currentState and pose return references, so the empty answer needs a string that outlives the
// call.
const std::string kNone;

// State times are sums of frame steps: 60 steps of 1/60 s must reach an exit time of 1.
constexpr double kTimeSlack = 1e-6;

} // namespace

void Animator::Describe(Fields<Animator>& f) {
    f.field("controller", &Animator::controller)
        .field("applyRootMotion", &Animator::applyRootMotion)
        .custom("updateMode", [](Animator& a, const Json& j, FieldContext& ctx) -> Status {
            if (j == "normal") a.updateMode = AnimatorUpdateMode::Normal;
            else if (j == "unscaledTime") a.updateMode = AnimatorUpdateMode::UnscaledTime;
            else return ctx.error("expected \"normal\" or \"unscaledTime\"");
            return Status::Ok();
        });
}

// Compares names on each call, so assigning a new controller name takes effect at the next getter,
// setter or update. A new binding fills values_ with one entry per parameter, in the controller's
// order, and starts in its default state.
const AnimatorController* Animator::bind() const {
    if (controller == boundName_) return bound_.get();
    if (controller.empty()) {
        bound_.reset();
        boundName_.clear();
        values_.clear();
        // With state_ at -1 the time getters return 0, whatever stateTime_ still holds.
        state_ = -1;
        return nullptr;
    }
    // Without the controllers service nothing binds, and the name is tried again later.
    auto* library = engine().module<AnimatorControllers>();
    if (!library) return bound_.get();
    // Remembered before the lookup, so a name that yields no controller is not looked up again on
    // each call; bound_ then stays null until the name changes.
    boundName_ = controller;
    bound_ = library->get(controller);
    values_.clear();
    state_ = -1;
    stateTime_ = 0.0;
    if (bound_) {
        for (const AnimatorParameter& p : bound_->parameters()) {
            Value v;
            // Only a bool takes its flag from the file; triggers start unset.
            v.flag = p.type == AnimatorParameterType::Bool && p.defaultBool;
            v.number = p.defaultFloat;
            values_.push_back(v);
        }
        state_ = bound_->defaultState();
    }
    return bound_.get();
}

// A parameter's index in the controller is also its index in values_. A name declared with another
// type gives null, so SetBool on a float parameter changes nothing.
const Animator::Value* Animator::slot(const std::string& name, AnimatorParameterType type) const {
    const AnimatorController* c = bind();
    if (!c) return nullptr;
    const int i = c->findParameter(name);
    if (i < 0 || c->parameters()[static_cast<std::size_t>(i)].type != type) return nullptr;
    return &values_[static_cast<std::size_t>(i)];
}

Animator::Value* Animator::slot(const std::string& name, AnimatorParameterType type) {
    return const_cast<Value*>(static_cast<const Animator&>(*this).slot(name, type));
}

void Animator::SetTrigger(const std::string& name) {
    if (Value* v = slot(name, AnimatorParameterType::Trigger)) v->flag = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (Value* v = slot(name, AnimatorParameterType::Trigger)) v->flag = false;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    const Value* v = slot(name, AnimatorParameterType::Trigger);
    return v && v->flag;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Value* v = slot(name, AnimatorParameterType::Bool)) v->flag = value;
}

bool Animator::GetBool(const std::string& name) const {
    const Value* v = slot(name, AnimatorParameterType::Bool);
    return v && v->flag;
}

void Animator::SetFloat(const std::string& name, float value) {
    // A NaN would make every comparison of the float's conditions false for good.
    if (!std::isfinite(value)) return;
    if (Value* v = slot(name, AnimatorParameterType::Float)) v->number = value;
}

float Animator::GetFloat(const std::string& name) const {
    const Value* v = slot(name, AnimatorParameterType::Float);
    return v ? v->number : 0.0f;
}

void Animator::Play(const std::string& stateName) {
    const AnimatorController* c = bind();
    if (!c) return;
    const int i = c->findState(stateName);
    // enter resets the time even when this state is already playing. Parameters are left alone, so
    // a trigger set earlier can still fire at the next Advance.
    if (i >= 0) enter(i);
}

const AnimatorState* Animator::state() const {
    const AnimatorController* c = bind();
    if (!c || state_ < 0) return nullptr;
    return &c->states()[static_cast<std::size_t>(state_)];
}

const std::string& Animator::currentState() const {
    const AnimatorState* s = state();
    return s ? s->name : kNone;
}

const std::string& Animator::pose() const {
    const AnimatorState* s = state();
    return s ? s->pose : kNone;
}

float Animator::stateTime() const { return state() ? static_cast<float>(stateTime_) : 0.0f; }

float Animator::normalizedTime() const {
    const AnimatorState* s = state();
    if (!s) return 0.0f;
    return static_cast<float>(s->length > 0.0f ? stateTime_ / s->length : stateTime_);
}

float Animator::posePhase() const {
    const AnimatorState* s = state();
    // Keeps a zero length out of the division below.
    if (!s || !(s->length > 0.0f)) return 0.0f;
    const double cycles = stateTime_ / s->length;
    if (!s->loop) return static_cast<float>(std::min(cycles, 1.0));
    // For a length of 2 s and a state time of 5 s, cycles is 2.5 and the phase 0.5; without loop
    // the line above gives 1.
    return static_cast<float>(cycles - std::floor(cycles));
}

float Animator::rootMotionSpeed() const {
    const AnimatorState* s = state();
    return s ? s->rootMotionSpeed : 0.0f;
}

void Animator::enter(int stateIndex) {
    state_ = stateIndex;
    stateTime_ = 0.0;
}

// Needs a bound controller and a valid state_, which Advance has checked through state(). It
// changes nothing: triggers are reset only once a transition is chosen.
bool Animator::holds(const AnimatorTransition& t) const {
    if (t.from == AnimatorTransition::kAnyState) {
        // Without this, a bool that stays true would re-enter the same state on each update and
        // keep its time at 0.
        if (t.to == state_ && !t.toSelf) return false;
    } else if (t.from != state_) {
        return false;
    }
    if (t.exitTime) {
        const AnimatorState& s = bound_->states()[static_cast<std::size_t>(state_)];
        // A state without a length counts its exit time in seconds. With a length of 0.5 s, an
        // exit time of 0.8 is reached after about 0.4 s.
        const double normalized = s.length > 0.0f ? stateTime_ / s.length : stateTime_;
        if (normalized + kTimeSlack < *t.exitTime) return false;
    }
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = values_[static_cast<std::size_t>(c.parameter)];
        switch (c.test) {
        case AnimatorCondition::Test::TriggerSet:
            if (!v.flag) return false;
            break;
        case AnimatorCondition::Test::BoolIs:
            if (v.flag != c.boolValue) return false;
            break;
        case AnimatorCondition::Test::FloatGreater:
            if (!(v.number > c.threshold)) return false;
            break;
        case AnimatorCondition::Test::FloatLess:
            if (!(v.number < c.threshold)) return false;
            break;
        }
    }
    return true;
}

// File order is priority: the first transition that holds wins and the rest wait for the next
// Advance. Only the winner's triggers are cleared, so one tested by a transition that failed on
// another condition stays set.
void Animator::evaluateTransitions() {
    for (const AnimatorTransition& t : bound_->transitions()) {
        if (!holds(t)) continue;
        for (const AnimatorCondition& c : t.conditions) {
            if (c.test == AnimatorCondition::Test::TriggerSet) values_[static_cast<std::size_t>(c.parameter)].flag = false;
        }
        // Time past the exit point is not carried over; the new state starts at 0.
        enter(t.to);
        return;
    }
}

void Animator::Advance(float dt) {
    // Written as a negated comparison so that a NaN step is refused along with zero and negative
    // ones.
    if (!enabled || !(dt > 0.0f) || !std::isfinite(dt)) return;
    const AnimatorState* s = state();
    if (!s) return;
    stateTime_ += dt;
    // The state that played during the step moves the object, before any transition.
    if (applyRootMotion && s->rootMotionSpeed != 0.0f) transform().Translate(Vec3{0.0f, 0.0f, s->rootMotionSpeed * dt});
    evaluateTransitions();
}

// Starts the default state before the first Update. If Play has already bound this controller,
// bind returns early and the state it chose is kept.
void Animator::Awake() { bind(); }

void Animator::Update() {
    const Time& t = engine().time();
    Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime() : t.deltaTime());
}

} // namespace zt
