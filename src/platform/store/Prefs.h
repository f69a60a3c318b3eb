#pragma once
#include <memory>

#include "platform/core/Engine.h"
#include "platform/store/PrefStore.h"

namespace zt {

// The save store as a runtime service: game components reach the player's progress
// through the engine they run in.
class Prefs : public EngineModule {
public:
    explicit Prefs(std::unique_ptr<PrefStore> store) : store_(std::move(store)) {}
    PrefStore& store() { return *store_; }

    // The running game's store; null in a bare engine (tests that need none).
    static PrefStore* of(const Engine& engine) {
        Prefs* p = engine.module<Prefs>();
        return p ? &p->store() : nullptr;
    }

private:
    std::unique_ptr<PrefStore> store_;
};

} // namespace zt
