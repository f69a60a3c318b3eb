// The session commands that act on the game, each through the path a player or the
// runtime uses.
#include "game/GameRuntime.h"
#include "headless/ScriptObjects.h"
#include "headless/ScriptRunner.h"
#include "headless/ScriptSteps.h"
#include "headless/ScriptValues.h"
#include "platform/ads/AdProviders.h"
#include "platform/app/Camera.h"
#include "platform/app/Input.h"
#include "platform/physics/Collider.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

namespace zt::script_steps {

namespace {
using namespace script_values;

StepResult press(ScriptRunner& r, Input::Action action) {
    Input* input = r.game().engine().module<Input>();
    if (!input) return StepResult::cannot("this game takes no input");
    input->press(action);
    r.frame();
    return StepResult::ok();
}

StepResult done(const Status& s) { return s.ok() ? StepResult::ok() : StepResult::cannot(s.message()); }
} // namespace

StepResult scene(ScriptRunner& r, const ScriptWords& a) {
    // An unknown scene is reported by the game and leaves it where it is.
    SceneManager& scenes = r.game().engine().scenes();
    long long index = 0;
    if (parseInt(a[0], index)) (void)scenes.LoadScene(static_cast<int>(index));
    else (void)scenes.LoadScene(a[0]);
    r.frame();
    return StepResult::ok();
}

StepResult wait(ScriptRunner& r, const ScriptWords& a) {
    double s = 0;
    (void)parseNumber(a[0], s);
    r.waitSeconds(s);
    return StepResult::ok();
}

StepResult frames(ScriptRunner& r, const ScriptWords& a) {
    long long n = 0;
    (void)parseInt(a[0], n);
    for (long long i = 0; i < n; ++i) r.frame();
    return StepResult::ok();
}

StepResult click(ScriptRunner& r, const ScriptWords& a) {
    // A press on something that is not there or not pressable is a press that did
    // nothing, as for a player; an expectation after it tells.
    if (Button* b = UiSystem::findButton(r.game().engine(), a[0])) (void)b->Click();
    r.frame();
    return StepResult::ok();
}

StepResult aim(ScriptRunner& r, const ScriptWords& a) {
    Engine& engine = r.game().engine();
    GameObject* target = ScriptObjectName::parse(a[0]).value().find(engine);
    if (!target) return StepResult::missed("an active object " + quote(a[0]) + " to aim at", "none");
    Camera* camera = Camera::main(engine);
    if (!camera) return StepResult::missed("a main camera", "none");
    const Collider* collider = target->GetComponentInChildren<Collider>();
    const Vec3 point = collider ? collider->worldCenter() : target->transform().position();
    camera->transform().LookAt(point);
    return StepResult::ok();
}

StepResult fire(ScriptRunner& r, const ScriptWords&) { return press(r, Input::Action::Fire); }
StepResult changeWeapon(ScriptRunner& r, const ScriptWords&) { return press(r, Input::Action::ChangeWeapon); }
StepResult scope(ScriptRunner& r, const ScriptWords&) { return press(r, Input::Action::Scope); }

StepResult storeSet(ScriptRunner& r, const ScriptWords& a) {
    PrefStore& store = r.game().store();
    const std::string& key = a[0];
    const std::string& form = a[1];
    const std::string& value = a[2];
    if (form == "int") {
        long long n = 0;
        (void)parseInt(value, n);
        store.SetInt(key, static_cast<std::int32_t>(n));
    } else if (form == "flag") {
        store.SetBool(key, value == "True");
    } else {
        store.SetString(key, value);
    }
    store.Save();
    return StepResult::ok();
}

StepResult storeClear(ScriptRunner& r, const ScriptWords&) {
    PrefStore& store = r.game().store();
    store.DeleteAll();
    store.Save();
    return StepResult::ok();
}

StepResult adsSetting(ScriptRunner& r, const ScriptWords& a) {
    AdProviders* ads = r.game().engine().module<AdProviders>();
    if (!ads) return StepResult::cannot("this game has no ad providers");
    return done(ads->applySettingWord(a[0]));
}

StepResult adsHold(ScriptRunner& r, const ScriptWords& a) {
    // Ads stay on screen, as a player sees them, until `ads end` closes or skips them.
    // `ads hold off`: back to ads that open and end by themselves at the next frame.
    AdProviders* ads = r.game().engine().module<AdProviders>();
    if (!ads) return StepResult::cannot("this game has no ad providers");
    const bool off = a[0] == "off";
    double s = 0;
    if (!off) (void)parseNumber(a[0], s);
    AdSettings held = ads->settings();
    held.autoResolve = off;
    held.showSeconds = s;
    return done(ads->setSettings(held));
}

StepResult adsEnd(ScriptRunner& r, const ScriptWords& a) {
    // The overlay's Close or Skip; the ad ends at the next frame start.
    AdProviders* ads = r.game().engine().module<AdProviders>();
    if (!ads) return StepResult::cannot("this game has no ad providers");
    if (!ads->showing()) return StepResult::missed("an ad on screen", "none");
    if (a[0] == "close") ads->finishShowing();
    else ads->skipShowing();
    r.frame();
    return StepResult::ok();
}

StepResult adsPlacement(ScriptRunner& r, const ScriptWords& a) {
    // One placement of the video-ad service; the others stay as they are.
    AdProviders* ads = r.game().engine().module<AdProviders>();
    if (!ads) return StepResult::cannot("this game has no ad providers");
    auto changed = applyPlacementSettingWord(a[0], a[1], ads->settings());
    if (!changed) return StepResult::cannot(changed.message());
    return done(ads->setSettings(changed.value()));
}

StepResult screenshot(ScriptRunner& r, const ScriptWords& a) { return done(r.screenshot(a[0])); }

StepResult restart(ScriptRunner& r, const ScriptWords& a) { return done(r.restart(!a.empty())); }

StepResult waitUntil(ScriptRunner& r, const ScriptWords& a) {
    // Checked when the session was read.
    const ScriptCommand expectation = awaitedExpectation(a).value();
    double seconds = 0;
    (void)parseNumber(a.back(), seconds);
    StepResult last;
    r.waitUntil(seconds, [&] {
        last = expectation.verb->run(r, expectation.args);
        return last.kind != StepResult::Kind::Missed;
    });
    if (last.kind == StepResult::Kind::Missed) last.expected += " within " + a.back() + " s";
    return last;
}

} // namespace zt::script_steps
