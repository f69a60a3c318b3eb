#include <cmath>
#include <cstdint>
#include <optional>

#include <gtest/gtest.h>

#include "../../../bench/HordeScene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldProbe.h"

namespace zt::physicstest {
namespace {

// FNV-1a over the exact bits of every probe: where it started, where it pointed, how far,
// and what it met (the collider's object and the body, by creation order). Where it met them
// is held to Bullet's own cast instead, ray by ray: the world answers boxes and capsules in
// closed form, exactly on the surface, where Bullet's cast stops within a centimetre or two.
struct ProbeRecord {
    std::uint64_t hash = 1469598103934665603ull;
    long rays = 0;
    long hits = 0;
    long disagreements = 0;

    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        bytes(&v, sizeof(T));
    }
    void ray(const Vec3& origin, const Vec3& direction, float reach, const std::optional<RaycastHit>& hit,
             const std::optional<RaycastHit>& bullet) {
        ++rays;
        add(origin);
        add(direction);
        add(reach);
        add(hit.has_value());
        if (hit.has_value() != bullet.has_value()) ++disagreements;
        if (!hit) return;
        ++hits;
        add(hit->collider->gameObject().creationOrder());
        add(hit->body->creationOrder());
        if (!bullet) return;
        const float across = (hit->distance - bullet->distance) * glm::dot(glm::normalize(direction), hit->normal);
        if (hit->collider != bullet->collider || std::abs(across) > 0.02f) ++disagreements;
    }
};

struct RecordedRun {
    int zombies;
    long rays;
    long hits;
    std::uint64_t hash;
};

class HordeProbes : public ::testing::TestWithParam<RecordedRun> {};

// The whole horde workload (100 warm-up and 500 measured steps) with the game's sync on:
// every probe of every zombie, in the game's order, must meet what Bullet's own cast over the
// whole reach meets, and the run must come out as recorded. Counts and hashes were recorded
// with every shape left to Bullet: at these sizes the zombies decide exactly as they did.
// (In the workload's packed crowd of 1,000, Bullet counts about one probe in a hundred that
// passes within a centimetre of a capsule as a hit; the closed form does not.)
TEST_P(HordeProbes, MeetWhatBulletMeetsAndDecideAsRecorded) {
    const RecordedRun& expected = GetParam();
    horde::Horde h(expected.zombies, true);
    ProbeRecord record;
    const PhysicsWorldProbe probe(h.world);
    probe.watchRays([&record, &probe](const Vec3& o, const Vec3& d, float reach, const std::optional<RaycastHit>& hit) {
        record.ray(o, d, reach, hit, probe.singleCastRaycast(o, d, reach));
    });
    for (int step = 0; step < 600; ++step) h.step();

    EXPECT_EQ(record.rays, expected.rays);
    EXPECT_EQ(record.hits, expected.hits);
    EXPECT_EQ(record.disagreements, 0);
    EXPECT_EQ(record.hash, expected.hash) << "0x" << std::hex << record.hash;
}

INSTANTIATE_TEST_SUITE_P(Workload, HordeProbes,
                         ::testing::Values(RecordedRun{10, 22800, 1200, 0x9b1ca8e4fbb3ab1eull},
                                           RecordedRun{100, 166850, 93524, 0x73755d7da98e18c3ull}),
                         [](const ::testing::TestParamInfo<RecordedRun>& c) { return "Zombies" + std::to_string(c.param.zombies); });

} // namespace
} // namespace zt::physicstest
