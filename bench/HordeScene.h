#pragma once
// The horde workload's town, shared by horde_bench and the test that holds the zombies'
// probes to their recorded results: ground, 100 buildings tagged "Fixo", 8 humans, N
// zombies on a 2 m grid 300 m south of the town, each running the game's own
// LookAtFollowTagHuman on the real physics world.
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "actors/LookAtFollowTagHuman.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace zt::horde {

struct Horde {
    Engine engine;
    PhysicsWorld& world;
    std::vector<LookAtFollowTagHuman*> zombies;

    Horde(int n, bool syncBeforeQueries)
        : world(engine.addModule(std::make_unique<PhysicsWorld>([syncBeforeQueries] {
              PhysicsSettings s;
              s.syncBeforeQueries = syncBeforeQueries;
              return s;
          }()))) {
        GameObject& ground = engine.CreateObject("Ground");
        ground.transform().localPosition = {0.0f, -0.5f, 0.0f};
        ground.AddComponent<BoxCollider>().size = {1000.0f, 1.0f, 1000.0f};

        for (int i = 0; i < 10; ++i) {
            for (int j = 0; j < 10; ++j) {
                GameObject& b = engine.CreateObject("Building");
                b.setTag("Fixo");
                b.transform().localPosition = {-135.0f + 30.0f * static_cast<float>(i), 5.0f,
                                               -135.0f + 30.0f * static_cast<float>(j)};
                b.AddComponent<BoxCollider>().size = {10.0f, 10.0f, 10.0f};
            }
        }

        for (int k = 0; k < 8; ++k) {
            GameObject& h = engine.CreateObject("Human");
            h.setTag("Human");
            h.transform().localPosition = {20.0f * static_cast<float>(k) - 70.0f, 0.9f, 150.0f};
            auto& c = h.AddComponent<CapsuleCollider>();
            c.radius = 0.4f;
            c.height = 1.8f;
        }

        // Row-major from the -x, -z corner of a square grid centred on (0, 0.9, -300).
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
        const int rows = (n + side - 1) / side;
        zombies.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const int row = i / side;
            const int col = i % side;
            GameObject& z = engine.CreateObject("Zombie");
            z.setTag("Zombie");
            z.transform().localPosition = {2.0f * static_cast<float>(col) - static_cast<float>(side - 1), 0.9f,
                                           -300.0f + 2.0f * static_cast<float>(row) - static_cast<float>(rows - 1)};
            auto& c = z.AddComponent<CapsuleCollider>();
            c.radius = 0.4f;
            c.height = 1.8f;
            auto& b = z.AddComponent<Rigidbody>();
            b.mass = 70.0f;
            b.freezeRotation = true;
            zombies.push_back(&z.AddComponent<LookAtFollowTagHuman>());
        }
    }

    // One frame of exactly one fixed step: every zombie's pursuit step, then the physics step.
    void step() { engine.Tick(Time::kFixedStep); }

    long raysLastStep() const {
        long rays = 0;
        for (const LookAtFollowTagHuman* z : zombies) rays += z->raysCastLastStep();
        return rays;
    }
};

} // namespace zt::horde
