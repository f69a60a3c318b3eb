#pragma once
// How a scene file's value reaches a physics field: read as the plain value, then written
// whole, so the field tells its owner.
#include "platform/data/Fields.h"
#include "platform/physics/PhysicsField.h"

namespace zt {

template <class T, bool IsClass>
struct FieldReader<PhysicsField<T, IsClass>> {
    static Status read(PhysicsField<T, IsClass>& out, const Json& j, FieldContext& ctx) {
        T value = out.get();
        if (Status s = FieldReader<T>::read(value, j, ctx); !s.ok()) return s;
        out = value;
        return Status::Ok();
    }
};

} // namespace zt
