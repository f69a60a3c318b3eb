/*
 * Emits particles in a cone from the object's transform and moves them in world space until their
 * lifetime ends. Play() opens a cycle with a burst, and Update() drives Simulate(), which ages,
 * removes and moves the live particles before it emits new ones. Every emission goes through
 * emit(), which holds the cap on live particles. Emission and playing are separate states: a
 * system whose cycle has ended still plays until its last particle dies.
 */
#include "platform/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/data/Fields.h"

namespace zt {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kPi = 3.14159265358979323846f;

std::uint32_t mixSeed(std::uint64_t x) {
    // splitmix64: neighbouring creation orders give unrelated sequences.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    const auto s = static_cast<std::uint32_t>(x);
    // The generator needs a non-zero state, and 0 also marks it as not yet seeded in random01().
    return s ? s : 0x6D2B79F5u;
}

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

Status readColor(ParticleSystem& p, const Json& j, FieldContext& ctx) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return ctx.error("expected [r, g, b, a] (each 0 to 1)");
    // Alpha starts at 1, so a colour of three parts is opaque.
    glm::vec4 c{1.0f};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return ctx.error("expected [r, g, b, a] of numbers");
        const double v = j[i].get<double>();
        // Written as a negated range so that a NaN is refused too.
        if (!(v >= 0.0 && v <= 1.0)) return ctx.error("colour parts go from 0 to 1");
        c[static_cast<int>(i)] = static_cast<float>(v);
    }
    // Set only once every part has passed, so a bad colour leaves the old one untouched.
    p.color = c;
    return Status::Ok();
}

} // namespace

void ParticleSystem::Describe(Fields<ParticleSystem>& f) {
    f.field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .custom("color", readColor)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("duration", &ParticleSystem::duration)
        .field("loop", &ParticleSystem::loop)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("burstCount", &ParticleSystem::burstCount)
        .field("gravity", &ParticleSystem::gravity)
        .field("coneAngle", &ParticleSystem::coneAngle)
        .field("seed", &ParticleSystem::seed)
        .method("Play", &ParticleSystem::Play)
        .method("Stop", &ParticleSystem::Stop)
        .method("Emit", &ParticleSystem::Emit);
}

// Copies the settings only. Live particles, cycle state and the generator are left out, so a copy
// does not carry on the original's run.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : ComponentOf<ParticleSystem>(other),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      color(other.color),
      maxParticles(other.maxParticles),
      playOnAwake(other.playOnAwake),
      duration(other.duration),
      loop(other.loop),
      rateOverTime(other.rateOverTime),
      burstCount(other.burstCount),
      gravity(other.gravity),
      coneAngle(other.coneAngle),
      seed(other.seed) {}

float ParticleSystem::random01() {
    // Seeded at the first draw. A seed of 0 takes one from the object's creation order, so the
    // sequence depends on that order.
    if (rng_ == 0) rng_ = seed ? seed : mixSeed(gameObject().creationOrder());
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result reaches 0 but stays below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::emit(std::int64_t count) {
    const std::int64_t room = static_cast<std::int64_t>(std::max(maxParticles, 0)) -
                              static_cast<std::int64_t>(particles_.size());
    // With a cap of 100 and 90 alive, a request for 25 adds 10. If the cap was lowered below the
    // live count, room is negative and nothing is added or removed.
    count = std::min(count, room);
    if (count <= 0) return;
    const Transform& t = transform();
    const Vec3 origin = t.position();
    const Quat rotation = t.rotation();
    const float angle = std::clamp(finiteOr(coneAngle, 0.0f), 0.0f, 180.0f) * kPi / 180.0f;
    // The cone opens around the object's local z axis. At 60 degrees cosMax is 0.5, so cosTheta is
    // drawn between 0.5 and 1; at 0 every particle goes straight along the axis.
    const float cosMax = std::cos(angle);
    const float lifetime = std::max(finiteOr(startLifetime, 0.0f), 0.0f);
    const float speed = finiteOr(startSpeed, 0.0f);
    const float size = std::max(finiteOr(startSize, 0.0f), 0.0f);
    for (std::int64_t i = 0; i < count; ++i) {
        // Uniform over the cone's cap of directions.
        const float cosTheta = 1.0f - random01() * (1.0f - cosMax);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = 2.0f * kPi * random01();
        const Vec3 local{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
        Particle p;
        p.position = origin;
        p.velocity = rotation * local * speed;
        p.color = color;
        p.size = size;
        p.lifetime = lifetime;
        particles_.push_back(p);
    }
    emitted_ += static_cast<std::uint64_t>(count);
}

void ParticleSystem::Play() {
    // A second call while emitting neither restarts the cycle nor repeats the burst.
    if (emitting_) return;
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0.0;
    rateCarry_ = 0.0;
    emit(burstCount);
}

// Live particles stay and age out in Simulate(); Clear() is what removes them at once.
void ParticleSystem::Stop() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) { emit(count); }

void ParticleSystem::Simulate(float dt) {
    // The negated test also refuses NaN; a zero step changes nothing.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    // Ageing comes before emission, so particles born in this step start at age 0 and first move
    // in the next. One with a lifetime of 0 therefore exists until the next step.
    for (Particle& p : particles_) p.age += dt;
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    const Vec3 pull{0.0f, -kGravity * finiteOr(gravity, 0.0f) * dt, 0.0f};
    for (Particle& p : particles_) {
        p.velocity += pull;
        p.position += p.velocity * dt;
    }

    if (emitting_) {
        const double rate = std::max(0.0, static_cast<double>(finiteOr(rateOverTime, 0.0f)));
        // Rate emission covers only the part of the step inside the cycle.
        const double cycle = static_cast<double>(finiteOr(duration, 0.0f));
        double inCycle = dt;
        // With duration 1, cycleTime_ 0.9 and a step of 0.25, only 0.1 s counts: at a rate of 20
        // that is 2 particles, not 5.
        if (!loop && cycle - cycleTime_ < inCycle) inCycle = std::max(0.0, cycle - cycleTime_);
        // The fraction carries over, so low rates still emit: 10 per second at steps of 0.05 s
        // adds 0.5 each time, one particle every second step.
        rateCarry_ += rate * inCycle;
        const double whole = std::floor(rateCarry_);
        rateCarry_ -= whole;
        // Capped while still a double, so a huge rate cannot overflow the cast to an integer.
        emit(static_cast<std::int64_t>(std::min(whole, static_cast<double>(std::max(maxParticles, 0)))));
        cycleTime_ += dt;
        if (cycleTime_ >= cycle) {
            if (loop) {
                // Keeps the time past the cycle's end. A step that spans several cycles gives one
                // burst: at duration 1, a time of 3.5 becomes 0.5. A looping duration of 0 or less
                // bursts at every step.
                cycleTime_ = cycle > 0.0 ? std::fmod(cycleTime_, cycle) : 0.0;
                emit(burstCount);
            } else {
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Start() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(engine().time().deltaTime()); }

} // namespace zt
