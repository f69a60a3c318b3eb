/*
 * Exercises copying of object trees with Engine::Instantiate and Engine::CopyAsTemplate: which
 * values a copy takes over, where it is placed and when its components wake. Stats notes its
 * placement and one reference inside Awake, so a test can tell what was already set at that
 * moment. makeZombieTemplate builds the two-object tree for the first two tests, and remapHead
 * does the work of the copy hook in the second. The remaining tests build their own trees, and two
 * of them compare the lifecycle calls that RecordingComponent writes to a shared log.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RecordingComponent.h"
#include "platform/core/Engine.h"

namespace zt::coretest {
namespace {

using ::testing::ElementsAre;

// Holds plain values, a container, a reference out of the copied tree and one into it, because a
// copy treats the last kind differently once a hook is set.
class Stats : public ComponentOf<Stats> {
public:
    int health = 100;
    float speed = 1.5f;
    std::string label = "zombie";
    std::vector<int> drops{1, 2};
    Ref<GameObject> target; // outside the copied tree
    Ref<GameObject> head;   // inside it

    // Written in Awake and nowhere else, so these four keep the state of that moment even if the
    // transform or head changes later.
    bool awoke = false;
    Vec3 positionAtAwake{0.0f};
    Quat rotationAtAwake = identityRotation();
    GameObject* headAtAwake = nullptr;

    void Awake() override {
        awoke = true;
        positionAtAwake = transform().position();
        rotationAtAwake = transform().rotation();
        headAtAwake = head.get();
    }
};

// What the scene-file layer's hook does for its described fields, reduced to one field.
void remapHead(const Component& /*original*/, Component& copy, const CopyMap& map) {
    // The hook's signature takes a component of whatever class, so those that are not Stats are
    // passed over here.
    auto* stats = dynamic_cast<Stats*>(&copy);
    if (!stats) return;
    // Before this line the copy's head still points at the original's Head, and that address is
    // the key in the map. A target outside the tree has no entry and would stay as it is. The map
    // holds components as well as objects, so the cast is right only because head refers to a
    // GameObject, whose counterpart is a GameObject too.
    if (auto it = map.find(stats->head.get()); it != map.end()) stats->head = static_cast<GameObject*>(it->second);
}

struct Zombie {
    GameObject* root;
    GameObject* head;
    Stats* stats;
};

// The returned pointers refer to objects that belong to the engine, so a Zombie must not be used
// after its engine is gone. The player is passed in because it has to live outside the template's
// tree.
Zombie makeZombieTemplate(Engine& engine, GameObject& player) {
    GameObject& root = engine.CreateTemplate("Zombie");
    root.setTag("Zombie");
    // The scale of 2 doubles the head's local height of 1.7, which lets the first test see that a
    // copied child is still placed through its parent.
    root.transform().localScale = Vec3{2.0f};
    GameObject& head = engine.CreateObject("Head", &root);
    head.setTag("ZombieHead");
    head.transform().localPosition = Vec3{0.0f, 1.7f, 0.0f};
    Stats& stats = root.AddComponent<Stats>();
    stats.health = 250;
    stats.label = "runner";
    stats.drops = {7};
    stats.target = player;
    stats.head = head;
    // A disabled component still gets its Awake when copied: the first test expects both enabled
    // == false and awoke == true.
    stats.enabled = false;
    return {&root, &head, &stats};
}

TEST(EngineInstantiate, CopyCarriesFieldValuesAndWakesWithItsPlacementSet) {
    Engine engine;
    GameObject& player = engine.CreateObject("Player");
    const Zombie z = makeZombieTemplate(engine, player);
    EXPECT_FALSE(z.stats->awoke) << "a template never runs";

    const Vec3 at{3.0f, 0.0f, -4.0f};
    const Quat facing = eulerDegrees({0.0f, 90.0f, 0.0f});
    GameObject& copy = engine.Instantiate(*z.root, at, facing);
    Stats* s = copy.GetComponent<Stats>();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s, z.stats);
    EXPECT_FALSE(copy.isTemplate());
    EXPECT_EQ(copy.name(), "Zombie");
    EXPECT_EQ(copy.tag(), "Zombie");
    EXPECT_EQ(s->health, 250);
    EXPECT_FLOAT_EQ(s->speed, 1.5f);
    EXPECT_EQ(s->label, "runner");
    EXPECT_THAT(s->drops, ElementsAre(7));
    EXPECT_FALSE(s->enabled);
    EXPECT_EQ(s->target.get(), &player) << "a reference out of the tree stays";
    EXPECT_EQ(copy.transform().localScale, Vec3{2.0f});

    EXPECT_TRUE(s->awoke);
    EXPECT_EQ(s->positionAtAwake, at);
    // Two equal unit quaternions have a dot product of 1, and comparing that one number allows for
    // float rounding.
    EXPECT_FLOAT_EQ(glm::dot(s->rotationAtAwake, facing), 1.0f);

    Transform* head = copy.transform().Find("Head");
    ASSERT_NE(head, nullptr);
    EXPECT_NE(&head->gameObject(), z.head);
    // The template's own head has the same tag and was created earlier, so this also shows that
    // tag look-ups pass over templates.
    EXPECT_EQ(engine.FindWithTag("ZombieHead"), &head->gameObject());
    // 1.7 times the root's scale of 2 is 3.4, and a turn about the y axis leaves an offset along y
    // unchanged, so the head ends up at (3, 3.4, -4).
    EXPECT_NEAR(glm::distance(head->position(), at + Vec3{0.0f, 3.4f, 0.0f}), 0.0f, 1e-5f) << "scaled by its parent";

    s->health = 1;
    EXPECT_EQ(z.stats->health, 250) << "the copy is independent of its template";
}

TEST(EngineInstantiate, CopyHookPointsReferencesIntoTheCopyBeforeAwake) {
    Engine engine;
    std::size_t mapSize = 0;
    engine.setCopyHook([&mapSize](const Component& original, Component& copy, const CopyMap& map) {
        mapSize = map.size();
        remapHead(original, copy, map);
    });
    GameObject& player = engine.CreateObject("Player");
    const Zombie z = makeZombieTemplate(engine, player);

    GameObject& copy = engine.Instantiate(*z.root, Vec3{0.0f}, identityRotation());
    GameObject* copiedHead = &copy.transform().Find("Head")->gameObject();
    Stats& s = *copy.GetComponent<Stats>();
    EXPECT_EQ(mapSize, 3u) << "every copied object and component: two objects, one component";
    EXPECT_EQ(s.head.get(), copiedHead);
    EXPECT_EQ(s.headAtAwake, copiedHead) << "Awake already sees the remapped reference";
    EXPECT_EQ(z.stats->head.get(), z.head) << "the template keeps its own";
    EXPECT_EQ(s.target.get(), &player);
}

TEST(EngineInstantiate, CopyOfAnInactiveChildStaysInactiveAndWakesWhenActivated) {
    // Declared before the engine so that it is destroyed after it: the components still log their
    // OnDestroy while the engine ends.
    CallLog log;
    Engine engine;
    GameObject& gun = engine.CreateTemplate("Gun");
    gun.AddComponent<RecordingComponent>(log);
    GameObject& flash = engine.CreateObject("Flash", &gun);
    flash.AddComponent<RecordingComponent>(log);
    flash.SetActive(false);
    EXPECT_TRUE(log.empty());

    GameObject& copy = engine.Instantiate(gun);
    EXPECT_THAT(log, ElementsAre("Gun.Awake"));
    GameObject& copiedFlash = copy.transform().GetChild(0)->gameObject();
    EXPECT_FALSE(copiedFlash.activeSelf());
    EXPECT_EQ(engine.Find("Flash"), nullptr);

    // Lets the copied gun get its Start and first updates out of the way, so that the entries
    // checked below stem from activating the flash.
    engine.Tick(1.0f / 60.0f);
    log.clear();
    copiedFlash.SetActive(true);
    EXPECT_THAT(log, ElementsAre("Flash.Awake"));
    EXPECT_EQ(engine.Find("Gun/Flash"), &copiedFlash);
    log.clear();
    engine.Tick(1.0f / 60.0f);
    // A fixed step is longer than one 1/60 s frame but shorter than two, so the time of both ticks
    // together gives a single FixedUpdate. The flash gets its Start first, then each phase runs
    // through the gun before the flash.
    EXPECT_THAT(log, ElementsAre("Flash.Start", "Gun.FixedUpdate", "Flash.FixedUpdate", "Gun.Update", "Flash.Update"));
}

TEST(EngineInstantiate, UnderAParentKeepsTheLocalPlacement) {
    Engine engine;
    GameObject& parent = engine.CreateObject("Street");
    parent.transform().localPosition = Vec3{10.0f, 0.0f, 0.0f};
    parent.transform().localRotation = eulerDegrees({0.0f, 90.0f, 0.0f});
    GameObject& prefab = engine.CreateTemplate("Lamp");
    prefab.transform().localPosition = Vec3{0.0f, 0.0f, 2.0f};

    GameObject& copy = engine.Instantiate(prefab, &parent.transform());
    EXPECT_EQ(copy.transform().parent(), &parent.transform());
    // The parent's quarter turn about y carries the local (0, 0, 2) to (2, 0, 0), and its position
    // adds (10, 0, 0).
    EXPECT_NEAR(glm::distance(copy.transform().position(), Vec3{12.0f, 0.0f, 0.0f}), 0.0f, 1e-5f);

    GameObject& loose = engine.Instantiate(prefab);
    EXPECT_EQ(loose.transform().parent(), nullptr);
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ(loose.transform().position(), (Vec3{0.0f, 0.0f, 2.0f}));
}

TEST(EngineInstantiate, LiveObjectCopiedUnderItselfIsCopiedOnce) {
    Engine engine;
    GameObject& tree = engine.CreateObject("Tree");
    GameObject& branch = engine.CreateObject("Branch", &tree);
    // The new parent is part of the tree being copied, so a walk that also took in the children
    // added meanwhile would copy its own output.
    GameObject& copy = engine.Instantiate(tree, &tree.transform());
    ASSERT_EQ(tree.transform().childCount(), 2u);
    EXPECT_EQ(tree.transform().GetChild(1), &copy.transform());
    ASSERT_EQ(copy.transform().childCount(), 1u) << "the copy holds what the tree held before it was made";
    EXPECT_EQ(copy.transform().GetChild(0)->gameObject().name(), "Branch");

    const std::size_t before = engine.objects().size();
    GameObject& deeper = engine.Instantiate(tree, &branch.transform());
    // By now the tree holds Tree, Branch, the first copy and that copy's Branch, so 4 objects grow
    // to 8.
    EXPECT_EQ(engine.objects().size(), before * 2) << "under its own descendant: one copy of each object";
    EXPECT_EQ(deeper.transform().parent(), &branch.transform());
}

TEST(EngineInstantiate, TemplateCopyStaysOutOfTheSceneUntilInstantiated) {
    CallLog log;
    Engine engine;
    GameObject& source = engine.CreateTemplate("Barrel");
    source.AddComponent<RecordingComponent>(log);
    GameObject& staged = engine.CopyAsTemplate(source, nullptr);
    EXPECT_TRUE(staged.isTemplate());
    EXPECT_EQ(engine.Find("Barrel"), nullptr);
    EXPECT_TRUE(log.empty());
    // The source, the staged copy and this instance share one name, so a single log entry proves
    // that just one of them woke.
    engine.Instantiate(staged);
    EXPECT_THAT(log, ElementsAre("Barrel.Awake"));
}

} // namespace
} // namespace zt::coretest
