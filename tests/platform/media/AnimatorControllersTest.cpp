/*
 * Checks how animator controllers are loaded from JSON, shared, refused and reported. A test
 * writes files into its own folder below the temporary directory, then asks the
 * AnimatorControllers module of a real Engine for them by name. Problems with files come back as
 * texts in reports_, through the engine's report callback, and the tests count and search those
 * texts. A file has to be written before the first get of its name, as loading happens there.
 */
#include "platform/media/AnimatorControllers.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/media/Animator.h"

namespace zt {
namespace {

// Engine settings whose reports land in `reports`.
EngineSettings reportingTo(std::vector<std::string>& reports) {
    EngineSettings s;
    // The lambda holds a reference, so the vector must live at least as long as the engine that
    // uses these settings.
    s.report = [&reports](const std::string& m) { reports.push_back(m); };
    return s;
}

namespace fs = std::filesystem;

// A data folder of its own per test, with animators/NAME.json written by the test.
class AnimatorControllersTest : public ::testing::Test {
protected:
    // The running test's name is part of the path, so tests of this fixture do not share files.
    AnimatorControllersTest()
        : root_(fs::temp_directory_path() /
                ("zedtown-animators-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))),
          engine_(reportingTo(reports_)) {
        // Clears what an interrupted earlier run may have left, so that a test sees only the files
        // it writes itself.
        fs::remove_all(root_);
        fs::create_directories(root_ / "animators");
        // The engine takes ownership of the module; controllers_ only points at it. The module
        // gets the root folder and looks in animators/ below it.
        controllers_ = &engine_.addModule(std::make_unique<AnimatorControllers>(engine_, root_.string()));
    }
    ~AnimatorControllersTest() override { fs::remove_all(root_); }

    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // a following get reads the whole text.
        std::ofstream(root_ / "animators" / (name + ".json")) << text;
    }

    fs::path root_;
    // Must stay declared before engine_: members are built in this order and destroyed in reverse,
    // so the report callback has a live vector for the engine's whole life.
    std::vector<std::string> reports_;
    Engine engine_;
    AnimatorControllers* controllers_ = nullptr;
};

// The smallest text the tests use as a valid controller: one state with nothing but a name.
constexpr const char* kMinimal = R"({ "states": [ { "name": "Idle" } ] })";

TEST_F(AnimatorControllersTest, ParsesOnceAndSharesTheController) {
    write("idle", kMinimal);
    auto first = controllers_->get("idle");
    ASSERT_TRUE(first);
    // The second get must give the same controller object, not an equal one parsed again.
    EXPECT_EQ(first, controllers_->get("idle"));
    EXPECT_EQ(first->states()[0].pose, "Idle"); // the pose defaults to the state's name
    EXPECT_EQ(first->defaultState(), 0);        // and the first state is the default
    EXPECT_TRUE(reports_.empty());
}

TEST_F(AnimatorControllersTest, EachBrokenFileIsReportedOnceWithItsFileAndProblem) {
    struct Case {
        const char* name;
        const char* text;
        const char* problem;
    };
    // The problem texts are fragments of the expected message. States and transitions are counted
    // from 1 in messages, so the second "A" is "state 2", although states()[0] is the first state
    // in code.
    const std::vector<Case> cases = {
        {"not_json", "{ \"states\": [ ", "not valid JSON"},
        {"no_states", "{ \"states\": [] }", "\"states\" must be a list of at least one state"},
        {"typo_in_state", R"({ "states": [ { "name": "Walk", "rootMotionSpeeed": 1 } ] })",
         "state 1 \"Walk\": unknown key \"rootMotionSpeeed\""},
        {"twice", R"({ "states": [ { "name": "A" }, { "name": "A" } ] })", "state 2 \"A\": declared twice"},
        {"loop_without_length", R"({ "states": [ { "name": "Walk", "loop": true } ] })", "needs a \"length\""},
        {"negative_length", R"({ "states": [ { "name": "Walk", "length": -1 } ] })", "must not be negative"},
        {"bad_default", R"({ "defaultState": "Run", "states": [ { "name": "Walk" } ] })",
         "\"defaultState\" names no state: \"Run\""},
        {"unknown_to", R"({ "states": [ { "name": "A" } ], "transitions": [ { "from": "A", "to": "B" } ] })",
         "transition 1: \"to\" names no state: \"B\""},
        {"unknown_parameter",
         R"({ "states": [ { "name": "A" }, { "name": "B" } ],
              "transitions": [ { "from": "A", "to": "B", "conditions": [ { "trigger": "Go" } ] } ] })",
         "no parameter named \"Go\""},
        {"wrong_kind",
         R"({ "parameters": [ { "name": "Go", "type": "bool" } ], "states": [ { "name": "A" }, { "name": "B" } ],
              "transitions": [ { "from": "A", "to": "B", "conditions": [ { "trigger": "Go" } ] } ] })",
         "parameter \"Go\" is of another type"},
        {"bool_without_value",
         R"({ "parameters": [ { "name": "Go", "type": "bool" } ], "states": [ { "name": "A" }, { "name": "B" } ],
              "transitions": [ { "from": "A", "to": "B", "conditions": [ { "bool": "Go" } ] } ] })",
         "needs \"is\""},
        {"float_both_ways",
         R"({ "parameters": [ { "name": "S", "type": "float" } ], "states": [ { "name": "A" }, { "name": "B" } ],
              "transitions": [ { "from": "A", "to": "B", "conditions": [ { "float": "S", "greater": 1, "less": 2 } ] } ] })",
         "exactly one of"},
        {"bad_type", R"({ "parameters": [ { "name": "S", "type": "int" } ], "states": [ { "name": "A" } ] })",
         "type \"int\" is not one of"},
    };
    for (const Case& c : cases) {
        write(c.name, c.text);
        // Reports of the previous case must go, or the count below would grow from case to case.
        reports_.clear();
        EXPECT_FALSE(controllers_->get(c.name)) << c.name;
        // The second get fails again but must add no report, which is why exactly one is expected
        // after two calls.
        EXPECT_FALSE(controllers_->get(c.name)) << c.name;
        ASSERT_EQ(reports_.size(), 1u) << c.name;
        // The file name and the problem are searched separately, so the wording between them may
        // change without breaking the test.
        EXPECT_NE(reports_[0].find("animators/" + std::string(c.name) + ".json: "), std::string::npos) << reports_[0];
        EXPECT_NE(reports_[0].find(c.problem), std::string::npos) << reports_[0];
    }
}

TEST_F(AnimatorControllersTest, ABrokenControllerLeavesItsAnimatorsIdleWithOneReport) {
    // Valid JSON with a number where the name belongs, so the failure comes from checking the
    // content and not from parsing.
    write("broken", "{ \"states\": [ { \"name\": 3 } ] }");
    std::vector<Animator*> animators;
    for (int i = 0; i < 3; ++i) {
        Animator& a = engine_.CreateObject("Zombie").AddComponent<Animator>();
        a.controller = "broken";
        animators.push_back(&a);
    }
    // Three animators over five frames could ask 15 times for the same broken controller; a single
    // report is allowed.
    for (int i = 0; i < 5; ++i) engine_.Tick(1.0f / 60.0f);
    for (Animator* a : animators) {
        // Play without a usable controller must do nothing, so the state name stays empty.
        a->Play("Idle");
        EXPECT_EQ(a->currentState(), "");
    }
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_NE(reports_[0].find("broken.json"), std::string::npos);
    EXPECT_NE(reports_[0].find("\"name\" must be a non-empty text"), std::string::npos) << reports_[0];
}

TEST_F(AnimatorControllersTest, NamesThatLeaveTheFolderAreRefused) {
    // The cases are a step up to the parent, a subfolder and a leading dot.
    for (const char* name : {"../secret", "a/b", ".hidden"}) {
        reports_.clear();
        EXPECT_FALSE(controllers_->get(name));
        ASSERT_EQ(reports_.size(), 1u) << name;
        // The text shows that the name itself was refused, rather than a file looked for and not
        // found.
        EXPECT_NE(reports_[0].find("not a controller name"), std::string::npos) << reports_[0];
    }
}

TEST_F(AnimatorControllersTest, DefineAddsAControllerFromText) {
    EXPECT_TRUE(controllers_->define("inline", kMinimal).ok());
    // No file of this name was written, so get can only be answered from the defined text.
    EXPECT_TRUE(controllers_->get("inline"));
    // An array is valid JSON but no controller, and the failure shows in the returned Status.
    const Status bad = controllers_->define("bad", "[]");
    EXPECT_FALSE(bad.ok());
    EXPECT_TRUE(reports_.empty()); // a defined text's error goes to the caller
}

} // namespace
} // namespace zt
