// The session's expectations: each looks at the game as a player or a fresh process would
// and changes nothing in it.
#include <cmath>
#include <optional>

#include "game/GameRuntime.h"
#include "headless/ScriptObjects.h"
#include "headless/ScriptRunner.h"
#include "headless/ScriptSteps.h"
#include "headless/ScriptValues.h"
#include "platform/ads/AdProviders.h"
#include "platform/app/Application.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/media/AudioSystem.h"
#include "platform/media/RecordingAudioBackend.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Text.h"

namespace zt::script_steps {

namespace {
using namespace script_values;

// Null when the game has no AudioSystem or its backend is of another class than
// RecordingAudioBackend. expectPlayed and expectNotPlayed turn that null into a `cannot` result,
// so the session ends with status 2 and not with 1.
RecordingAudioBackend* recorder(ScriptRunner& r) {
    AudioSystem* audio = r.game().engine().module<AudioSystem>();
    return audio ? dynamic_cast<RecordingAudioBackend*>(&audio->backend()) : nullptr;
}

// The component of that registered type name on the named object, or why there is none.
struct Found {
    Component* component = nullptr;
    StepResult miss;
};
// Both callers' rows have had checkComponent parse the same object word beforehand, so value() is
// taken without a test. The object is looked up at the moment of the call, and a missing one is a
// miss, not a `cannot`.
Found findComponent(ScriptRunner& r, const std::string& objectWord, const std::string& typeName) {
    GameObject* o = ScriptObjectName::parse(objectWord).value().find(r.game().engine());
    if (!o) return {nullptr, StepResult::missed("an active object " + quote(objectWord), "none")};
    const ComponentRegistry& registry = r.game().registry();
    // Takes the first component whose registered name is equal, so of two of one type on the
    // object the second is not looked at. A component whose type the registry does not hold is
    // passed over.
    for (Component* c : o->GetComponents<Component>()) {
        const ComponentType* type = registry.find(c->type());
        if (type && type->name == typeName) return {c, StepResult::ok()};
    }
    return {nullptr, StepResult::missed("component " + typeName + " on " + quote(objectWord), "none")};
}

// Builds the text that expectAd compares and prints. Spaces in the kind become dashes because the
// script writes a kind as one word: `rewarded video` with the name main gives `rewarded-video
// "main"`.
std::string adText(const ShowingAd* ad) {
    if (!ad) return "none";
    std::string kind = toString(ad->kind);
    for (char& c : kind) {
        if (c == ' ') c = '-';
    }
    return kind + " " + quote(ad->name);
}

// Shared by expectStore and expectSaved, which differ just in where `got` comes from. The word
// absent is tested before the values, so it asks for a missing key. Values are compared as exact
// text: a stored 10 does not hold for 10.0.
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
    // The int index is widened to long long here, so a wanted number beyond 32 bits is a plain
    // miss and does not wrap round to a real index.
    if (got != want) return StepResult::missed("scene " + a[0], "scene " + std::to_string(got));
    return StepResult::ok();
}

StepResult expectText(ScriptRunner& r, const ScriptWords& a) {
    // The word goes to Find as it stands; tag: and #K are not split off as they are in
    // findComponent. No object and an object without a Text give the same miss.
    GameObject* o = r.game().engine().Find(a[0]);
    Text* label = o ? o->GetComponent<Text>() : nullptr;
    if (!label) return StepResult::missed("an active text label " + quote(a[0]), "none");
    if (label->text != a[1]) return StepResult::missed(quote(a[1]), quote(label->text));
    return StepResult::ok();
}

StepResult expectActive(ScriptRunner& r, const ScriptWords& a) {
    const bool want = a[1] == "yes";
    // `no` holds for a name that does not exist as well as for an inactive object, since a null
    // from Find is all this looks at.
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
    // HasKey decides between absent and stored, so a key stored with empty text still counts as
    // present.
    if (store.HasKey(a[0])) got = store.GetString(a[0]);
    return compareStored("store", a[0], a[1], got);
}

StepResult expectSaved(ScriptRunner& r, const ScriptWords& a) {
    return compareStored("saved", a[0], a[1], r.game().store().PeekSaved(a[0]));
}

StepResult expectCount(ScriptRunner& r, const ScriptWords& a) {
    // checkExpectCount has made sure of the four characters `tag:`, so `tag:crate` leaves `crate`.
    // The rest is used whole: a #K would be part of the tag, not an index.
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
    // This call takes what it reports, where expectNotPlayed only looks, so the order of `expect
    // played` lines matters.
    if (!sounds->takePlayed(a[0])) return StepResult::missed(quote(a[0]) + " played", "not played since the last check");
    return StepResult::ok();
}

StepResult expectTimescale(ScriptRunner& r, const ScriptWords& a) {
    double want = 0;
    (void)parseNumber(a[0], want);
    const double got = r.game().engine().time().timeScale();
    // A tolerance instead of equality, because 0.1 held as a float is about 1.5e-9 away from the
    // parsed double.
    if (std::abs(got - want) > 1e-6) return StepResult::missed("time scale " + a[0], numberText(got));
    return StepResult::ok();
}

StepResult expectNotPlayed(ScriptRunner& r, const ScriptWords& a) {
    RecordingAudioBackend* sounds = recorder(r);
    if (!sounds) return StepResult::cannot("this game records no sound");
    // Looks only: the next `expect played` still sees what started since the last one.
    if (sounds->playedSince(a[0])) return StepResult::missed(quote(a[0]) + " not played", "played since the last check");
    return StepResult::ok();
}

StepResult expectAd(ScriptRunner& r, const ScriptWords& a) {
    AdProviders* ads = r.game().engine().module<AdProviders>();
    if (!ads) return StepResult::cannot("this game has no ad providers");
    const ShowingAd* ad = ads->showing();
    const std::string got = adText(ad);
    // With a name, this has the same shape as adText's result, so the two compare as text. With
    // the kind alone, the test below adds a space to it so that the whole kind has to match, not
    // just its first letters.
    const std::string want = a.size() == 2 ? a[0] + " " + quote(a[1]) : a[0];
    // The kind alone matches an ad of that kind whatever its placement or unit.
    const bool held = a[0] == "none" ? ad == nullptr : (a.size() == 2 ? got == want : got.rfind(a[0] + " ", 0) == 0);
    if (!held) return StepResult::missed(a[0] == "none" ? "no ad on screen" : "ad " + want + " on screen", got);
    return StepResult::ok();
}

StepResult expectEnabled(ScriptRunner& r, const ScriptWords& a) {
    const Found found = findComponent(r, a[0], a[1]);
    if (!found.component) return found.miss;
    const bool want = a[2] == "yes";
    // Compares the component's own flag. One on an inactive object does not get this far:
    // findComponent misses first, whether yes or no was asked.
    if (found.component->enabled != want) {
        return StepResult::missed(a[1] + " on " + quote(a[0]) + (want ? " enabled" : " disabled"),
                                  found.component->enabled ? "enabled" : "disabled");
    }
    return StepResult::ok();
}

StepResult expectValue(ScriptRunner& r, const ScriptWords& a) {
    const Found found = findComponent(r, a[0], a[1]);
    if (!found.component) return found.miss;
    // Looked up in the running game's registry, not the one checkExpectValue used, so the field is
    // tested again before it is read.
    const ComponentType* type = r.game().registry().find(found.component->type());
    const FieldBinding* field = type ? type->field(a[2]) : nullptr;
    if (!field || !field->hasNumber()) return StepResult::cannot(a[1] + "." + a[2] + " is not a number field");
    double want = 0;
    // Used when there is no `within`, and absolute, not relative: a float 0.1 is about 1.5e-9 off
    // and holds, while a float 100.1 is about 1.5e-6 off and needs `within`.
    double tolerance = 1e-6;
    (void)parseNumber(a[3], want);
    if (a.size() == 6) (void)parseNumber(a[5], tolerance);
    const double got = field->number(*found.component);
    // Written as a negated <= so that a NaN in the field is a miss; a plain > is false for NaN and
    // would let it hold.
    if (!(std::abs(got - want) <= tolerance)) {
        return StepResult::missed(a[1] + "." + a[2] + " of " + quote(a[0]) + " = " + a[3] +
                                      (a.size() == 6 ? " within " + a[5] : ""),
                                  numberText(got));
    }
    return StepResult::ok();
}

StepResult expectVolume(ScriptRunner& r, const ScriptWords& a) {
    AudioSystem* audio = r.game().engine().module<AudioSystem>();
    if (!audio) return StepResult::cannot("this game has no sound");
    double want = 0;
    (void)parseNumber(a[0], want);
    const bool wantPaused = a[1] == "paused";
    const AudioListener& listener = audio->listener();
    // Both parts must match: a listener at volume 0 that still runs does not meet `0 paused`.
    if (std::abs(listener.volume - want) > 1e-6 || listener.pause != wantPaused) {
        return StepResult::missed("volume " + a[0] + " " + a[1],
                                  numberText(listener.volume) + (listener.pause ? " paused" : " running"));
    }
    return StepResult::ok();
}

StepResult expectQuit(ScriptRunner& r, const ScriptWords& a) {
    Application* app = r.game().engine().module<Application>();
    if (!app) return StepResult::cannot("this game has no application services");
    // No word asks for a quit request; the one word the check lets through is `no`.
    const bool want = a.empty();
    if (app->quitRequested() != want) {
        return StepResult::missed(want ? "a quit request" : "no quit request", app->quitRequested() ? "one" : "none");
    }
    return StepResult::ok();
}

StepResult expectOpened(ScriptRunner& r, const ScriptWords& a) {
    Application* app = r.game().engine().module<Application>();
    if (!app) return StepResult::cannot("this game has no application services");
    const std::string& got = app->lastOpenedURL();
    // An empty string means no address and becomes the bare word none, while an address is quoted.
    // The quotes keep the two cases apart in one text comparison.
    const std::string gotText = got.empty() ? "none" : quote(got);
    const std::string wantText = a[0] == "none" ? "none" : quote(a[0]);
    if (gotText != wantText) return StepResult::missed("the address " + wantText + " opened", gotText);
    return StepResult::ok();
}

} // namespace zt::script_steps
