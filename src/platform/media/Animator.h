#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/media/AnimatorController.h"

namespace zt {

template <class T>
class Fields;

enum class AnimatorUpdateMode {
    Normal,       // scaled game time: stands still while the game is paused
    UnscaledTime, // real time: a pause panel's slide plays while the time scale is 0
};

// Plays an animator controller (data/animators/NAME.json) on its object: the current
// state gives the pose the renderer draws and, with applyRootMotion, moves the object
// along its forward axis. The game drives it through named parameters; names that the
// controller does not declare are ignored, as are calls before a controller is bound.
// Each update advances the state's time, then takes the first transition (in file order)
// whose conditions hold; the triggers that transition tests are reset, the others stay set.
// A disabled animator does not advance, so the object keeps its pose.
class Animator : public ComponentOf<Animator> {
public:
    static void Describe(Fields<Animator>& f);

    std::string controller; // file name in data/animators, without ".json"
    bool applyRootMotion = false;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;

    // Jumps to that state at once and plays it from its start, even while the object is
    // inactive or the animator disabled (which then holds that state).
    void Play(const std::string& stateName);

    // Empty while no controller is bound.
    const std::string& currentState() const;
    const std::string& pose() const;
    // Seconds since the current state was entered.
    float stateTime() const;
    // State time in lengths of the state (2.5 = two and a half loops); seconds for a state
    // without a length.
    float normalizedTime() const;
    // Where the pose is within its length, 0..1: wraps for a looping state, holds at 1 for
    // a state that has ended; 0 for a state without a length.
    float posePhase() const;
    float rootMotionSpeed() const;

    bool hasController() const { return bind() != nullptr; }
    // The bound controller, or null.
    const AnimatorController* controllerData() const { return bind(); }

    // One animator update of `dt` seconds (what Update does with the frame's time).
    void Advance(float dt);

    void Awake() override;
    void Update() override;

private:
    struct Value {
        bool flag = false; // a trigger's or bool's value
        float number = 0.0f;
    };

    // Binds the controller named by `controller` when it changed; null when none.
    const AnimatorController* bind() const;
    // The parameter's slot if the controller declares it with that type.
    Value* slot(const std::string& name, AnimatorParameterType type);
    const Value* slot(const std::string& name, AnimatorParameterType type) const;
    const AnimatorState* state() const;
    void enter(int stateIndex);
    bool holds(const AnimatorTransition& t) const;
    void evaluateTransitions();

    // Bound lazily from the const getters too, so these are mutable.
    mutable std::shared_ptr<const AnimatorController> bound_;
    mutable std::string boundName_;
    mutable std::vector<Value> values_;
    mutable int state_ = -1;
    mutable double stateTime_ = 0.0;
};

} // namespace zt
