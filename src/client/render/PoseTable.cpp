/*
 * Computes model poses from formulas: a name is looked up in a fixed table, and the function found
 * there fills a fresh pose. Gaits are sines of the phase, one-shot moves follow keyframes or
 * curves over it, and idles run on seconds alone. The gaits, the flinch and the swing also lower
 * the root to suit the legs' spread. Nothing is kept between calls, so equal inputs give equal
 * poses.
 */
#include "client/render/PoseTable.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "platform/core/MathUtil.h"

namespace zt {
namespace {

constexpr float kTau = 6.28318530718f;
constexpr float kPi = 3.14159265359f;

glm::quat turn(float pitch, float yaw = 0.0f, float roll = 0.0f) { return eulerDegrees({pitch, yaw, roll}); }

// Smoothstep, with no slope at either end: 0.25 gives about 0.156, 0.5 gives 0.5.
float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A value through keyframes (time, value) at t, eased between neighbours; held past the ends.
float keys(std::initializer_list<std::pair<float, float>> k, float t) {
    // The list needs at least one key, and its times must rise.
    const std::pair<float, float>* prev = k.begin();
    if (t <= prev->first) return prev->second;
    for (const auto* it = k.begin() + 1; it != k.end(); ++it) {
        if (t <= it->first) {
            const float span = it->first - prev->first;
            const float u = span > 0.0f ? (t - prev->first) / span : 1.0f;
            return prev->second + (it->second - prev->second) * smooth(u);
        }
        prev = it;
    }
    return prev->second;
}

// How far the hips sink while the legs are `degrees` apart from straight down: half of what
// would keep a stiff leg's foot on the ground (the trailing foot lifts its heel).
float stanceDrop(float degrees) {
    // At 20 degrees this is -0.5 * 0.88 * 0.0603, about -0.027; the sign of the angle makes no
    // difference.
    return -0.5f * PoseTable::kLegLength * (1.0f - std::cos(glm::radians(std::abs(degrees))));
}

// The whole model tipped backwards by `degrees` about a line on the ground under its back.
PartPose fallBackwards(float degrees) {
    PartPose root;
    root.rotation = turn(-degrees);
    const glm::vec3 pivot(0.0f, 0.0f, -PoseTable::kFallPivotBack);
    // Root turns about the origin, so this shift moves the turn to the pivot: the pivot point
    // itself ends where it began.
    root.translation = pivot - root.rotation * pivot;
    return root;
}

// Runs on seconds, not phase. The breath takes 3 seconds and the head's sway 4.1, so they drift
// against each other, and the right arm is one radian ahead of the left so the two do not move in
// step.
ModelPose zombieIdle(float, float t) {
    ModelPose m;
    const float breath = std::sin(kTau * t / 3.0f);
    m[ModelPart::Body].rotation = turn(-2.5f + 1.5f * breath);
    m[ModelPart::Head].rotation = turn(-8.0f, 0.0f, 7.0f * std::sin(kTau * t / 4.1f));
    m[ModelPart::LeftArm].rotation = turn(-38.0f + 5.0f * breath, 0.0f, -6.0f);
    m[ModelPart::RightArm].rotation = turn(-28.0f + 5.0f * std::sin(kTau * t / 3.0f + 1.0f), 0.0f, 6.0f);
    return m;
}

// One sine drives every part, so a unit of phase is a full cycle of two steps; stride and reach
// are in degrees. For the walk at phase 0.25 the legs are at -20 and 20 and the arms at -75 and
// -85. At 0 and 0.5 the legs are together and the root does not sink.
ModelPose zombieShamble(float p, float stride, float reach) {
    ModelPose m;
    const float s = std::sin(kTau * p);
    m[ModelPart::LeftLeg].rotation = turn(-stride * s);
    m[ModelPart::RightLeg].rotation = turn(stride * s);
    m[ModelPart::LeftArm].rotation = turn(-reach + 7.0f * s, 0.0f, -4.0f);
    m[ModelPart::RightArm].rotation = turn(-reach + 4.0f - 7.0f * s, 0.0f, 4.0f);
    m[ModelPart::Body].rotation = turn(-4.0f, 4.0f * s, 3.0f * s);
    m[ModelPart::Head].rotation = turn(-6.0f, 0.0f, -6.0f * s);
    m[ModelPart::Root].translation.y = stanceDrop(stride * s);
    return m;
}

ModelPose zombieWalk(float p, float) { return zombieShamble(p, 20.0f, 82.0f); }
ModelPose zombieRun(float p, float) { return zombieShamble(p, 30.0f, 90.0f); }

ModelPose zombieHit(float p, float) {
    ModelPose m;
    // Half a sine: zero at both ends and 1 at the middle, so the flinch returns to where it
    // started, with both arms at -70 rather than at rest.
    const float w = std::sin(kPi * std::clamp(p, 0.0f, 1.0f));
    m[ModelPart::Body].rotation = turn(9.0f * w);
    m[ModelPart::Head].rotation = turn(12.0f * w, 0.0f, 6.0f * w);
    m[ModelPart::LeftArm].rotation = turn(-70.0f - 35.0f * w, 0.0f, -18.0f * w);
    m[ModelPart::RightArm].rotation = turn(-70.0f - 25.0f * w, 0.0f, 18.0f * w);
    m[ModelPart::LeftLeg].rotation = turn(-10.0f * w);
    m[ModelPart::Root].translation = glm::vec3(0.0f, stanceDrop(10.0f * w), -0.03f * w);
    return m;
}

ModelPose zombieAttack(float p, float) {
    ModelPose m;
    // Wind up until 0.35, strike by 0.55, then recover. Each track ends on its starting value, so
    // the swing can repeat without a jump. At 0.45 the arms are halfway from -145 to -45, at -95.
    const float arms = keys({{0.0f, -80.0f}, {0.35f, -145.0f}, {0.55f, -45.0f}, {1.0f, -80.0f}}, p);
    const float body = keys({{0.0f, -4.0f}, {0.35f, 5.0f}, {0.55f, -10.0f}, {1.0f, -4.0f}}, p);
    const float lunge = keys({{0.0f, 0.0f}, {0.35f, -0.03f}, {0.55f, 0.04f}, {1.0f, 0.0f}}, p);
    // The step is at its widest between the wind-up and the strike.
    const float step = keys({{0.0f, 0.0f}, {0.45f, -22.0f}, {1.0f, 0.0f}}, p);
    m[ModelPart::LeftArm].rotation = turn(arms, 0.0f, -8.0f);
    m[ModelPart::RightArm].rotation = turn(arms + 6.0f, 0.0f, 8.0f);
    m[ModelPart::Body].rotation = turn(body);
    m[ModelPart::Head].rotation = turn(body * 0.5f - 4.0f);
    m[ModelPart::RightLeg].rotation = turn(step);
    m[ModelPart::LeftLeg].rotation = turn(-step * 0.4f);
    m[ModelPart::Root].translation = glm::vec3(0.0f, stanceDrop(step), lunge);
    return m;
}

// The fall: knees give, then the whole body tips back faster and faster, lands at 80% of
// the state with a small bounce, and lies flat from the state's end on.
ModelPose fall(float p, float armsFrom, float armsTo) {
    ModelPose m;
    p = std::clamp(p, 0.0f, 1.0f);
    // Progress of the fall itself, complete at 0.8. The angle grows with its square: at p 0.4, f
    // is 0.5 and the tilt 22.5 degrees.
    const float f = std::min(1.0f, p / 0.8f);
    float angle = 90.0f * f * f;
    // The bounce lifts the body to 85 degrees at p 0.9 and is back to 90 at 1, so the held end
    // pose lies flat.
    if (p > 0.8f) angle -= 5.0f * std::sin(kPi * (p - 0.8f) / 0.2f);
    m[ModelPart::Root] = fallBackwards(angle);
    // The knees bend most halfway through the fall and are straight again on landing.
    const float buckle = std::sin(kPi * f) * 22.0f;
    m[ModelPart::LeftLeg].rotation = turn(-buckle);
    m[ModelPart::RightLeg].rotation = turn(-buckle * 0.7f, 0.0f, 4.0f * f);
    const float arms = armsFrom + (armsTo - armsFrom) * smooth(f);
    m[ModelPart::LeftArm].rotation = turn(arms, 0.0f, -28.0f * f);
    m[ModelPart::RightArm].rotation = turn(arms + 10.0f * f, 0.0f, 24.0f * f);
    m[ModelPart::Body].rotation = turn(-buckle * 0.4f);
    m[ModelPart::Head].rotation = turn(22.0f * f, 0.0f, 12.0f * f);
    return m;
}

// The two falls differ only in the arm pitch they start from and end at.
ModelPose zombieDead(float p, float) { return fall(p, -80.0f, -165.0f); }
ModelPose humanDead(float p, float) { return fall(p, -10.0f, -150.0f); }

// The head's turn takes two breaths of 3.5 seconds, so the whole pose repeats every 7 seconds.
ModelPose humanIdle(float, float t) {
    ModelPose m;
    const float breath = std::sin(kTau * t / 3.5f);
    m[ModelPart::Body].rotation = turn(1.2f * breath);
    m[ModelPart::Head].rotation = turn(-2.0f, 12.0f * std::sin(kTau * t / 7.0f), 0.0f);
    m[ModelPart::LeftArm].rotation = turn(2.0f * breath, 0.0f, -5.0f - 1.5f * breath);
    m[ModelPart::RightArm].rotation = turn(-2.0f * breath, 0.0f, 5.0f + 1.5f * breath);
    return m;
}

// Running: long strides, arms pumping against the legs, leaning into it, and a bounce
// at each push off.
ModelPose humanRun(float p, float) {
    ModelPose m;
    const float s = std::sin(kTau * p);
    const float stride = 40.0f;
    m[ModelPart::LeftLeg].rotation = turn(-stride * s);
    m[ModelPart::RightLeg].rotation = turn(stride * s);
    m[ModelPart::LeftArm].rotation = turn(45.0f * s - 10.0f, 0.0f, -8.0f);
    m[ModelPart::RightArm].rotation = turn(-45.0f * s - 10.0f, 0.0f, 8.0f);
    m[ModelPart::Body].rotation = turn(-10.0f, -6.0f * s, 0.0f);
    m[ModelPart::Head].rotation = turn(6.0f, 6.0f * s, 0.0f);
    // The bounce is highest as the legs pass each other and gone at full stride, so the root moves
    // between 0.05 and about -0.10.
    m[ModelPart::Root].translation.y = stanceDrop(stride * s) + 0.05f * std::abs(std::cos(kTau * p));
    return m;
}

// Every pose function has this signature so that the table can hold plain pointers; a function
// ignores the input it does not need.
struct Entry {
    const char* name;
    ModelPose (*pose)(float phase, float seconds);
};

// human_walk and human_run share one function, so a change to humanRun alters both.
constexpr Entry kTable[] = {
    {"zombie_idle", zombieIdle},   {"zombie_walk", zombieWalk},   {"zombie_run", zombieRun},
    {"zombie_hit", zombieHit},     {"zombie_attack", zombieAttack}, {"zombie_dead", zombieDead},
    {"human_idle", humanIdle},     {"human_walk", humanRun},      {"human_run", humanRun},
    {"human_dead", humanDead},
};

// Exact match by linear search. The pointer is into the constant table and stays valid; null means
// an unknown name.
const Entry* find(const std::string& name) {
    for (const Entry& e : kTable) {
        if (name == e.name) return &e;
    }
    return nullptr;
}

} // namespace

ModelPose PoseTable::evaluate(const std::string& name, float phase, float seconds) {
    const Entry* e = find(name);
    if (!e) return ModelPose{};
    // Finite phases outside 0..1 are passed on: gaits repeat, while one-shot poses clamp or hold
    // their end values.
    return e->pose(std::isfinite(phase) ? phase : 0.0f, std::isfinite(seconds) ? seconds : 0.0f);
}

bool PoseTable::knows(const std::string& name) { return find(name) != nullptr; }

std::vector<std::string> PoseTable::names() {
    std::vector<std::string> out;
    for (const Entry& e : kTable) out.emplace_back(e.name);
    return out;
}

} // namespace zt
