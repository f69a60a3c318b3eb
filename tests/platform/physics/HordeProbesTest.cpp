#include <cstdint>
#include <optional>

#include <gtest/gtest.h>

#include "../../../bench/HordeScene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldProbe.h"

namespace zt::physicstest {
namespace {

// FNV-1a over the exact bits of every probe: where it started, where it pointed, how far,
// and what it met (the collider's object by creation order, the distance, point and normal).
struct ProbeRecord {
    std::uint64_t hash = 1469598103934665603ull;
    long rays = 0;
    long hits = 0;

    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        bytes(&v, sizeof(T));
    }
    void ray(const Vec3& origin, const Vec3& direction, float reach, const std::optional<RaycastHit>& hit) {
        ++rays;
        add(origin);
        add(direction);
        add(reach);
        add(hit.has_value());
        if (!hit) return;
        ++hits;
        add(hit->collider->gameObject().creationOrder());
        add(hit->body->creationOrder());
        add(hit->distance);
        add(hit->point);
        add(hit->normal);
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
// every probe of every zombie, in the game's order, must come out exactly as recorded from
// the runtime that compared every collider with its transform before every query.
TEST_P(HordeProbes, MeetExactlyWhatTheyMetWhenEveryQueryComparedEveryCollider) {
    const RecordedRun& expected = GetParam();
    horde::Horde h(expected.zombies, true);
    ProbeRecord record;
    PhysicsWorldProbe(h.world).watchRays(
        [&record](const Vec3& o, const Vec3& d, float reach, const std::optional<RaycastHit>& hit) { record.ray(o, d, reach, hit); });
    for (int step = 0; step < 600; ++step) h.step();

    EXPECT_EQ(record.rays, expected.rays);
    EXPECT_EQ(record.hits, expected.hits);
    EXPECT_EQ(record.hash, expected.hash) << "0x" << std::hex << record.hash;
}

INSTANTIATE_TEST_SUITE_P(Workload, HordeProbes,
                         ::testing::Values(RecordedRun{10, 22800, 1200, 0xd2e99850e7ea473aull},
                                           RecordedRun{100, 166850, 93524, 0xec1db314bd8aec69ull}),
                         [](const ::testing::TestParamInfo<RecordedRun>& c) { return "Zombies" + std::to_string(c.param.zombies); });

} // namespace
} // namespace zt::physicstest
