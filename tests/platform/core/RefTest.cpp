/*
 * Pins down when a Ref gives its target and when it reads null: never set, target destroyed, slot
 * taken by a newer object, or the target's engine not being the current one. A Ref looks its
 * target up each time it is read, so the same Ref can turn null and, once its engine is current
 * again, come back. Destroy makes the target absent at once, while the following Tick frees it and
 * lets its slot be reused. Registered::instance is static and outlives each test's engine, so
 * tests that use it clear it before registering.
 */
#include <memory>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace zt::coretest {
namespace {

// The game's singleton pattern: the first registers itself, later ones remove their object.
class Registered : public ComponentOf<Registered> {
public:
    // A Ref and not a raw pointer: it outlives the object and the engine, and a raw pointer would
    // then dangle.
    static Ref<Registered> instance;
    void Awake() override {
        // True only while the registered component is alive, so a destroyed one does not block its
        // successor.
        if (instance) {
            // Removes the whole object, not just this component, and returns before the assignment
            // so that the first instance stays registered.
            engine().Destroy(gameObject());
            return;
        }
        instance = this;
    }
};
Ref<Registered> Registered::instance;

class Plain : public ComponentOf<Plain> {};

TEST(Ref, DestroyedSingletonReadsAsAbsentAtOnce) {
    Engine engine;
    Registered::instance = nullptr;
    Registered& first = engine.CreateObject("First").AddComponent<Registered>();
    Registered& second = engine.CreateObject("Second").AddComponent<Registered>();
    EXPECT_EQ(Registered::instance.get(), &first);
    // The second object is already destroyed but not yet freed, so its reference can still be read
    // until the Tick below.
    EXPECT_TRUE(second.isDestroyed()) << "a second instance removes its own object";

    engine.Destroy(first.gameObject());
    // Checked before any Tick, so absence must come from the Destroy call and not from the memory
    // being freed.
    EXPECT_FALSE(Registered::instance);
    EXPECT_EQ(Registered::instance.get(), nullptr);
    EXPECT_TRUE(Registered::instance == nullptr);

    engine.Tick(1.0f / 60.0f); // freed; its slot may now be reused
    Registered& third = engine.CreateObject("Third").AddComponent<Registered>();
    EXPECT_EQ(Registered::instance.get(), &third) << "with the old one absent, a new one registers";
}

TEST(Ref, ReusedSlotDoesNotRevive) {
    Engine engine;
    GameObject& a = engine.CreateObject("A");
    const Ref<GameObject> refA(a);
    const Ref<Plain> refPlain(a.AddComponent<Plain>());
    engine.Destroy(a);
    // Frees A, so that B below can land in the same slot. Without this the test would not exercise
    // reuse.
    engine.Tick(1.0f / 60.0f);

    GameObject& b = engine.CreateObject("B");
    Plain& p = b.AddComponent<Plain>();
    // The old Refs must stay null even if B now sits in their slot, while new Refs to B work as
    // usual.
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refPlain);
    EXPECT_EQ(Ref<GameObject>(b).get(), &b);
    EXPECT_EQ(Ref<Plain>(p).get(), &p);
}

TEST(Ref, ComponentRefConvertsToItsBase) {
    Engine engine;
    Plain& p = engine.CreateObject("A").AddComponent<Plain>();
    const Ref<Plain> typed(p);
    const Ref<Component> base(typed);
    EXPECT_EQ(base.get(), &p);
    // Destroying the object takes its components with it, and the Ref to the base class sees that
    // too.
    engine.Destroy(p.gameObject());
    EXPECT_FALSE(base);
}

TEST(Ref, NewEngineInvalidatesEveryRefOfTheOldOne) {
    // Declared outside the block so that it outlives the first engine.
    Ref<GameObject> old;
    {
        Engine first;
        old = first.CreateObject("Player");
        Registered::instance = nullptr;
        first.CreateObject("Keeper").AddComponent<Registered>();
        // Shows that both were live, so the null reads further down come from the change of engine
        // and not from a Ref that was never set.
        ASSERT_TRUE(old);
        ASSERT_TRUE(Registered::instance);
    }
    Engine second;
    GameObject& fresh = second.CreateObject("Player"); // very likely the same slot number
    EXPECT_FALSE(old);
    EXPECT_FALSE(Registered::instance) << "a static instance from the last engine must not leak into this one";
    EXPECT_EQ(Ref<GameObject>(fresh).get(), &fresh);
}

TEST(Ref, EngineReplacedBeforeTheOldOneGoesStaysCurrent) {
    // The usual reset of a test fixture: the new engine is made before the old one is deleted.
    auto engine = std::make_unique<Engine>();
    const Ref<GameObject> old(engine->CreateObject("Old"));
    // The new engine is constructed first and the old one deleted during the assignment, so the
    // old destructor must not clear a current engine that is no longer itself.
    engine = std::make_unique<Engine>();
    ASSERT_EQ(Engine::current(), engine.get());
    GameObject& o = engine->CreateObject("New");
    EXPECT_EQ(Ref<GameObject>(o).get(), &o);
    EXPECT_FALSE(old);
    engine.reset();
    EXPECT_EQ(Engine::current(), nullptr);
}

TEST(Ref, ObjectOfAnEngineThatIsNotRunningGivesANullRef) {
    Engine outer;
    GameObject& outerObject = outer.CreateObject("Outer");
    // The engine made last is the current one, so from here on Refs are looked up in inner.
    Engine inner;
    inner.CreateObject("Inner");
    // The slot numbers of the two engines overlap; the Ref must not land on the inner object.
    EXPECT_EQ(Ref<GameObject>(outerObject).get(), nullptr);
}

TEST(Ref, OlderEngineRunsAgainOnceTheNewerGoes) {
    Engine outer;
    const Ref<GameObject> ref(outer.CreateObject("Outer"));
    {
        Engine inner;
        // Not lost, only unreadable while another engine is current; the same Ref reads its target
        // again below.
        EXPECT_FALSE(ref);
    }
    EXPECT_EQ(Engine::current(), &outer);
    EXPECT_TRUE(ref);
}

TEST(Ref, NeverSetAndNullAreEqual) {
    Engine engine;
    const Ref<GameObject> unset;
    const Ref<GameObject> null(nullptr);
    EXPECT_TRUE(unset == null);
    EXPECT_FALSE(unset);
    GameObject& o = engine.CreateObject("A");
    const Ref<GameObject> a(o);
    const Ref<GameObject> b(&o);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == &o);
}

// Each way a Ref can read null; dereferencing it then stops the program at the faulty line
// instead of reading freed or foreign memory.
TEST(RefDeathTest, DereferencingAnAbsentTargetIsAFault) {
    // In this style the child process runs the test again from its start instead of forking on the
    // spot, which suits a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* const fault = "Ref.h:[0-9]+: check failed: .*target is null or destroyed";
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each gets the
        // engine that the loop makes for its case.
        Ref<GameObject> (*make)(Engine& engine);
    };
    const Case cases[] = {
        {"never set", [](Engine&) { return Ref<GameObject>(); }},
        {"destroyed", [](Engine& engine) {
             GameObject& o = engine.CreateObject("Gone");
             const Ref<GameObject> ref(o);
             // No Tick follows, so this target is destroyed but still in memory.
             engine.Destroy(o);
             return ref;
         }},
        {"slot reused", [](Engine& engine) {
             const Ref<GameObject> ref(engine.CreateObject("Old"));
             // Dereferencing is allowed here, since the target is still alive.
             engine.Destroy(*ref);
             engine.Tick(1.0f / 60.0f);
             engine.CreateObject("New");
             return ref;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        const Ref<GameObject> ref = c.make(engine);
        ASSERT_FALSE(ref);
        // The arrow and the star are separate operators, so each must make the check.
        EXPECT_DEATH((void)ref->name(), fault);
        EXPECT_DEATH((void)(*ref).name(), fault);
    }
    // A live target still dereferences.
    Engine engine;
    const Ref<GameObject> live(engine.CreateObject("Live"));
    EXPECT_EQ(live->name(), "Live");
}

} // namespace
} // namespace zt::coretest
