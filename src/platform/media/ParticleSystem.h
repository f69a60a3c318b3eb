#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/media/Particle.h"

namespace zt {

template <class T>
class Fields;

// A small particle effect (muzzle flash, blood burst, explosion): particles leave the
// object's position inside a cone around its forward axis and fly on in world space,
// pulled down by `gravity`, until their lifetime ends. Play() starts an emission cycle of
// `duration` seconds (a burst of `burstCount` at once, then `rateOverTime` a second),
// repeated while `loop` is set; Emit(n) adds n particles at once, playing or not. The
// simulation runs on scaled time in Update and is the same run after run: each system
// draws from its own random sequence (from `seed`, or from its object's creation order).
class ParticleSystem : public ComponentOf<ParticleSystem> {
public:
    static void Describe(Fields<ParticleSystem>& f);

    ParticleSystem() = default;
    // A copy has the settings and no particles.
    ParticleSystem(const ParticleSystem& other);

    float startLifetime = 1.0f; // seconds
    float startSpeed = 5.0f;    // world units per second
    float startSize = 0.1f;
    glm::vec4 color{1.0f};
    int maxParticles = 1000; // live at once; emission past it is dropped
    bool playOnAwake = false;
    float duration = 1.0f;  // seconds of one emission cycle
    bool loop = false;
    float rateOverTime = 0.0f; // particles per second while emitting
    int burstCount = 0;        // particles at the start of each cycle
    float gravity = 0.0f;      // multiples of 9.81 units/s² downward
    float coneAngle = 25.0f;   // degrees between the forward axis and the cone's side
    std::uint32_t seed = 0;    // 0: taken from the object's creation order

    // Starts a cycle unless one is emitting already (so ten rays of one press give one
    // flash, and a shot after the flash ended gives a new one).
    void Play();
    // Ends emission; live particles live out their lifetime.
    void Stop();
    // Removes every live particle.
    void Clear();
    void Emit(int count);

    // From Play() until Stop(), or for a non-looping system until its cycle has ended and
    // its last particle died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    std::size_t particleCount() const { return particles_.size(); }
    std::uint64_t totalEmitted() const { return emitted_; }
    // World space; valid until the next Simulate, Emit, Play or Clear.
    std::span<const Particle> particles() const { return particles_; }

    // One step of the simulation (what Update does with the frame's scaled time).
    void Simulate(float dt);

    void Start() override;
    void Update() override;

private:
    void emit(std::int64_t count);
    float random01();

    std::vector<Particle> particles_;
    std::uint64_t emitted_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    double cycleTime_ = 0.0;
    double rateCarry_ = 0.0;
    std::uint32_t rng_ = 0; // 0 until the first particle is made
};

} // namespace zt
