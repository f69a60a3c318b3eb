#include "platform/core/Ref.h"

#include "platform/core/Engine.h"

namespace zt {

RefBase::RefBase(const Object* object) {
    Engine* engine = Engine::current();
    if (!object || !engine || object->slot() == 0 || object->isDestroyed()) return;
    // Only an object of the running engine: slots of different engines overlap.
    if (engine->resolve(object->slot(), object->generation()) != object) return;
    epoch_ = engine->epoch();
    slot_ = object->slot();
    generation_ = object->generation();
}

Object* RefBase::resolve() const {
    if (slot_ == 0) return nullptr;
    Engine* engine = Engine::current();
    if (!engine || engine->epoch() != epoch_) return nullptr;
    return engine->resolve(slot_, generation_);
}

} // namespace zt
