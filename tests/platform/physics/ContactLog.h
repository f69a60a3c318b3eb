#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/Collision.h"

namespace zt::physicstest {

// Records the contact handlers it receives as "Receiver.trigger(OtherCollider'sObject)" and
// "Receiver.collision(OtherBody'sObject)", into a list shared by a test, and keeps the last
// collision record. `onContact` runs after each record, for tests that act in a handler.
class ContactLog : public ComponentOf<ContactLog> {
public:
    ContactLog() = default;
    explicit ContactLog(std::vector<std::string>& sharedLog) : log(&sharedLog) {}

    std::vector<std::string>* log = nullptr;
    std::function<void(ContactLog&)> onContact;
    Collision lastCollision;

    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
};

} // namespace zt::physicstest
