/*
 * Builds the first-person weapons from boxes and cylinders and hands out one constant model per
 * look. Each part table gives its pieces in the weapon's own frame, and kModels joins a table to
 * its hold, muzzle, flash and kick values. A weapon key becomes a look through WeaponRows, the
 * look indexes kModels, and partMatrix then places the model's pieces one at a time;
 * WeaponViewBuilder multiplies those matrices by the pose of the moment. The tables live as long
 * as the program, so the returned references and the spans inside them stay valid.
 */
#include "client/effects/WeaponModel.h"

#include <iterator>

#include <glm/gtc/matrix_transform.hpp>

#include "game/WeaponRows.h"

namespace zt {

namespace {

// The part tables share these colours, so changing one recolours each weapon that uses it: kBlack
// appears in all five, kWood only in the shotgun and the AK-47.
constexpr Color kSteel{0.24f, 0.25f, 0.27f, 1.0f};
constexpr Color kDark{0.13f, 0.13f, 0.14f, 1.0f};
constexpr Color kBlack{0.06f, 0.06f, 0.07f, 1.0f};
constexpr Color kWood{0.47f, 0.27f, 0.12f, 1.0f};
constexpr Color kWoodDark{0.32f, 0.18f, 0.08f, 1.0f};
constexpr Color kTan{0.56f, 0.48f, 0.33f, 1.0f};
constexpr Color kOlive{0.29f, 0.34f, 0.20f, 1.0f};

constexpr Primitive B = Primitive::Box;
constexpr Primitive C = Primitive::Cylinder;

// Grips rake back (+x turns a piece's bottom toward the stock), magazines curve forward
// (-x), stocks drop toward the shoulder (-x).
const WeaponPart kPistol[] = {
    {B, {0.0f, 0.035f, 0.075f}, {0.030f, 0.032f, 0.19f}, {0, 0, 0}, kSteel},     // slide
    {B, {0.0f, 0.008f, 0.065f}, {0.028f, 0.022f, 0.16f}, {0, 0, 0}, kBlack},     // frame
    {B, {0.0f, -0.045f, -0.005f}, {0.028f, 0.095f, 0.045f}, {16, 0, 0}, kDark},  // grip
    {B, {0.0f, -0.012f, 0.045f}, {0.008f, 0.018f, 0.045f}, {0, 0, 0}, kBlack},   // trigger guard
    {C, {0.0f, 0.035f, 0.172f}, {0.014f, 0.014f, 0.010f}, {0, 0, 0}, kBlack},    // muzzle
    {B, {0.0f, 0.055f, 0.158f}, {0.005f, 0.008f, 0.008f}, {0, 0, 0}, kBlack},    // front sight
    {B, {0.0f, 0.055f, -0.012f}, {0.022f, 0.008f, 0.008f}, {0, 0, 0}, kBlack},   // rear sight
};

const WeaponPart kShotgun[] = {
    {B, {0.0f, 0.010f, 0.06f}, {0.042f, 0.055f, 0.20f}, {0, 0, 0}, kSteel},       // receiver
    {C, {0.0f, 0.022f, 0.43f}, {0.022f, 0.022f, 0.56f}, {0, 0, 0}, kBlack},       // barrel
    {C, {0.0f, -0.005f, 0.36f}, {0.020f, 0.020f, 0.40f}, {0, 0, 0}, kDark},       // magazine tube
    {C, {0.0f, -0.006f, 0.33f}, {0.042f, 0.036f, 0.16f}, {0, 0, 0}, kWood},       // pump
    {B, {0.0f, -0.030f, -0.19f}, {0.038f, 0.065f, 0.30f}, {-8, 0, 0}, kWood},     // stock
    {B, {0.0f, -0.030f, 0.04f}, {0.008f, 0.020f, 0.05f}, {0, 0, 0}, kBlack},      // trigger guard
    {B, {0.0f, 0.037f, 0.70f}, {0.007f, 0.007f, 0.007f}, {0, 0, 0}, kSteel},      // bead sight
};

// The curved magazine is two boxes, the lower one set 0.035 further forward and turned -28 degrees
// instead of -12. Before turning, the upper box ends at y -0.115 and the lower one starts at
// -0.105, and that overlap keeps the bend closed.
const WeaponPart kAk47[] = {
    {B, {0.0f, 0.005f, 0.05f}, {0.046f, 0.060f, 0.26f}, {0, 0, 0}, kSteel},        // receiver
    {B, {0.0f, 0.036f, 0.04f}, {0.040f, 0.014f, 0.22f}, {0, 0, 0}, kDark},         // dust cover
    {B, {0.0f, -0.005f, 0.27f}, {0.048f, 0.045f, 0.17f}, {0, 0, 0}, kWood},        // handguard
    {C, {0.0f, 0.030f, 0.26f}, {0.030f, 0.026f, 0.17f}, {0, 0, 0}, kWood},         // upper guard
    {C, {0.0f, 0.008f, 0.45f}, {0.018f, 0.018f, 0.21f}, {0, 0, 0}, kBlack},        // barrel
    {B, {0.0f, 0.035f, 0.50f}, {0.010f, 0.035f, 0.014f}, {0, 0, 0}, kBlack},       // front sight
    {C, {0.0f, 0.008f, 0.565f}, {0.024f, 0.024f, 0.030f}, {0, 0, 0}, kBlack},      // muzzle brake
    {B, {0.0f, -0.070f, 0.10f}, {0.028f, 0.090f, 0.065f}, {-12, 0, 0}, kDark},     // magazine
    {B, {0.0f, -0.145f, 0.135f}, {0.028f, 0.080f, 0.060f}, {-28, 0, 0}, kDark},    // magazine end
    {B, {0.0f, -0.055f, -0.045f}, {0.030f, 0.080f, 0.038f}, {18, 0, 0}, kWoodDark}, // grip
    {B, {0.0f, -0.025f, -0.24f}, {0.040f, 0.070f, 0.30f}, {-6, 0, 0}, kWood},      // stock
};

const WeaponPart kM4[] = {
    {B, {0.0f, 0.000f, 0.04f}, {0.040f, 0.050f, 0.20f}, {0, 0, 0}, kBlack},        // lower receiver
    {B, {0.0f, 0.035f, 0.07f}, {0.036f, 0.030f, 0.26f}, {0, 0, 0}, kDark},         // upper receiver
    {B, {0.0f, 0.056f, 0.06f}, {0.020f, 0.012f, 0.20f}, {0, 0, 0}, kBlack},        // rail
    {C, {0.0f, 0.025f, 0.29f}, {0.045f, 0.045f, 0.18f}, {0, 0, 0}, kTan},          // handguard
    {C, {0.0f, 0.025f, 0.45f}, {0.014f, 0.014f, 0.16f}, {0, 0, 0}, kBlack},        // barrel
    {B, {0.0f, 0.060f, 0.40f}, {0.008f, 0.050f, 0.012f}, {0, 0, 0}, kBlack},       // front sight
    {C, {0.0f, 0.025f, 0.54f}, {0.020f, 0.020f, 0.035f}, {0, 0, 0}, kBlack},       // flash hider
    {B, {0.0f, -0.075f, 0.09f}, {0.026f, 0.110f, 0.060f}, {-6, 0, 0}, kDark},      // magazine
    {B, {0.0f, -0.050f, -0.04f}, {0.030f, 0.075f, 0.036f}, {18, 0, 0}, kBlack},    // grip
    {C, {0.0f, 0.020f, -0.12f}, {0.028f, 0.028f, 0.16f}, {0, 0, 0}, kBlack},       // buffer tube
    {B, {0.0f, -0.005f, -0.22f}, {0.036f, 0.070f, 0.10f}, {0, 0, 0}, kTan},        // stock
};

// The bolt handle is the one piece turned about y: 90 degrees swings its length from z to x, so it
// runs from x 0.0125, inside the receiver's half width of 0.018, out to 0.0575 on the right.
const WeaponPart kL96[] = {
    {B, {0.0f, -0.010f, 0.00f}, {0.050f, 0.065f, 0.50f}, {0, 0, 0}, kOlive},       // stock body
    {B, {0.0f, -0.040f, -0.30f}, {0.045f, 0.110f, 0.12f}, {0, 0, 0}, kOlive},      // butt
    {B, {0.0f, 0.028f, 0.02f}, {0.036f, 0.030f, 0.22f}, {0, 0, 0}, kDark},         // receiver
    {C, {0.0f, 0.028f, 0.48f}, {0.020f, 0.020f, 0.56f}, {0, 0, 0}, kBlack},        // barrel
    {C, {0.0f, 0.028f, 0.77f}, {0.030f, 0.030f, 0.040f}, {0, 0, 0}, kBlack},       // muzzle brake
    {C, {0.0f, 0.075f, 0.10f}, {0.028f, 0.028f, 0.24f}, {0, 0, 0}, kBlack},        // scope tube
    {C, {0.0f, 0.075f, 0.24f}, {0.042f, 0.042f, 0.05f}, {0, 0, 0}, kBlack},        // objective bell
    {C, {0.0f, 0.075f, -0.03f}, {0.036f, 0.036f, 0.035f}, {0, 0, 0}, kBlack},      // eyepiece
    {B, {0.0f, 0.050f, 0.03f}, {0.018f, 0.026f, 0.020f}, {0, 0, 0}, kDark},        // rear mount
    {B, {0.0f, 0.050f, 0.16f}, {0.018f, 0.026f, 0.020f}, {0, 0, 0}, kDark},        // front mount
    {C, {0.035f, 0.030f, -0.05f}, {0.012f, 0.012f, 0.045f}, {0, 90, 0}, kSteel},   // bolt handle
    {B, {0.0f, -0.055f, 0.03f}, {0.030f, 0.040f, 0.080f}, {0, 0, 0}, kDark},       // magazine
    {B, {0.0f, -0.060f, -0.10f}, {0.036f, 0.070f, 0.040f}, {18, 0, 0}, kOlive},    // grip
};

// One model per look, in the order of WeaponLook.
const WeaponModel kModels[] = {
    {WeaponKind::Pistol, kPistol, {0.16f, -0.17f, 0.46f}, {0.0f, 0.035f, 0.18f}, 0.07f, 0.035f, 9.0f, 0.09f},
    {WeaponKind::Shotgun870, kShotgun, {0.16f, -0.19f, 0.45f}, {0.0f, 0.022f, 0.715f}, 0.12f, 0.07f, 15.0f, 0.16f},
    {WeaponKind::Ak47, kAk47, {0.16f, -0.19f, 0.44f}, {0.0f, 0.008f, 0.58f}, 0.09f, 0.03f, 5.0f, 0.07f},
    {WeaponKind::M4, kM4, {0.16f, -0.19f, 0.44f}, {0.0f, 0.025f, 0.56f}, 0.08f, 0.03f, 5.0f, 0.07f},
    {WeaponKind::L96, kL96, {0.16f, -0.19f, 0.45f}, {0.0f, 0.028f, 0.79f}, 0.13f, 0.09f, 13.0f, 0.18f},
};
// This checks the number of entries but not their order. An entry out of place would still
// compile, and of() would then return another weapon's model.
static_assert(std::size(kModels) == kWeaponLookCount, "every look of the weapon rows needs its model");

} // namespace

// The look's number is the index, with no range check, so `kind` has to be one of the looks that
// kModels covers.
const WeaponModel& WeaponModel::of(WeaponKind kind) { return kModels[static_cast<std::size_t>(kind)]; }

// The model is chosen by the row's look and not by the tag itself, so rows that name the same look
// share one model.
const WeaponModel& WeaponModel::forTag(const std::string& tag) {
    const WeaponRow* row = WeaponRows::row(tag);
    return of(row ? row->look : WeaponLook::Pistol);
}

// The factors apply from right to left: the unit shape is scaled along its own axes, then turned,
// then moved to its centre. Scaling after the turn would skew any tilted piece.
glm::mat4 WeaponModel::partMatrix(const WeaponPart& part) {
    glm::mat4 m = glm::translate(glm::mat4{1.0f}, part.centre) * glm::mat4_cast(eulerDegrees(part.turn));
    if (part.shape == Primitive::Cylinder) {
        // The unit cylinder stands along y from -1 to 1 with radius 1: laid along z.
        m = glm::rotate(m, glm::radians(90.0f), glm::vec3{1.0f, 0.0f, 0.0f});
        // The scale acts before the quarter turn, while the cylinder still stands along y, so the
        // length size.z goes in the y slot and size.y in the z slot. The halves are there because
        // the unit cylinder is 2 across and 2 long: the shotgun's barrel, 0.022 by 0.022 by 0.56,
        // scales by 0.011, 0.28 and 0.011.
        return glm::scale(m, Vec3{part.size.x * 0.5f, part.size.z * 0.5f, part.size.y * 0.5f});
    }
    // A box takes its full size as the factor, which fits a unit box with edges of 1.
    return glm::scale(m, part.size);
}

} // namespace zt
