/*
 * Builds rain streaks for chosen amounts, times and eye positions and checks the draw items that
 * come back. The caller's list is refilled by build, so two results can be set side by side with
 * only the amount, the eye or the time changed. A streak's place is read from the fourth column of
 * its model matrix, its length from the second and its facing from the third.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "client/render/RainField.h"

namespace zt {
namespace {

Vec3 at(const DrawItem& d) { return Vec3{d.model[3]}; }

TEST(RainFieldTest, NoRainNoStreaks) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Three items to start with, so the first empty result also shows that build throws out old
    // contents when there is nothing to draw.
    std::vector<DrawItem> out(3);
    for (const float amount : {0.0f, -1.0f, nan}) {
        RainField::build(amount, 1.0, Vec3{0, 10, 0}, out);
        EXPECT_TRUE(out.empty()) << amount;
    }
    RainField::build(1.0f, std::numeric_limits<double>::infinity(), Vec3{0, 10, 0}, out);
    EXPECT_TRUE(out.empty()) << "no time to fall in";
    RainField::build(1.0f, 1.0, Vec3{nan, 10, 0}, out);
    EXPECT_TRUE(out.empty()) << "no eye to fall round";
    RainField::build(1.0f, 1.0, Vec3{1e9f, 10, 0}, out);
    EXPECT_TRUE(out.empty()) << "an eye far beyond any town";
}

TEST(RainFieldTest, StreaksFallRoundTheEyeFacingIt) {
    const Vec3 eye{6.5f, 14.0f, -18.0f};
    std::vector<DrawItem> all, half;
    RainField::build(1.0f, 3.0, eye, all);
    RainField::build(0.5f, 3.0, eye, half);
    const std::size_t cells = static_cast<std::size_t>(RainField::kCellsAcross * RainField::kCellsAcross);
    EXPECT_EQ(all.size(), cells) << "a downpour fills every column";
    EXPECT_GT(half.size(), cells / 3);
    EXPECT_LT(half.size(), cells * 2 / 3);
    // Half the grid in whole cells (the division rounds down) plus one cell of slack, because the
    // columns keep to places in the world while the eye may stand anywhere inside a cell.
    const float reach = RainField::kCell * (RainField::kCellsAcross / 2 + 1);
    for (const DrawItem& d : all) {
        const Vec3 p = at(d);
        EXPECT_LE(std::abs(p.x - eye.x), reach);
        EXPECT_LE(std::abs(p.z - eye.z), reach);
        EXPECT_LE(p.y, eye.y + 6.0f + 1e-3f);
        EXPECT_GE(p.y, eye.y + 6.0f - RainField::kDepth - 1e-3f);
        EXPECT_TRUE(d.blend);
        EXPECT_FALSE(d.lit);
        EXPECT_NEAR(glm::length(Vec3{d.model[1]}), RainField::kLength, 1e-4f) << "standing upright";
        EXPECT_NEAR(Vec3{d.model[1]}.y, RainField::kLength, 1e-4f);
        // The quad's face (its -z) is turned toward the eye, about the vertical.
        Vec3 toEye = eye - p;
        // The height is dropped because a streak stays upright: with it, one far above or below
        // the eye would miss the 0.999 though turned correctly.
        toEye.y = 0.0f;
        const Vec3 face = -Vec3{d.model[2]};
        EXPECT_GT(glm::dot(face, glm::normalize(toEye)), 0.999f);
    }
}

TEST(RainFieldTest, TheRainStaysInTheWorldAndFallsWithTime) {
    std::vector<DrawItem> a, moved, later;
    RainField::build(1.0f, 2.0, Vec3{0, 10, 0}, a);
    RainField::build(1.0f, 2.0, Vec3{RainField::kCell * 2.0f, 10, 0}, moved);
    RainField::build(1.0f, 2.02, Vec3{0, 10, 0}, later);
    // Most columns stand where they stood when the eye steps two cells aside.
    std::set<std::pair<long, long>> columns;
    for (const DrawItem& d : a)
        columns.insert({std::lround(at(d).x * 100.0f), std::lround(at(d).z * 100.0f)});
    std::size_t kept = 0;
    for (const DrawItem& d : moved)
        kept += columns.count({std::lround(at(d).x * 100.0f), std::lround(at(d).z * 100.0f)});
    EXPECT_GE(kept, a.size() * 9 / 10);
    // A fiftieth of a second later each streak is lower by its fall (or back at the top).
    ASSERT_EQ(later.size(), a.size());
    std::size_t fell = 0;
    // Pairing by index relies on build listing the columns in the same order for the same eye and
    // amount. A streak that went back to the top gives a negative drop and is not counted, hence
    // the tenth allowed.
    for (std::size_t i = 0; i < a.size(); ++i) {
        const float drop = at(a[i]).y - at(later[i]).y;
        if (std::abs(drop - RainField::kSpeed * 0.02f) < 1e-3f) ++fell;
    }
    EXPECT_GE(fell, a.size() * 9 / 10);
}

} // namespace
} // namespace zt
