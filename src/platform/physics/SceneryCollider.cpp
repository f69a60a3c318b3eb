/*
 * Reads a scenery collider's boxes from scene data and compares boxes for the physics sync. Each
 * list entry goes through readBox into a temporary list, which replaces the collider's boxes only
 * when every entry has been read.
 */
#include "platform/physics/SceneryCollider.h"

#include <cstring>

#include "platform/physics/PhysicsFieldReader.h"

namespace zt {

namespace {

// Stricter than == for zeros: 0.0 and -0.0 differ here, which costs at most a needless update.
template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Entries left out keep the Box defaults. On an error the box may be partly filled, so the caller
// must drop it.
Status readBox(SceneryCollider::Box& box, const Json& j, FieldContext& ctx) {
    if (!j.is_object()) return ctx.error("expected a box {\"center\": [x, y, z], \"size\": [x, y, z], \"rotation\": [x, y, z]}");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        Status s = Status::Ok();
        if (key == "center") s = FieldReader<Vec3>::read(box.center, *it, ctx);
        else if (key == "size") s = FieldReader<Vec3>::read(box.size, *it, ctx);
        else if (key == "rotation") s = FieldReader<Quat>::read(box.rotation, *it, ctx);
        else return ctx.error("unknown box entry \"" + key + "\" (a box has \"center\", \"size\" and \"rotation\")");
        if (!s.ok()) return s;
    }
    // Without this check a forgotten size would pass as the default cube with edges of 1.
    if (!j.contains("size")) return ctx.error("a box needs its \"size\"");
    return Status::Ok();
}

} // namespace

bool SceneryCollider::Box::operator==(const Box& other) const {
    // Bits, not values: the physics world asks this on every sync, and a NaN must not read
    // as a new box each time.
    return sameBits(center, other.center) && sameBits(size, other.size) && sameBits(rotation, other.rotation);
}

void SceneryCollider::Describe(Fields<SceneryCollider>& f) {
    f.field<PhysicsField<bool>>("isTrigger", &SceneryCollider::isTrigger)
        .field<PhysicsField<Vec3>>("center", &SceneryCollider::center)
        .custom("boxes", [](SceneryCollider& c, const Json& j, FieldContext& ctx) -> Status {
            if (!j.is_array()) return ctx.error("expected a list of boxes [ {...}, ... ]");
            std::vector<Box> read(j.size());
            for (std::size_t i = 0; i < j.size(); ++i) {
                if (Status s = readBox(read[i], j[i], ctx); !s.ok()) return s;
            }
            // The first bad box returns before this point and leaves the old list whole. An empty
            // list is accepted and clears the shape.
            c.boxes = std::move(read);
            return Status::Ok();
        });
}

} // namespace zt
