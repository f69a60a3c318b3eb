/*
 * Captures box, sphere and capsule colliders at a given scale and compares the resulting shape
 * pieces with expected ones. Each table row makes its own collider and returns its pieces, and the
 * shared test body checks them. A separate test covers the comparison that tells whether a
 * captured shape is still up to date.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/SphereCollider.h"

namespace zt {
namespace {

// NaN compares unequal to itself, which matters both for flooring sizes and for detecting changes.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct PieceCase {
    const char* label;
    ShapePiece expected;
    // This is a plain function pointer, so the lambdas in the table cannot capture anything.
    std::vector<ShapePiece> (*make)();
};

// Takes half extents, whereas a BoxCollider's size is the full edge length.
ShapePiece box(const Vec3& half, const Vec3& at = Vec3{0.0f}) {
    ShapePiece p;
    p.kind = ShapePiece::Kind::Box;
    p.halfExtents = half;
    p.position = at;
    return p;
}
ShapePiece round(ShapePiece::Kind kind, float radius, float halfHeight, const Vec3& at = Vec3{0.0f}) {
    ShapePiece p;
    p.kind = kind;
    p.radius = radius;
    p.halfHeight = halfHeight;
    p.position = at;
    return p;
}

template <class C>
std::vector<ShapePiece> piecesOf(const C& collider, const Vec3& scale) {
    ColliderGeometry g;
    g.capture(collider, scale);
    return g.pieces();
}

class Pieces : public ::testing::TestWithParam<PieceCase> {};

TEST_P(Pieces, AreScaledAndKeptSound) {
    const std::vector<ShapePiece> pieces = GetParam().make();
    ASSERT_EQ(pieces.size(), 1u);
    const ShapePiece& p = pieces[0];
    const ShapePiece& e = GetParam().expected;
    EXPECT_EQ(p.kind, e.kind);
    // Just the fields that the expected kind uses are compared.
    if (e.kind == ShapePiece::Kind::Box) {
        EXPECT_EQ(p.halfExtents, e.halfExtents);
    } else {
        EXPECT_FLOAT_EQ(p.radius, e.radius);
        EXPECT_FLOAT_EQ(p.halfHeight, e.halfHeight);
    }
    EXPECT_EQ(p.position, e.position);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pieces,
    ::testing::Values(
        PieceCase{"BoxScaledPerAxisWithItsCentre", box({1, 1, 3}, {0, 2, 0}),
                  [] {
                      // Half of size times scale is (1, 1, 3), and the centre is scaled too: 1
                      // times 2 puts it at y = 2.
                      BoxCollider c;
                      c.size = {1, 1, 2};
                      c.center = {0, 1, 0};
                      return piecesOf(c, {2, 2, 3});
                  }},
        PieceCase{"NegativeAndNaNSizesAreFloored", box({1, 0.0005f, 0.0005f}),
                  [] {
                      BoxCollider c;
                      // A size of -2 counts as 2, giving a half extent of 1; zero and NaN both end
                      // at the floor of 0.0005.
                      c.size = {-2, 0, kNaN};
                      return piecesOf(c, {1, 1, 1});
                  }},
        PieceCase{"SphereTakesTheLargestScale", round(ShapePiece::Kind::Sphere, 2.0f, 0.0f),
                  [] {
                      SphereCollider c;
                      c.radius = 0.5f;
                      return piecesOf(c, {1, 4, -2});
                  }},
        PieceCase{"CapsuleHeightIsTotal", round(ShapePiece::Kind::Capsule, 0.4f, 0.5f),
                  [] {
                      CapsuleCollider c;
                      c.radius = 0.4f;
                      // Half the total height less the radius leaves the straight part: 0.9 - 0.4
                      // = 0.5.
                      c.height = 1.8f;
                      return piecesOf(c, {1, 1, 1});
                  }},
        PieceCase{"ShortCapsuleIsABall", round(ShapePiece::Kind::Sphere, 1.0f, 0.0f),
                  [] {
                      CapsuleCollider c;
                      c.radius = 1.0f;
                      // A height of 1.5 is less than the 2.0 across the ball, so no straight part
                      // remains and the radius wins.
                      c.height = 1.5f;
                      return piecesOf(c, {1, 1, 1});
                  }}),
    [](const ::testing::TestParamInfo<PieceCase>& c) { return std::string(c.param.label); });

TEST(ColliderGeometry, MatchesUntilAShapeFieldChangesAndIgnoresNaNChurn) {
    BoxCollider c;
    // With a plain comparison the NaN would look like a change at each check, though nothing was
    // written.
    c.size = {1, kNaN, 1};
    ColliderGeometry g;
    g.capture(c, {1, 1, 1});
    EXPECT_TRUE(g.matches(c));
    c.isTrigger = true;
    EXPECT_FALSE(g.matches(c));
    // The trigger flag is put back so that the centre is the one difference from the capture.
    c.isTrigger = false;
    c.center = {0.5f, 0.0f, 0.0f};
    EXPECT_FALSE(g.matches(c));
}

} // namespace
} // namespace zt
