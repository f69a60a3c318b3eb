/*
 * Writes scenes as JSON into a temporary directory, loads them through the engine, and checks what
 * the widget components read from them. A test passes the objects' JSON to load(), which saves it
 * as scene 1 and loads that scene at once. SetUp must have registered the component types and
 * installed the scene files first, because the scene names its components by text. Good scenes are
 * checked through the loaded components, bad ones through the message of the Status that comes
 * back.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFiles.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "support/TempDir.h"

namespace zt::uitest {
namespace {

// Stands at the receiving end of a button's onClick. It records every argument in call order, so a
// test sees whether a click arrived, how often and with what value.
class Menu : public ComponentOf<Menu> {
public:
    std::vector<int> played;
    void PlayLevel(int level) { played.push_back(level); }
    // Ties the name used in scene data to the member function. Only "PlayLevel" is listed, so a
    // handler that asks for "Quit" on a Menu has to be refused.
    static void Describe(Fields<Menu>& f) { f.method("PlayLevel", &Menu::PlayLevel); }
};

class UiSceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerUiComponents(registry);
        registry.add<Menu>("Menu");
        // The active registry is a pointer to this fixture's own member, so it is valid only until
        // the fixture is destroyed; TearDown clears it before that.
        ComponentRegistry::setActive(&registry);
        // The index given here is what load() passes to LoadNow. Only Start.json is written before
        // the install; load() supplies Menu.json later.
        dir.write("build.json", R"({ "scenes": [ { "index": 0, "name": "Start", "file": "scenes/Start.json" },
                                                 { "index": 1, "name": "Menu", "file": "scenes/Menu.json" } ] })");
        dir.write("scenes/Start.json", R"({ "objects": [] })");
        auto installed = SceneFiles::install(engine, registry, dir.path());
        // A fatal check, because the next line takes the value out of the result and there is none
        // after a failure.
        ASSERT_TRUE(installed.ok()) << installed.message();
        files = installed.value();
    }
    void TearDown() override { ComponentRegistry::setActive(nullptr); }

    // Takes the inside of the "objects" array: one object or several separated by commas, without
    // the brackets. Each call overwrites the same file, so a test can load many scenes in turn.
    Status load(const std::string& objects) {
        dir.write("scenes/Menu.json", "{ \"objects\": [" + objects + "] }");
        return engine.scenes().LoadNow(1);
    }

    // Members are destroyed in reverse order, so the engine and the components in it go before the
    // registry that describes them.
    ComponentRegistry registry;
    Engine engine;
    test::TempDir dir;
    std::shared_ptr<SceneFiles> files;
};

TEST_F(UiSceneFileTest, WidgetsReadEveryFieldFromTheScene) {
    const Status s = load(R"(
      { "name": "Controller", "components": [ { "type": "Menu" } ] },
      { "name": "Canvas", "components": [ { "type": "Canvas", "sortOrder": 3 } ], "children": [
        { "name": "Play", "components": [
            { "type": "RectLayout", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
              "position": [20, -20], "size": [240, 60] },
            { "type": "Image", "color": "#ff800080", "sprite": "button_bg", "fillMethod": "horizontal",
              "fillAmount": 0.25, "blocksClicks": true },
            { "type": "Button", "interactable": true,
              "onClick": [ { "target": "Controller", "component": "Menu", "method": "PlayLevel", "argument": 1 } ] } ],
          "children": [ { "name": "Caption", "components": [
            { "type": "Text", "text": "PLAY", "fontSize": 28, "color": [1, 1, 1], "alignment": "center" } ] } ] },
        { "name": "LoadingBarSlider", "components": [ { "type": "Slider", "minValue": 0, "maxValue": 10, "value": 4 } ] }
      ] })");
    ASSERT_TRUE(s.ok()) << s.message();

    GameObject* play = engine.Find("Canvas/Play");
    ASSERT_NE(play, nullptr);
    // The anchor [0, 1] is the parent's bottom-left corner, (0, 720). The position moves the pivot
    // to (20, 700), and as the pivot is the button's own bottom-left corner, its top is at 700 -
    // 60 = 640.
    EXPECT_EQ(play->GetComponent<RectLayout>()->place(Rect{0, 0, 1280, 720}, 1.0f), (Rect{20, 640, 240, 60}));
    const Image* image = play->GetComponent<Image>();
    // The text form runs red, green, blue, alpha: ff is 1, and 80 is 128 of 255 for both green and
    // alpha.
    EXPECT_EQ(image->color, (Color{1.0f, 128 / 255.0f, 0.0f, 128 / 255.0f}));
    EXPECT_EQ(image->sprite, "button_bg");
    EXPECT_EQ(image->fillMethod, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    EXPECT_TRUE(image->blocksClicks);
    const Text* caption = engine.Find("Caption")->GetComponent<Text>();
    EXPECT_EQ(caption->text, "PLAY");
    EXPECT_FLOAT_EQ(caption->fontSize, 28.0f);
    EXPECT_EQ(caption->color, kWhite);
    EXPECT_EQ(caption->alignment, TextAlignment::Center);
    EXPECT_EQ(engine.Find("Canvas")->GetComponent<Canvas>()->sortOrder, 3);
    // Shows that maxValue was read too: under a new slider's upper limit of 1, the value 4 would
    // read as 1.
    EXPECT_FLOAT_EQ(engine.Find("LoadingBarSlider")->GetComponent<Slider>()->value(), 4.0f);

    // The handler finds its target by name outside the button's own canvas, and the argument 1
    // from the scene reaches PlayLevel.
    ASSERT_TRUE(play->GetComponent<Button>()->Click());
    EXPECT_EQ(engine.Find("Controller")->GetComponent<Menu>()->played, (std::vector<int>{1}));
}

TEST_F(UiSceneFileTest, BadWidgetValuesAreReportedWithTheirField) {
    // Each message is only a fragment of the expected text. In the Button case the target is the
    // widget itself, which carries no Menu, yet the complaint expected is about the method.
    const struct {
        const char* component;
        const char* message;
    } cases[] = {
        {R"({ "type": "Image", "fillAmount": 1.5 })", "field \"fillAmount\": a fill amount goes from 0 to 1"},
        {R"({ "type": "Image", "fillMethod": "spiral" })", "expected one of \"none\", \"horizontal\""},
        {R"({ "type": "Text", "alignment": "middle" })", "field \"alignment\": expected one of"},
        {R"({ "type": "Text", "color": [1, 2, 0] })", "colour parts go from 0 to 1"},
        {R"({ "type": "Text", "color": "#12345" })", "a colour is"},
        {R"({ "type": "RectLayout", "anchorMin": [0, 1.5] })", "field \"anchorMin\": both parts go from 0 to 1"},
        {R"({ "type": "RectLayout", "size": [10] })", "expected [x, y]"},
        {R"({ "type": "RectLayout", "portrait": { "pivot": [2, 0] } })", "field \"portrait\": both parts go from 0 to 1"},
        {R"({ "type": "RectLayout", "compact": { "where": [0, 0] } })", "unknown part \"where\""},
        {R"({ "type": "RectLayout", "compact": [0, 0] })", "field \"compact\": expected { } with any of"},
        {R"({ "type": "FlowLayout", "order": "spiral" })", "expected one of \"rows\", \"columns\""},
        {R"({ "type": "FlowLayout", "cell": [0, 60] })", "field \"cell\": both parts must be above 0"},
        {R"({ "type": "FlowLayout", "gap": -1 })", "field \"gap\": expected a number from 0 to 1000000"},
        {R"({ "type": "Canvas", "renderMode": "overlay" })", "expected one of \"screen\", \"world\""},
        {R"({ "type": "Canvas", "unitsPerPixel": 0 })", "units per pixel must be above 0"},
        {R"({ "type": "Button", "onClick": [ { "target": "Widget", "component": "Menu", "method": "Quit" } ] })",
         "has no operation \"Quit\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        const Status s = load(std::string(R"({ "name": "Widget", "components": [ )") + c.component + " ] }");
        // Stops the whole test at the first bad value that loads, since the checks below need an
        // error message.
        ASSERT_FALSE(s.ok());
        EXPECT_NE(s.message().find(c.message), std::string::npos) << s.message();
        // The object's name has to be in the message as well, so that whoever edits a scene can
        // find the faulty object.
        EXPECT_NE(s.message().find("Widget"), std::string::npos) << s.message();
    }
}

} // namespace
} // namespace zt::uitest
