/*
 * Holds the table of commands a script may use and finds the row that a line's words mean. A row
 * ties a name and a word count to an optional check of the words and to the step that carries the
 * command out. matchScriptCommand picks the row and runs its check, so a command it returns has
 * passed it, and the steps count on this when they index and parse their arguments. wait-until
 * sends the expectation inside it through the same matching.
 */
#include "headless/ScriptVerb.h"

#include "game/GameComponents.h"
#include "headless/ScriptObjects.h"
#include "headless/ScriptSteps.h"
#include "headless/ScriptValues.h"
#include "platform/ads/AdSettings.h"
#include "platform/data/ComponentRegistry.h"

namespace zt {

namespace {
using namespace script_values;
namespace steps = script_steps;

// The error texts below spell these limits out, so a changed value needs its text changed too. At
// time scale 1, 86400 seconds is about 5184000 frames.
constexpr double kMaxWaitSeconds = 86400;
constexpr long long kMaxFrames = 10000000;
constexpr double kMaxAdHoldSeconds = 3600;

// The component classes a session may name, as the game registers them.
const ComponentRegistry& knownComponents() {
    // Built on the first call and kept for the rest of the run. It needs no game, so component and
    // field names can be checked without one.
    static const ComponentRegistry registry = [] {
        ComponentRegistry r;
        registerPlatformComponents(r);
        registerGameComponents(r);
        return r;
    }();
    return registry;
}

Status checkObject(const std::string& word) {
    auto name = ScriptObjectName::parse(word);
    // Judges only the form of the word; whether such an object exists is found out when the line
    // runs.
    return name ? Status::Ok() : name.status();
}

Status checkComponent(const std::string& objectWord, const std::string& typeName) {
    if (Status s = checkObject(objectWord); !s.ok()) return s;
    if (!knownComponents().find(typeName)) return Status::Error("no component is called " + quote(typeName));
    return Status::Ok();
}

Status checkScene(const ScriptWords& a) {
    long long index = 0;
    // A word that is not a number passes, as `scene` also takes a name. A number has to fit a
    // 32-bit index: 3000000000 is refused.
    if (parseInt(a[0], index) && (index < -2147483647LL || index > 2147483647LL)) {
        return Status::Error("scene index out of range");
    }
    return Status::Ok();
}

Status checkWait(const ScriptWords& a) {
    double s = 0;
    if (!numberIn(a[0], 0, kMaxWaitSeconds, s)) return Status::Error("wait needs seconds from 0 to 86400");
    return Status::Ok();
}

Status checkFrames(const ScriptWords& a) {
    long long n = 0;
    if (!intIn(a[0], 0, kMaxFrames, n)) return Status::Error("frames needs a count from 0 to 10000000");
    return Status::Ok();
}

Status checkAim(const ScriptWords& a) { return checkObject(a[0]); }

Status checkStoreSet(const ScriptWords& a) {
    const std::string& form = a[1];
    const std::string& value = a[2];
    if (form == "int") {
        long long n = 0;
        // Parsed as 64 bits and then held to the 32-bit range, so 2147483648 is refused.
        if (!intIn(value, -2147483648LL, 2147483647LL, n)) {
            return Status::Error("store set: an int value is a whole number that fits in 32 bits");
        }
        return Status::Ok();
    }
    if (form == "flag") {
        if (value != "True" && value != "False") return Status::Error("store set: a flag is True or False");
        return Status::Ok();
    }
    if (form == "text") return Status::Ok();
    return Status::Error("store set: FORM is int, text or flag");
}

Status checkAdsSetting(const ScriptWords& a) {
    // Runs the conversion and keeps just its status, so the list of accepted words is not repeated
    // here.
    auto applied = applyAdSettingWord(a[0]);
    return applied ? Status::Ok() : applied.status();
}

Status checkAdsPlacement(const ScriptWords& a) {
    // Tried on a default AdSettings made for this call, so the game's own settings are not needed.
    auto applied = applyPlacementSettingWord(a[0], a[1], AdSettings{});
    return applied ? Status::Ok() : applied.status();
}

Status checkAdsHold(const ScriptWords& a) {
    double s = 0;
    if (a[0] != "off" && !numberIn(a[0], 0, kMaxAdHoldSeconds, s)) {
        return Status::Error("ads hold needs seconds from 0 to 3600, or off");
    }
    return Status::Ok();
}

Status checkAdsEnd(const ScriptWords& a) {
    if (a[0] != "close" && a[0] != "skip") return Status::Error("expected: ads end close|skip");
    return Status::Ok();
}

Status checkExpectScene(const ScriptWords& a) {
    long long n = 0;
    // Unlike `scene`, this takes no name, because expectScene compares build indexes.
    if (!parseInt(a[0], n)) return Status::Error("expect scene needs a build index");
    return Status::Ok();
}

Status checkYesNo(const ScriptWords& a, const char* form) {
    // Looks at the last word, so it serves `expect active` with two words and `expect enabled`
    // with three. Those steps test for yes alone; without this check a misspelt yes would be taken
    // for no.
    const std::string& last = a.back();
    if (last != "yes" && last != "no") return Status::Error(std::string("expected: ") + form);
    return Status::Ok();
}

Status checkExpectActive(const ScriptWords& a) { return checkYesNo(a, "expect active NAME yes|no"); }

Status checkExpectCount(const ScriptWords& a) {
    // expectCount cuts four characters off this word without looking, so the prefix has to be
    // proved here.
    if (a[0].rfind("tag:", 0) != 0) return Status::Error("expected: expect count tag:TAG N");
    long long n = 0;
    if (!parseInt(a[1], n)) return Status::Error("expect count needs a number");
    return Status::Ok();
}

Status checkExpectTimescale(const ScriptWords& a) {
    double x = 0;
    if (!parseNumber(a[0], x)) return Status::Error("expect timescale needs a number");
    return Status::Ok();
}

Status checkRestart(const ScriptWords& a) {
    if (!a.empty() && a[0] != "clean") return Status::Error("expected: restart | restart clean");
    return Status::Ok();
}

Status checkWaitUntil(const ScriptWords& a) {
    const std::size_t n = a.size();
    // The row's minimum of 4 words keeps n - 3 within the list. For `wait-until text Score 10 up
    // to 5`, n is 6, so a[3] is up, a[4] is to and a[5] holds the seconds.
    if (a[n - 3] != "up" || a[n - 2] != "to") return Status::Error("expected: wait-until EXPECTATION up to SECONDS");
    double s = 0;
    if (!numberIn(a[n - 1], 0, kMaxWaitSeconds, s)) return Status::Error("wait-until needs seconds from 0 to 86400");
    // Matches and checks the inner expectation now, so a wrong one is refused before any waiting.
    // Its words start with `expect`, so this cannot lead back into checkWaitUntil.
    auto expectation = awaitedExpectation(a);
    if (!expectation) return Status::Error("wait-until: " + expectation.message());
    return Status::Ok();
}

Status checkScreenshot(const ScriptWords& a) {
    if (a[0].empty()) return Status::Error("screenshot needs a file name");
    return Status::Ok();
}

Status checkExpectAd(const ScriptWords& a) {
    const std::string& kind = a[0];
    const bool known = kind == "video" || kind == "interstitial" || kind == "rewarded-video";
    // `none` must stand alone; otherwise the kind has to be a known one and may have a name after
    // it. The kinds are spelt with a dash, in the form adText gives them.
    if (kind == "none" ? a.size() != 1 : !known) {
        return Status::Error("expected: expect ad none | expect ad video|interstitial|rewarded-video [NAME]");
    }
    return Status::Ok();
}

Status checkExpectEnabled(const ScriptWords& a) {
    if (Status s = checkYesNo(a, "expect enabled NAME COMPONENT yes|no"); !s.ok()) return s;
    return checkComponent(a[0], a[1]);
}

Status checkExpectValue(const ScriptWords& a) {
    if (Status s = checkComponent(a[0], a[1]); !s.ok()) return s;
    // find cannot give null here, as checkComponent has just found the type.
    const FieldBinding* field = knownComponents().find(a[1])->field(a[2]);
    if (!field || !field->hasNumber()) return Status::Error(a[1] + " has no number field " + quote(a[2]));
    double v = 0;
    if (!parseNumber(a[3], v)) return Status::Error("expect value needs a number");
    // v is only scratch space, since expectValue parses both numbers again. The lower bound 0
    // matters: no difference can be within a negative tolerance.
    if (a.size() == 6 && (a[4] != "within" || !numberIn(a[5], 0, 1e30, v))) {
        return Status::Error("expected: expect value NAME COMPONENT FIELD V within TOLERANCE (0 or more)");
    }
    // The row's range of 4 to 6 words lets 5 in, but a tolerance takes two words, so a single
    // extra one is refused.
    if (a.size() == 5) return Status::Error("expected: expect value NAME COMPONENT FIELD V [within TOLERANCE]");
    return Status::Ok();
}

Status checkExpectVolume(const ScriptWords& a) {
    double v = 0;
    if (!numberIn(a[0], 0, 1, v)) return Status::Error("expect volume needs a volume from 0 to 1");
    if (a[1] != "running" && a[1] != "paused") return Status::Error("expected: expect volume V running|paused");
    return Status::Ok();
}

Status checkExpectQuit(const ScriptWords& a) {
    if (!a.empty() && a[0] != "no") return Status::Error("expected: expect quit | expect quit no");
    return Status::Ok();
}

using Needs = ScriptVerb::Needs;

// The one list of commands: the parser matches and checks lines by it, the runner runs
// the matching row. Rows of one name are tried in order; the first whose word count fits
// is the line's command.
const std::vector<ScriptVerb> kVerbs = {
    {"scene", "scene N | scene NAME", 1, 1, checkScene, steps::scene},
    {"wait", "wait SECONDS", 1, 1, checkWait, steps::wait},
    {"frames", "frames N", 1, 1, checkFrames, steps::frames},
    {"click", "click NAME", 1, 1, nullptr, steps::click},
    {"aim", "aim NAME | aim tag:TAG | aim NAME#K", 1, 1, checkAim, steps::aim},
    {"fire", "fire", 0, 0, nullptr, steps::fire},
    {"change-weapon", "change-weapon", 0, 0, nullptr, steps::changeWeapon},
    {"scope", "scope", 0, 0, nullptr, steps::scope},
    {"store set", "store set KEY FORM VALUE", 3, 3, checkStoreSet, steps::storeSet},
    {"store clear", "store clear", 0, 0, nullptr, steps::storeClear},
    {"ads", "ads ready|none|finish|skip|fail", 1, 1, checkAdsSetting, steps::adsSetting},
    {"ads hold", "ads hold SECONDS | ads hold off", 1, 1, checkAdsHold, steps::adsHold},
    {"ads end", "ads end close|skip", 1, 1, checkAdsEnd, steps::adsEnd},
    {"ads", "ads PLACEMENT ready|none|finish|skip|fail", 2, 2, checkAdsPlacement, steps::adsPlacement},
    {"screenshot", "screenshot FILE", 1, 1, checkScreenshot, steps::screenshot, Needs::Window},
    {"restart", "restart | restart clean", 0, 1, checkRestart, steps::restart, Needs::Restart},
    {"wait-until", "wait-until EXPECTATION up to SECONDS", 4, 64, checkWaitUntil, steps::waitUntil},
    {"expect scene", "expect scene N", 1, 1, checkExpectScene, steps::expectScene},
    {"expect text", "expect text NAME \"TEXT\"", 2, 2, nullptr, steps::expectText},
    {"expect active", "expect active NAME yes|no", 2, 2, checkExpectActive, steps::expectActive},
    {"expect store", "expect store KEY VALUE | expect store KEY absent", 2, 2, nullptr, steps::expectStore},
    {"expect saved", "expect saved KEY VALUE | expect saved KEY absent", 2, 2, nullptr, steps::expectSaved},
    {"expect count", "expect count tag:TAG N", 2, 2, checkExpectCount, steps::expectCount},
    {"expect played", "expect played CLIP", 1, 1, nullptr, steps::expectPlayed},
    {"expect timescale", "expect timescale X", 1, 1, checkExpectTimescale, steps::expectTimescale},
    {"expect not-played", "expect not-played CLIP", 1, 1, nullptr, steps::expectNotPlayed},
    {"expect ad", "expect ad none | expect ad KIND | expect ad KIND NAME", 1, 2, checkExpectAd, steps::expectAd},
    {"expect enabled", "expect enabled NAME COMPONENT yes|no", 3, 3, checkExpectEnabled, steps::expectEnabled},
    {"expect value", "expect value NAME COMPONENT FIELD V [within TOLERANCE]", 4, 6, checkExpectValue,
     steps::expectValue},
    {"expect volume", "expect volume V running|paused", 2, 2, checkExpectVolume, steps::expectVolume},
    {"expect quit", "expect quit | expect quit no", 0, 1, checkExpectQuit, steps::expectQuit},
    {"expect opened", "expect opened URL | expect opened none", 1, 1, nullptr, steps::expectOpened},
};

// The pointers lead into kVerbs, which is const and lives as long as the program. `ads` gives two
// rows, told apart later by their word counts.
std::vector<const ScriptVerb*> rowsNamed(const std::string& name) {
    std::vector<const ScriptVerb*> rows;
    for (const ScriptVerb& v : kVerbs) {
        if (name == v.name) rows.push_back(&v);
    }
    return rows;
}

std::string formsOf(const std::vector<const ScriptVerb*>& rows) {
    std::string forms;
    for (const ScriptVerb* v : rows) {
        if (!forms.empty()) forms += " | ";
        forms += v->form;
    }
    return "expected: " + forms;
}
} // namespace

const std::vector<ScriptVerb>& scriptVerbs() { return kVerbs; }

// words must not be empty, as words[0] is read without a test. The name is found first, then the
// count of the remaining words chooses among its rows: `ads main ready` finds no `ads main`, falls
// back to `ads` with 2 arguments and takes the placement row.
Result<ScriptCommand> matchScriptCommand(const ScriptWords& words) {
    // A two-word name wins over a one-word one ("ads hold 5" is not the setting "hold").
    std::size_t nameWords = 2;
    std::vector<const ScriptVerb*> rows;
    if (words.size() >= 2) rows = rowsNamed(words[0] + " " + words[1]);
    if (rows.empty()) {
        nameWords = 1;
        rows = rowsNamed(words[0]);
    }
    if (rows.empty()) {
        // Names that begin with this word are gathered for a more useful message: `store` alone
        // lists the forms of `store set` and `store clear`. The added space keeps `change` from
        // matching `change-weapon`.
        std::vector<const ScriptVerb*> group;
        for (const ScriptVerb& v : kVerbs) {
            if (std::string(v.name).rfind(words[0] + " ", 0) == 0) group.push_back(&v);
        }
        if (group.empty()) return Status::Error("unknown command \"" + words[0] + "\"");
        if (words[0] == "expect") {
            if (words.size() < 2) return Status::Error("expected: expect WHAT ...");
            return Status::Error("unknown expectation \"" + words[1] + "\"");
        }
        return Status::Error(formsOf(group));
    }
    ScriptCommand command;
    command.args.assign(words.begin() + static_cast<std::ptrdiff_t>(nameWords), words.end());
    const auto count = static_cast<int>(command.args.size());
    for (const ScriptVerb* v : rows) {
        if (count < v->minArgs || count > v->maxArgs) continue;
        if (v->check) {
            // A failed check ends the search with its own message; later rows of the same name are
            // not tried.
            if (Status s = v->check(command.args); !s.ok()) return s;
        }
        command.verb = v;
        return command;
    }
    // The name exists but none of its rows takes this many words, so their forms are shown.
    return Status::Error(formsOf(rows));
}

Result<ScriptCommand> awaitedExpectation(const ScriptWords& waitUntilArgs) {
    // The words before "up to S", read as an `expect` line.
    ScriptWords words{"expect"};
    // Drops the last three words, so at least three must be there; the wait-until row asks for
    // four. `text Score 10 up to 5` becomes `expect text Score 10`.
    words.insert(words.end(), waitUntilArgs.begin(), waitUntilArgs.end() - 3);
    return matchScriptCommand(words);
}

} // namespace zt
