#pragma once
#include <cstdint>

namespace zt {

// The game's clocks. Scaled time drives movement, waits and delayed calls; pausing is a
// time scale of 0, which also stops the fixed steps.
class Time {
public:
    static constexpr float kFixedStep = 0.02f; // 50 Hz

    // Scaled seconds of the current frame; the fixed step length inside a fixed step.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime() : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return kFixedStep; }
    // Scaled seconds since start (advances by deltaTime each frame).
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    std::uint64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    float timeScale() const { return timeScale_; }
    // Negative or non-finite scales are taken as 0.
    void setTimeScale(float scale);

private:
    friend class Engine;
    void beginFrame(float realDt);

    float timeScale_ = 1.0f;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    std::uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

} // namespace zt
