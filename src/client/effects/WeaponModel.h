#pragma once
#include <span>
#include <string>

#include <glm/mat4x4.hpp>

#include "client/DrawItem.h"
#include "game/WeaponRow.h"
#include "platform/core/MathUtil.h"

namespace zt {

// A weapon row names its look; the window draws one model per look.
using WeaponKind = WeaponLook;

// One piece of a first-person weapon: a box, or a cylinder lying along the piece's z axis.
// `size` is the piece's extent along its own x, y and z (a cylinder's x and y are its
// diameter, z its length); `turn` turns the piece by Euler degrees about its centre.
struct WeaponPart {
    Primitive shape;
    Vec3 centre;
    Vec3 size;
    Vec3 turn;
    Color color;
};

// How one of the five weapons looks and handles in the player's hands, in the weapon's own
// frame: metres, x right, y up, z along the barrel, the origin where the hand holds it.
class WeaponModel {
public:
    WeaponKind kind;
    std::span<const WeaponPart> parts;
    // Where the origin sits in the camera's eye space at rest (x right, y up, z forward).
    Vec3 hold;
    // The barrel's tip in the weapon's frame, where the flash shows.
    Vec3 muzzle;
    float flashSize;      // metres across
    float kickBack;       // metres the weapon jumps back on a shot
    float kickDegrees;    // degrees the barrel jumps up on a shot
    float kickSeconds;    // how fast the kick settles (time constant)

    // The model of the look of the weapon row with that key (the weapon object's tag); the
    // pistol's for any other tag, so a weapon the table does not know still shows in the hands.
    static const WeaponModel& forTag(const std::string& tag);
    static const WeaponModel& of(WeaponKind kind);

    // The piece's unit shape placed in the weapon's frame.
    static glm::mat4 partMatrix(const WeaponPart& part);
};

} // namespace zt
