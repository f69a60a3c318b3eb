/*
 * Writes each contact as text into the shared list before running the test's hook, so a hook that
 * destroys an object does so after the names have been read.
 */
#include "ContactLog.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace zt::physicstest {

void ContactLog::OnTriggerEnter(Collider& other) {
    if (log) log->push_back(gameObject().name() + ".trigger(" + other.gameObject().name() + ")");
    if (onContact) onContact(*this);
}

void ContactLog::OnCollisionEnter(const Collision& collision) {
    lastCollision = collision;
    if (log) log->push_back(gameObject().name() + ".collision(" + collision.gameObject->name() + ")");
    if (onContact) onContact(*this);
}

} // namespace zt::physicstest
