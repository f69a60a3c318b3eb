#include "headless/ScriptRunner.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "game/GameRuntime.h"
#include "platform/ads/AdProviders.h"
#include "platform/app/Camera.h"
#include "platform/app/Input.h"
#include "platform/media/AudioSystem.h"
#include "platform/physics/Collider.h"
#include "platform/media/RecordingAudioBackend.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace zt {

namespace {
bool parseInt(const std::string& t, long long& out) {
    if (t.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(t.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

bool parseNumber(const std::string& t, double& out) {
    if (t.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(t.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

std::string quote(const std::string& s) { return "\"" + s + "\""; }
} // namespace

int ScriptRunner::run(const Script& script) {
    if (!screenshot_) {
        for (const ScriptLine& line : script.lines) {
            if (line.words[0] == "screenshot") {
                malformed(script, line, "screenshot needs the window: leave out --headless");
                return 2;
            }
        }
    }
    for (const ScriptLine& line : script.lines) {
        switch (step(script, line)) {
        case Outcome::Ok: break;
        case Outcome::Failed: return 1;
        case Outcome::Malformed: return 2;
        }
    }
    return 0;
}

ScriptRunner::Outcome ScriptRunner::fail(const Script& script, const ScriptLine& line, const std::string& expected,
                                         const std::string& got) {
    err_ << script.file << ":" << line.line << ": expected " << expected << ", got " << got << "\n";
    return Outcome::Failed;
}

ScriptRunner::Outcome ScriptRunner::malformed(const Script& script, const ScriptLine& line, const std::string& why) {
    err_ << script.file << ":" << line.line << ": " << why << "\n";
    return Outcome::Malformed;
}

void ScriptRunner::waitSeconds(double seconds) {
    // Game time, frame by frame; while the game is paused the wait runs on real time.
    Engine& engine = game_.engine();
    double gameLeft = seconds;
    double realLeft = seconds;
    while (gameLeft > 1e-6 && realLeft > 1e-6) {
        const float scale = engine.time().timeScale();
        game_.tick(kFrame);
        if (scale > 0.0f) gameLeft -= static_cast<double>(kFrame) * scale;
        else realLeft -= kFrame;
    }
}

ScriptRunner::Outcome ScriptRunner::step(const Script& script, const ScriptLine& line) {
    const std::vector<std::string>& w = line.words;
    const std::string& verb = w[0];
    Engine& engine = game_.engine();
    if (verb == "scene") {
        long long index = 0;
        if (parseInt(w[1], index)) {
            if (index < -2147483647LL || index > 2147483647LL) return malformed(script, line, "scene index out of range");
            (void)engine.scenes().LoadScene(static_cast<int>(index));
        } else {
            (void)engine.scenes().LoadScene(w[1]);
        }
        game_.tick(kFrame);
        return Outcome::Ok;
    }
    if (verb == "wait") {
        double s = 0;
        if (!parseNumber(w[1], s) || s < 0 || s > 86400) return malformed(script, line, "wait needs seconds from 0 to 86400");
        waitSeconds(s);
        return Outcome::Ok;
    }
    if (verb == "frames") {
        long long n = 0;
        if (!parseInt(w[1], n) || n < 0 || n > 10000000) return malformed(script, line, "frames needs a count from 0 to 10000000");
        for (long long i = 0; i < n; ++i) game_.tick(kFrame);
        return Outcome::Ok;
    }
    if (verb == "store") {
        PrefStore& store = game_.store();
        if (w[1] == "clear") {
            store.DeleteAll();
            store.Save();
            return Outcome::Ok;
        }
        const std::string& key = w[2];
        const std::string& form = w[3];
        const std::string& value = w[4];
        if (form == "int") {
            long long n = 0;
            if (!parseInt(value, n) || n < -2147483648LL || n > 2147483647LL) {
                return malformed(script, line, "store set: an int value is a whole number that fits in 32 bits");
            }
            store.SetInt(key, static_cast<std::int32_t>(n));
        } else if (form == "flag") {
            if (value != "True" && value != "False") return malformed(script, line, "store set: a flag is True or False");
            store.SetBool(key, value == "True");
        } else {
            store.SetString(key, value);
        }
        store.Save();
        return Outcome::Ok;
    }
    if (verb == "click") {
        // A press on something that is not there or not pressable is a press that did
        // nothing, as for a player; an expectation after it tells.
        if (Button* b = UiSystem::findButton(engine, w[1])) (void)b->Click();
        game_.tick(kFrame);
        return Outcome::Ok;
    }
    if (verb == "aim") {
        const bool byTag = w[1].rfind("tag:", 0) == 0;
        GameObject* target = byTag ? engine.FindWithTag(w[1].substr(4)) : engine.Find(w[1]);
        if (!target) return fail(script, line, "an active object " + quote(w[1]) + " to aim at", "none");
        Camera* camera = Camera::main(engine);
        if (!camera) return fail(script, line, "a main camera", "none");
        const Collider* collider = target->GetComponentInChildren<Collider>();
        const Vec3 point = collider ? collider->worldCenter() : target->transform().position();
        camera->transform().LookAt(point);
        return Outcome::Ok;
    }
    if (verb == "fire" || verb == "change-weapon" || verb == "scope") {
        Input* input = engine.module<Input>();
        if (!input) return malformed(script, line, "this game takes no input");
        input->press(verb == "fire" ? Input::Action::Fire
                     : verb == "scope" ? Input::Action::Scope
                                       : Input::Action::ChangeWeapon);
        game_.tick(kFrame);
        return Outcome::Ok;
    }
    if (verb == "screenshot") {
        if (!screenshot_) return malformed(script, line, "screenshot needs the window: leave out --headless");
        if (Status s = screenshot_(w[1]); !s.ok()) return malformed(script, line, s.message());
        return Outcome::Ok;
    }
    if (verb == "ads") {
        AdProviders* ads = engine.module<AdProviders>();
        if (!ads) return malformed(script, line, "this game has no ad providers");
        if (w[1] == "hold") {
            // Ads stay on screen, as a player sees them, until `ads end` closes or skips them.
            // `ads hold off`: back to ads that open and end by themselves at the next frame.
            double s = 0;
            const bool off = w[2] == "off";
            if (!off && (!parseNumber(w[2], s) || s < 0 || s > 3600)) {
                return malformed(script, line, "ads hold needs seconds from 0 to 3600, or off");
            }
            AdSettings held = ads->settings();
            held.autoResolve = off;
            held.showSeconds = s;
            if (Status st = ads->setSettings(held); !st.ok()) return malformed(script, line, st.message());
            return Outcome::Ok;
        }
        if (w[1] == "end") {
            // The overlay's Close or Skip; the ad ends at the next frame start.
            if (!ads->showing()) return fail(script, line, "an ad on screen", "none");
            if (w[2] == "close") ads->finishShowing();
            else ads->skipShowing();
            game_.tick(kFrame);
            return Outcome::Ok;
        }
        if (Status s = ads->applySettingWord(w[1]); !s.ok()) return malformed(script, line, s.message());
        return Outcome::Ok;
    }
    if (verb == "expect") return expect(script, line);
    return malformed(script, line, "\"" + verb + "\" cannot be carried out by this build");
}

ScriptRunner::Outcome ScriptRunner::expect(const Script& script, const ScriptLine& line) {
    const std::vector<std::string>& w = line.words;
    const std::string& what = w[1];
    Engine& engine = game_.engine();
    if (what == "scene") {
        long long want = 0;
        if (!parseInt(w[2], want)) return malformed(script, line, "expect scene needs a build index");
        const int got = engine.scenes().GetActiveScene().buildIndex;
        if (got != want) return fail(script, line, "scene " + w[2], "scene " + std::to_string(got));
        return Outcome::Ok;
    }
    if (what == "text") {
        GameObject* o = engine.Find(w[2]);
        Text* label = o ? o->GetComponent<Text>() : nullptr;
        if (!label) return fail(script, line, "an active text label " + quote(w[2]), "none");
        if (label->text != w[3]) return fail(script, line, quote(w[3]), quote(label->text));
        return Outcome::Ok;
    }
    if (what == "played") {
        AudioSystem* audio = engine.module<AudioSystem>();
        auto* recorder = audio ? dynamic_cast<RecordingAudioBackend*>(&audio->backend()) : nullptr;
        if (!recorder) return malformed(script, line, "this game records no sound");
        if (!recorder->takePlayed(w[2])) return fail(script, line, quote(w[2]) + " played", "not played since the last check");
        return Outcome::Ok;
    }
    if (what == "active") {
        const bool want = w[3] == "yes";
        const bool got = engine.Find(w[2]) != nullptr;
        if (got != want) {
            return fail(script, line, quote(w[2]) + (want ? " active" : " not active"),
                        got ? "active" : "not active (or absent)");
        }
        return Outcome::Ok;
    }
    if (what == "store" || what == "saved") {
        const std::string& key = w[2];
        const std::string& want = w[3];
        PrefStore& store = game_.store();
        std::optional<std::string> got;
        if (what == "store") {
            if (store.HasKey(key)) got = store.GetString(key);
        } else {
            got = store.PeekSaved(key);
        }
        const std::string gotText = got ? quote(*got) : "absent";
        if (want == "absent") {
            if (got) return fail(script, line, what + " " + quote(key) + " absent", gotText);
            return Outcome::Ok;
        }
        if (!got || *got != want) return fail(script, line, what + " " + quote(key) + " = " + quote(want), gotText);
        return Outcome::Ok;
    }
    if (what == "count") {
        const std::string tag = w[2].substr(4);
        long long want = 0;
        if (!parseInt(w[3], want)) return malformed(script, line, "expect count needs a number");
        const auto got = static_cast<long long>(engine.FindGameObjectsWithTag(tag).size());
        if (got != want) return fail(script, line, std::to_string(want) + " objects tagged " + quote(tag), std::to_string(got));
        return Outcome::Ok;
    }
    if (what == "timescale") {
        double want = 0;
        if (!parseNumber(w[2], want)) return malformed(script, line, "expect timescale needs a number");
        const double got = engine.time().timeScale();
        if (std::abs(got - want) > 1e-6) {
            std::ostringstream g;
            g << got;
            return fail(script, line, "time scale " + w[2], g.str());
        }
        return Outcome::Ok;
    }
    return malformed(script, line, "\"expect " + what + "\" cannot be checked by this build");
}

} // namespace zt
