/*
 * Gives tests two components whose fields and methods can be reached by name, as scene data does.
 * Describe lists the names and member pointers of a component, and registerTestComponents enters
 * both types in a ComponentRegistry. That registration has to come before a registry is asked for
 * "Health" or "Linker".
 */
#pragma once
#include <string>
#include <vector>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneCall.h"

namespace zt::test {

// Small components that exercise every kind of field the scene files can set.
class Health : public ComponentOf<Health> {
public:
    float health = 100.0f;
    int lives = 3;
    bool armoured = false;
    std::string label;
    Vec3 offset{0.0f};
    Ref<GameObject> bar;
    Ref<GameObject> spawn; // a template
    std::vector<int> table;
    // Awake writes this and positionAtAwake. Neither is listed in Describe, so they show how often
    // Awake ran and where the object stood then.
    int awakeCount = 0;
    Vec3 positionAtAwake{0.0f};

    void Awake() override {
        ++awakeCount;
        positionAtAwake = transform().position();
    }
    void Heal() { health = 100.0f; }
    void Hurt(float amount) { health -= amount; }

    static void Describe(Fields<Health>& f) {
        f.field("health", &Health::health)
            .field("lives", &Health::lives)
            .field("armoured", &Health::armoured)
            .field("label", &Health::label)
            .field("offset", &Health::offset)
            .field("bar", &Health::bar)
            .field("spawn", &Health::spawn)
            .field("table", &Health::table)
            .method("Heal", &Health::Heal)
            .method("Hurt", &Health::Hurt);
    }
};

// Covers references to a component, lists of references and lists of calls.
class Linker : public ComponentOf<Linker> {
public:
    Ref<Health> target;
    std::vector<Ref<GameObject>> points;
    std::vector<SceneCall> onPoke;
    static void Describe(Fields<Linker>& f) {
        f.field("target", &Linker::target).field("points", &Linker::points).field("onPoke", &Linker::onPoke);
    }
};

inline void registerTestComponents(ComponentRegistry& r) {
    r.add<Health>("Health");
    r.add<Linker>("Linker");
}

} // namespace zt::test
