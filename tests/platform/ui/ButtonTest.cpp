/*
 * Checks what one press of a button runs, in which order, and when it is refused. The fixture
 * gives the button one call from the scene and one handler from code, both writing to the same
 * log, so the order of the entries shows the order of the run. Later tests let a handler hide,
 * destroy or rebind the button in the middle of a press, then look at what that press still ran
 * and, for hiding and rebinding, at what the next one does.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneCall.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiComponents.h"

namespace zt::uitest {
namespace {

// Records what the scene's calls and the code's handlers did, in order.
class ClickLog : public ComponentOf<ClickLog> {
public:
    std::vector<std::string> entries;
    void Record(const std::string& what) { entries.push_back(what); }
    void HideSelf() { gameObject().SetActive(false); }
    static void Describe(Fields<ClickLog>& f) {
        // Scene calls find methods by these names, so the strings passed to call() must match
        // them.
        f.method("Record", &ClickLog::Record).method("HideSelf", &ClickLog::HideSelf);
    }
};

// The target is held as a Ref and the method as text, so both are resolved at the press. HideSelf
// takes no argument and leaves the default Json.
SceneCall call(GameObject& target, const char* method, Json argument = Json()) {
    SceneCall c;
    c.target = Ref<GameObject>(target);
    c.component = "ClickLog";
    c.method = method;
    c.argument = std::move(argument);
    return c;
}

// Outer canvas > inner canvas > panel > button, with the log on its own object.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerUiComponents(registry);
        registry.add<ClickLog>("ClickLog");
        ComponentRegistry::setActive(&registry);
        outer.AddComponent<Canvas>();
        inner.AddComponent<Canvas>();
        button.sceneCalls = {call(logObject, "Record", "scene")};
        button.onClick.Subscribe([this] { log.Record("code"); });
    }
    // The active registry is a pointer to this fixture's member, so it is cleared before the
    // member is destroyed and the pointer dangles.
    void TearDown() override { ComponentRegistry::setActive(nullptr); }

public: // the refusal table below spoils these
    // Members are built in this order and each reference comes from one above it: engine before
    // objects, parents before children.
    ComponentRegistry registry;
    Engine engine;
    GameObject& outer = engine.CreateObject("Hud");
    GameObject& inner = engine.CreateObject("Inner", &outer);
    GameObject& panel = engine.CreateObject("Panel", &inner);
    GameObject& buttonObject = engine.CreateObject("Fire", &panel);
    Button& button = buttonObject.AddComponent<Button>();
    // Outside the button's branch, so hiding the panel or destroying the button leaves the log
    // working.
    GameObject& logObject = engine.CreateObject("Log");
    ClickLog& log = logObject.AddComponent<ClickLog>();
};

TEST_F(ButtonTest, APressRunsTheScenesCallsThenTheCodesHandlers) {
    // A second entry of each kind shows the order within a kind as well as between the two.
    button.sceneCalls.push_back(call(logObject, "Record", "scene 2"));
    button.onClick.Subscribe([this] { log.Record("code 2"); });

    EXPECT_TRUE(button.Click());
    EXPECT_EQ(log.entries, (std::vector<std::string>{"scene", "scene 2", "code", "code 2"}));
}

struct Refusal {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* label;
    // Takes the fixture as an argument because the table is built before any fixture exists.
    std::function<void(ButtonTest&)> spoil;
};

class ButtonRefusalTest : public ButtonTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ButtonRefusalTest, APressThatCannotBeMadeRunsNoHandler) {
    GetParam().spoil(*this);
    EXPECT_FALSE(button.pressable());
    // Click() is made although pressable() said no: it has to refuse by itself, not rely on the
    // caller asking first.
    EXPECT_FALSE(button.Click());
    EXPECT_TRUE(log.entries.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ui, ButtonRefusalTest,
    ::testing::Values(
        Refusal{"ObjectInactive", [](ButtonTest& fx) { fx.buttonObject.SetActive(false); }},
        Refusal{"ParentInactive", [](ButtonTest& fx) { fx.panel.SetActive(false); }},
        Refusal{"ButtonDisabled", [](ButtonTest& fx) { fx.button.enabled = false; }},
        Refusal{"NotInteractable", [](ButtonTest& fx) { fx.button.interactable = false; }},
        Refusal{"CanvasDisabled", [](ButtonTest& fx) { fx.inner.GetComponent<Canvas>()->enabled = false; }},
        Refusal{"OuterCanvasDisabled", [](ButtonTest& fx) { fx.outer.GetComponent<Canvas>()->enabled = false; }},
        Refusal{"ObjectDestroyed", [](ButtonTest& fx) { fx.engine.Destroy(fx.buttonObject); }}),
    [](const ::testing::TestParamInfo<Refusal>& p) { return std::string(p.param.label); });

// The press has been made once it begins: a handler that hides the button does not take
// it back from the handlers after it, but the next press finds the button gone.
TEST_F(ButtonTest, AHandlerThatHidesTheButtonLetsThePressFinish) {
    // HideSelf acts on its own object, so the button needs a ClickLog too. It records nothing,
    // which is why three entries are expected from four handlers.
    buttonObject.AddComponent<ClickLog>();
    button.sceneCalls = {call(logObject, "Record", "scene"), call(buttonObject, "HideSelf"),
                         call(logObject, "Record", "scene after")};

    EXPECT_TRUE(button.Click());
    EXPECT_EQ(log.entries, (std::vector<std::string>{"scene", "scene after", "code"}));
    EXPECT_FALSE(buttonObject.activeSelf());

    EXPECT_FALSE(button.Click());
    EXPECT_EQ(log.entries.size(), 3u);
}

TEST_F(ButtonTest, AHandlerThatDestroysTheButtonLetsThePressFinish) {
    // Drops the fixture's handler, so the destroying one runs first and another still follows it.
    button.onClick.Clear();
    button.onClick.Subscribe([this] { engine.Destroy(buttonObject); });
    button.onClick.Subscribe([this] { log.Record("after destroy"); });

    EXPECT_TRUE(button.Click());
    EXPECT_EQ(log.entries, (std::vector<std::string>{"scene", "after destroy"}));
    // Destroy() only marks the end: the button has to last through its own press, and is gone from
    // Find() after this tick.
    engine.Tick(1.0f / 60);
    EXPECT_EQ(engine.Find("Fire"), nullptr);
}

TEST_F(ButtonTest, AHandlerThatRebindsTheButtonAffectsTheNextPressOnly) {
    button.onClick.Clear();
    // Changes both lists while the press is going through them. The first press logs only "scene";
    // the second has no scene calls and logs one "added", as the one subscribed during it waits
    // for the next.
    button.onClick.Subscribe([this] {
        button.sceneCalls.clear();
        button.onClick.Subscribe([this] { log.Record("added"); });
    });

    button.Click();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"scene"}));
    button.Click();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"scene", "added"}));
}

TEST_F(ButtonTest, ACopyKeepsTheScenesCallsButNotTheCodesHandlers) {
    // Set before copying to show that the field is carried over, then turned back on so that the
    // copy can be pressed.
    button.interactable = false;
    GameObject& copy = engine.Instantiate(buttonObject);
    Button* copied = copy.GetComponent<Button>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->interactable);
    copied->interactable = true;

    EXPECT_TRUE(copied->Click());
    EXPECT_EQ(log.entries, (std::vector<std::string>{"scene"}));
}

TEST_F(ButtonTest, AScenesCallToAnObjectThatIsGoneIsSkipped) {
    GameObject& doomed = engine.CreateObject("Doomed");
    ClickLog& doomedLog = doomed.AddComponent<ClickLog>();
    // Placed first, so the skipped call must not stop the ones behind it.
    button.sceneCalls.insert(button.sceneCalls.begin(), call(doomed, "Record", "never"));
    engine.Destroy(doomed);

    EXPECT_TRUE(button.Click());
    // No tick has run since Destroy(), so the doomed log can still be read.
    EXPECT_TRUE(doomedLog.entries.empty());
    EXPECT_EQ(log.entries, (std::vector<std::string>{"scene", "code"}));
}

} // namespace
} // namespace zt::uitest
