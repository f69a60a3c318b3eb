/*
 * Pins down which objects the engine's look-ups by name, path, tag and component class return, and
 * in what order. Each test builds a small hierarchy, changes activity, tags or lifetime, and looks
 * again without a Tick in between, so the changes have to show at once. The expected results leave
 * out templates, destroyed objects and objects that are inactive themselves or through a parent.
 * Where several objects match, the one created first wins.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace zt::coretest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Has no behaviour of its own; its class is all the component look-ups need.
class Marker : public ComponentOf<Marker> {};

// Reduces a result to names, so one matcher checks both content and order and a mismatch prints
// readable text.
std::vector<std::string> names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (const GameObject* o : objects) out.push_back(o->name());
    return out;
}

TEST(EngineLookup, FindByNameSkipsInactiveObjectsAndThoseBelowInactiveParents) {
    Engine engine;
    GameObject& hiddenPanel = engine.CreateObject("PausePanel");
    hiddenPanel.SetActive(false);
    GameObject& canvas = engine.CreateObject("Canvas");
    GameObject& shownPanel = engine.CreateObject("PausePanel", &canvas);
    GameObject& label = engine.CreateObject("goldUI", &shownPanel);

    EXPECT_EQ(engine.Find("PausePanel"), &shownPanel) << "the first active one, past the inactive one";
    EXPECT_EQ(engine.Find("Canvas/PausePanel/goldUI"), &label);
    EXPECT_EQ(engine.Find("PausePanel/goldUI"), &label) << "a path may start below the root";
    // "anvas/PausePanel" is the tail of a real path, so a plain comparison of text endings would
    // wrongly accept it.
    EXPECT_EQ(engine.Find("anvas/PausePanel"), nullptr) << "path parts match whole names";

    // The older PausePanel is still inactive, so with the canvas off neither object of that name
    // qualifies.
    canvas.SetActive(false);
    EXPECT_EQ(engine.Find("PausePanel"), nullptr);
    EXPECT_EQ(engine.Find("goldUI"), nullptr) << "inactive through its grandparent";

    hiddenPanel.SetActive(true);
    EXPECT_EQ(engine.Find("PausePanel"), &hiddenPanel);
}

TEST(EngineLookup, TemplatesAreNeverFound) {
    Engine engine;
    GameObject& prefab = engine.CreateTemplate("Zombie");
    prefab.setTag("Zombie");
    prefab.AddComponent<Marker>();
    EXPECT_EQ(engine.Find("Zombie"), nullptr);
    EXPECT_EQ(engine.FindWithTag("Zombie"), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Marker>(), nullptr);
    // A template does not count as a live object either, although the engine holds it.
    EXPECT_EQ(engine.liveObjectCount(), 0u);
}

TEST(EngineLookup, FirstWithTagFollowsCreationOrder) {
    Engine engine;
    for (const char* name : {"H1", "H2", "H3"}) engine.CreateObject(name).setTag("Human");
    GameObject* parent = engine.Find("H2");
    // In the hierarchy this object comes between H2 and H3, but it is created last, so the two
    // possible orders give different lists.
    engine.CreateObject("H2child", parent).setTag("Human");
    EXPECT_EQ(engine.FindWithTag("Human")->name(), "H1");
    EXPECT_THAT(names(engine.FindGameObjectsWithTag("Human")), ElementsAre("H1", "H2", "H3", "H2child"))
        << "creation order, not the order of the hierarchy";

    // Re-tagging back does not move an object to the end: it keeps its creation place.
    GameObject& h1 = *engine.Find("H1");
    h1.setTag("Untagged");
    h1.setTag("Human");
    EXPECT_EQ(engine.FindWithTag("Human"), &h1);
}

TEST(EngineLookup, ReTaggingMovesAnObjectBetweenTagsAtOnce) {
    Engine engine;
    GameObject& a = engine.CreateObject("A");
    GameObject& b = engine.CreateObject("B");
    a.setTag("Zombie");
    b.setTag("Zombie");
    a.setTag("Untagged"); // a dead zombie drops out of every look-up
    EXPECT_EQ(engine.FindWithTag("Zombie"), &b);
    EXPECT_THAT(names(engine.FindGameObjectsWithTag("Untagged")), ElementsAre("A"));
    EXPECT_TRUE(a.CompareTag("Untagged"));

    b.setTag("");
    EXPECT_EQ(b.tag(), GameObject::kUntagged) << "the empty tag is Untagged";
    EXPECT_EQ(engine.FindWithTag("Zombie"), nullptr);
    EXPECT_THAT(engine.FindGameObjectsWithTag("zombie"), IsEmpty()) << "tags compare as exact text";
}

TEST(EngineLookup, InactiveObjectsAreSkippedByTagLookups) {
    Engine engine;
    GameObject& first = engine.CreateObject("First");
    first.setTag("Furgao");
    GameObject& second = engine.CreateObject("Second");
    second.setTag("Furgao");
    first.SetActive(false);
    EXPECT_EQ(engine.FindWithTag("Furgao"), &second);
    EXPECT_THAT(names(engine.FindGameObjectsWithTag("Furgao")), ElementsAre("Second"));
    // Activating the older object puts it ahead of Second again: its place comes from creation,
    // not from when it became active.
    first.SetActive(true);
    EXPECT_EQ(engine.FindWithTag("Furgao"), &first);
}

TEST(EngineLookup, DestroyedObjectsLeaveEveryLookUpAtOnce) {
    Engine engine;
    GameObject& a = engine.CreateObject("Van");
    a.setTag("Furgao");
    a.AddComponent<Marker>();
    GameObject& child = engine.CreateObject("Wheel", &a);
    child.setTag("Wheel");
    GameObject& b = engine.CreateObject("Van");
    b.setTag("Furgao");
    Marker& bMarker = b.AddComponent<Marker>();

    // Destroying the van takes its child along, so Wheel vanishes from the look-ups by name and
    // tag too, and the count drops from 3 to 1. The second van shares the name, tag and component
    // class, so each look-up must move on to it instead of coming back empty.
    engine.Destroy(a);
    EXPECT_EQ(engine.Find("Van"), &b);
    EXPECT_EQ(engine.Find("Wheel"), nullptr);
    EXPECT_EQ(engine.FindWithTag("Furgao"), &b);
    EXPECT_EQ(engine.FindWithTag("Wheel"), nullptr);
    EXPECT_THAT(names(engine.FindGameObjectsWithTag("Furgao")), ElementsAre("Van"));
    EXPECT_EQ(engine.FindObjectOfType<Marker>(), &bMarker);
    EXPECT_EQ(engine.liveObjectCount(), 1u);

    // The reference is still usable because Destroy only takes the object out of the look-ups; its
    // memory is released in a later Tick.
    a.setTag("Human"); // late re-tag of a destroyed object must not bring it back
    EXPECT_EQ(engine.FindWithTag("Human"), nullptr);

    // Destroying a component leaves its object alive, so b is the one object that remains after
    // the Tick below.
    engine.Destroy(bMarker);
    EXPECT_EQ(b.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Marker>(), nullptr);
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(engine.objects().size(), 1u);
}

TEST(EngineLookup, ComponentLookUpsWalkChildrenAndParents) {
    Engine engine;
    GameObject& root = engine.CreateObject("Root");
    GameObject& mid = engine.CreateObject("Mid", &root);
    GameObject& leaf = engine.CreateObject("Leaf", &mid);
    Marker& onLeaf = leaf.AddComponent<Marker>();
    Marker& onRoot = root.AddComponent<Marker>();
    // Both searches begin at the object itself. Mid has no Marker, so the downward search goes on
    // to Leaf and the upward one to Root, while Leaf finds its own before reaching Root's.
    EXPECT_EQ(mid.GetComponentInChildren<Marker>(), &onLeaf);
    EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &onLeaf);
    EXPECT_EQ(mid.GetComponentInParent<Marker>(), &onRoot);

    // Leaf's own flag stays on, yet the search skips it because its parent is inactive; passing
    // true includes such objects.
    mid.SetActive(false);
    EXPECT_EQ(mid.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(mid.GetComponentInChildren<Marker>(true), &onLeaf);
}

} // namespace
} // namespace zt::coretest
