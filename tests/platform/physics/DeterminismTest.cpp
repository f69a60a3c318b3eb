#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ContactLog.h"
#include "PhysicsScene.h"

namespace zt::physicstest {
namespace {

// FNV-1a over the exact bits of every pose and of the contact log.
struct Hash {
    std::uint64_t value = 1469598103934665603ull;
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        bytes(&v, sizeof(T));
    }
};

// A scripted pile-up: boxes, balls and capsules dropped on each other, a kinematic sweeper
// moved by code through them, and a blast half way.
std::uint64_t runPileUp(int steps) {
    PhysicsScene s;
    std::vector<std::string> log;
    s.ground();
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 12; ++i) {
        GameObject& o = s.object("P" + std::to_string(i), {0.3f * static_cast<float>(i % 3), 1.0f + 1.2f * static_cast<float>(i),
                                                        0.2f * static_cast<float>(i % 4)});
        o.transform().localRotation = eulerDegrees({7.0f * static_cast<float>(i), 11.0f * static_cast<float>(i), 0});
        o.AddComponent<ContactLog>(log);
        s.body(o, false, 1.0f + static_cast<float>(i % 5));
        if (i % 3 == 0) s.box(o, {0.8f, 0.6f, 1.0f});
        else if (i % 3 == 1) s.sphere(o, 0.4f);
        else s.capsule(o, 0.3f, 1.2f);
        pieces.push_back(&o);
    }
    GameObject& sweeper = s.object("Sweeper", {-6, 0.5f, 0});
    s.body(sweeper, true);
    s.box(sweeper, {0.5f, 1, 4});
    sweeper.AddComponent<ContactLog>(log);

    for (int step = 0; step < steps; ++step) {
        sweeper.transform().localPosition += Vec3{0.05f, 0.0f, 0.0f};
        if (step == steps / 2) {
            for (GameObject* p : pieces) p->GetComponent<Rigidbody>()->AddExplosionForce(40.0f, {0, 0, 0}, 8.0f, 1.0f);
        }
        s.steps(1);
    }
    Hash h;
    for (GameObject* p : pieces) {
        h.add(p->transform().position());
        h.add(p->transform().rotation());
    }
    for (const std::string& line : log) h.bytes(line.data(), line.size());
    return h.value;
}

TEST(Determinism, TheSameScriptGivesTheSameWorldInAFreshEngine) {
    const std::uint64_t first = runPileUp(300);
    const std::uint64_t second = runPileUp(300);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, runPileUp(299)); // the hash does see the motion
}

} // namespace
} // namespace zt::physicstest
