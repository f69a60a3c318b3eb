// The session's expectations: each looks at the game as a player or a fresh process would
// and changes nothing in it.
#include <cmath>
#include <optional>

#include "game/GameRuntime.h"
#include "headless/ScriptRunner.h"
#include "headless/ScriptSteps.h"
#include "headless/ScriptValues.h"
#include "platform/media/AudioSystem.h"
#include "platform/media/RecordingAudioBackend.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Text.h"

namespace zt::script_steps {

namespace {
using namespace script_values;

RecordingAudioBackend* recorder(ScriptRunner& r) {
    AudioSystem* audio = r.game().engine().module<AudioSystem>();
    return audio ? dynamic_cast<RecordingAudioBackend*>(&audio->backend()) : nullptr;
}

StepResult compareStored(const std::string& what, const std::string& key, const std::string& want,
                         const std::optional<std::string>& got) {
    const std::string gotText = got ? quote(*got) : "absent";
    if (want == "absent") {
        if (got) return StepResult::missed(what + " " + quote(key) + " absent", gotText);
        return StepResult::ok();
    }
    if (!got || *got != want) return StepResult::missed(what + " " + quote(key) + " = " + quote(want), gotText);
    return StepResult::ok();
}
} // namespace

StepResult expectScene(ScriptRunner& r, const ScriptWords& a) {
    long long want = 0;
    (void)parseInt(a[0], want);
    const int got = r.game().engine().scenes().GetActiveScene().buildIndex;
    if (got != want) return StepResult::missed("scene " + a[0], "scene " + std::to_string(got));
    return StepResult::ok();
}

StepResult expectText(ScriptRunner& r, const ScriptWords& a) {
    GameObject* o = r.game().engine().Find(a[0]);
    Text* label = o ? o->GetComponent<Text>() : nullptr;
    if (!label) return StepResult::missed("an active text label " + quote(a[0]), "none");
    if (label->text != a[1]) return StepResult::missed(quote(a[1]), quote(label->text));
    return StepResult::ok();
}

StepResult expectActive(ScriptRunner& r, const ScriptWords& a) {
    const bool want = a[1] == "yes";
    const bool got = r.game().engine().Find(a[0]) != nullptr;
    if (got != want) {
        return StepResult::missed(quote(a[0]) + (want ? " active" : " not active"),
                                  got ? "active" : "not active (or absent)");
    }
    return StepResult::ok();
}

StepResult expectStore(ScriptRunner& r, const ScriptWords& a) {
    PrefStore& store = r.game().store();
    std::optional<std::string> got;
    if (store.HasKey(a[0])) got = store.GetString(a[0]);
    return compareStored("store", a[0], a[1], got);
}

StepResult expectSaved(ScriptRunner& r, const ScriptWords& a) {
    return compareStored("saved", a[0], a[1], r.game().store().PeekSaved(a[0]));
}

StepResult expectCount(ScriptRunner& r, const ScriptWords& a) {
    const std::string tag = a[0].substr(4);
    long long want = 0;
    (void)parseInt(a[1], want);
    const auto got = static_cast<long long>(r.game().engine().FindGameObjectsWithTag(tag).size());
    if (got != want) return StepResult::missed(std::to_string(want) + " objects tagged " + quote(tag), std::to_string(got));
    return StepResult::ok();
}

StepResult expectPlayed(ScriptRunner& r, const ScriptWords& a) {
    RecordingAudioBackend* sounds = recorder(r);
    if (!sounds) return StepResult::cannot("this game records no sound");
    if (!sounds->takePlayed(a[0])) return StepResult::missed(quote(a[0]) + " played", "not played since the last check");
    return StepResult::ok();
}

StepResult expectTimescale(ScriptRunner& r, const ScriptWords& a) {
    double want = 0;
    (void)parseNumber(a[0], want);
    const double got = r.game().engine().time().timeScale();
    if (std::abs(got - want) > 1e-6) return StepResult::missed("time scale " + a[0], numberText(got));
    return StepResult::ok();
}

} // namespace zt::script_steps
