#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Result.h"

namespace zt {

struct AnimatorState {
    std::string name;
    std::string pose;             // what the renderer draws while the state plays
    float rootMotionSpeed = 0.0f; // world units per second along the object's forward
    float length = 0.0f;          // seconds; 0 = no fixed length
    bool loop = false;
};

enum class AnimatorParameterType { Trigger, Bool, Float };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    bool defaultBool = false;
    float defaultFloat = 0.0f;
};

struct AnimatorCondition {
    enum class Test { TriggerSet, BoolIs, FloatGreater, FloatLess };
    int parameter = 0; // index into the controller's parameters
    Test test = Test::TriggerSet;
    bool boolValue = true;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState; // a state index, or kAnyState
    int to = 0;
    std::vector<AnimatorCondition> conditions; // all must hold
    // Normalized time of the source state (1 = one full length) the transition waits for.
    std::optional<float> exitTime;
    // Whether an any-state transition may re-enter the state that is already playing.
    bool toSelf = false;
};

// One parsed animator controller file (data/animators/NAME.json): immutable once parsed
// and shared by every animator that names it. docs/animators.md describes the format.
class AnimatorController {
public:
    // `file` is only used in messages: "data/animators/zombie.json: transition 3: ...".
    static Result<std::shared_ptr<const AnimatorController>> Parse(const std::string& name, const std::string& text,
                                                                   const std::string& file);

    const std::string& name() const { return name_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }

    // -1 when there is no such state or parameter.
    int findState(const std::string& stateName) const;
    int findParameter(const std::string& parameterName) const;

private:
    std::string name_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_ = 0;
    std::unordered_map<std::string, int> stateIndex_;
    std::unordered_map<std::string, int> parameterIndex_;
};

} // namespace zt
