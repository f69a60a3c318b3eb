/*
 * Parses and validates the JSON of one controller, turning the names in it into indices so that
 * playback needs no lookups for its transitions. Parse reads parameters, then states, then the
 * default state and the transitions, since each later part refers to earlier ones by name.
 * ControllerReader holds the checks they share and puts the file and the place in each message.
 * The first problem ends the parse with an error, and a controller is handed out only when the
 * whole text was accepted.
 */
#include "platform/media/AnimatorController.h"

#include <cmath>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "platform/data/JsonText.h"

namespace zt {

namespace {

using Json = nlohmann::json;

// Stands for all states in a transition's "from", which is why no state may carry this name.
constexpr const char* kAny = "any";

// Reads one controller file; every error names where in the file it is.
class ControllerReader {
public:
    explicit ControllerReader(std::string file) : file_(std::move(file)) {}

    // An empty `where` means the top level of the file, and its part of the message is left out.
    Status fail(const std::string& where, const std::string& what) const {
        return Status::Error(file_ + ": " + (where.empty() ? "" : where + ": ") + what);
    }

    // Refuses misspelled optional keys, which would otherwise be ignored and leave a default in
    // place. Callers make sure j is an object first, because it.key() is valid only for objects.
    Status onlyKeys(const Json& j, const std::string& where, std::initializer_list<const char*> allowed) const {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* k : allowed) known = known || it.key() == k;
            if (!known) return fail(where, "unknown key \"" + it.key() + "\"");
        }
        return Status::Ok();
    }

    // A missing optional key leaves `out` as the caller set it, so defaults go in beforehand. A
    // key that is present must hold a non-empty text, even when it is optional.
    Status text(const Json& j, const char* key, const std::string& where, std::string& out, bool required) const {
        if (!j.contains(key)) {
            return required ? fail(where, std::string("missing \"") + key + "\"") : Status::Ok();
        }
        if (!j[key].is_string() || j[key].get<std::string>().empty()) {
            return fail(where, std::string("\"") + key + "\" must be a non-empty text");
        }
        out = j[key].get<std::string>();
        return Status::Ok();
    }

    // A missing key is accepted and leaves `out` unchanged; a caller that needs the number has to
    // check for the key itself.
    Status number(const Json& j, const char* key, const std::string& where, float& out, bool nonNegative) const {
        if (!j.contains(key)) return Status::Ok();
        const Json& v = j[key];
        if (!v.is_number()) return fail(where, std::string("\"") + key + "\" must be a number");
        const double d = v.get<double>();
        // Checked as a double, before the narrowing to float: 1e9 itself passes, 1.5e9 does not.
        if (!std::isfinite(d) || std::abs(d) > 1e9) return fail(where, std::string("\"") + key + "\" is out of range");
        if (nonNegative && d < 0.0) return fail(where, std::string("\"") + key + "\" must not be negative");
        out = static_cast<float>(d);
        return Status::Ok();
    }

    Status flag(const Json& j, const char* key, const std::string& where, bool& out) const {
        if (!j.contains(key)) return Status::Ok();
        if (!j[key].is_boolean()) return fail(where, std::string("\"") + key + "\" must be true or false");
        out = j[key].get<bool>();
        return Status::Ok();
    }

private:
    std::string file_;
};

// Counts from 1 for the reader of the message: index 2 of the transitions is "transition 3".
std::string itemName(const char* kind, std::size_t index) { return std::string(kind) + " " + std::to_string(index + 1); }

} // namespace

int AnimatorController::findState(const std::string& stateName) const {
    auto it = stateIndex_.find(stateName);
    return it == stateIndex_.end() ? -1 : it->second;
}

int AnimatorController::findParameter(const std::string& parameterName) const {
    auto it = parameterIndex_.find(parameterName);
    return it == parameterIndex_.end() ? -1 : it->second;
}

// Fills a private controller step by step and returns it as pointer to const at the end, so a
// failure part way leaves nothing half built for the caller.
Result<std::shared_ptr<const AnimatorController>> AnimatorController::Parse(const std::string& name,
                                                                           const std::string& text,
                                                                           const std::string& file) {
    const ControllerReader r(file);
    auto parsed = parseJsonText(text, file);
    ZT_TRY(parsed);
    const Json& root = parsed.value();
    if (!root.is_object()) return r.fail("", "expected an object { \"states\": [...], ... }");
    ZT_TRY(r.onlyKeys(root, "", {"defaultState", "parameters", "states", "transitions"}));

    auto c = std::make_shared<AnimatorController>();
    c->name_ = name;

    // Parameters first: transitions refer to them by name.
    if (root.contains("parameters")) {
        const Json& list = root["parameters"];
        if (!list.is_array()) return r.fail("", "\"parameters\" must be a list");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& p = list[i];
            std::string where = itemName("parameter", i);
            if (!p.is_object()) return r.fail(where, "expected { \"name\": ..., \"type\": ... }");
            AnimatorParameter param;
            // The name is read ahead of the key check so that later messages can carry it: the
            // second parameter, named "speed", becomes: parameter 2 "speed".
            ZT_TRY(r.text(p, "name", where, param.name, true));
            where += " \"" + param.name + "\"";
            ZT_TRY(r.onlyKeys(p, where, {"name", "type", "default"}));
            std::string type;
            ZT_TRY(r.text(p, "type", where, type, true));
            if (type == "trigger") {
                param.type = AnimatorParameterType::Trigger;
                if (p.contains("default")) return r.fail(where, "a trigger has no default (it starts unset)");
            } else if (type == "bool") {
                param.type = AnimatorParameterType::Bool;
                ZT_TRY(r.flag(p, "default", where, param.defaultBool));
            } else if (type == "float") {
                param.type = AnimatorParameterType::Float;
                // Without a "default" the float starts at 0, and a bool above starts false.
                ZT_TRY(r.number(p, "default", where, param.defaultFloat, false));
            } else {
                return r.fail(where, "type \"" + type + "\" is not one of \"trigger\", \"bool\", \"float\"");
            }
            if (c->parameterIndex_.count(param.name)) return r.fail(where, "declared twice");
            // The size before push_back is the index the parameter is about to get, 0 for the
            // first. This line must come before the move, which may empty param.name.
            c->parameterIndex_[param.name] = static_cast<int>(c->parameters_.size());
            c->parameters_.push_back(std::move(param));
        }
    }

    // At least one state is required because defaultState_ starts at 0: a file without
    // "defaultState" begins in its first state.
    if (!root.contains("states") || !root["states"].is_array() || root["states"].empty()) {
        return r.fail("", "\"states\" must be a list of at least one state");
    }
    const Json& states = root["states"];
    for (std::size_t i = 0; i < states.size(); ++i) {
        const Json& s = states[i];
        std::string where = itemName("state", i);
        if (!s.is_object()) return r.fail(where, "expected { \"name\": ..., \"pose\": ... }");
        AnimatorState state;
        ZT_TRY(r.text(s, "name", where, state.name, true));
        where += " \"" + state.name + "\"";
        ZT_TRY(r.onlyKeys(s, where, {"name", "pose", "rootMotionSpeed", "length", "loop"}));
        if (state.name == kAny) return r.fail(where, "\"any\" is reserved for transitions from every state");
        // Set before the read, so a state without a "pose" draws the pose of its own name.
        state.pose = state.name;
        ZT_TRY(r.text(s, "pose", where, state.pose, false));
        ZT_TRY(r.number(s, "rootMotionSpeed", where, state.rootMotionSpeed, false));
        ZT_TRY(r.number(s, "length", where, state.length, true));
        ZT_TRY(r.flag(s, "loop", where, state.loop));
        // A loop wraps its time by its length, so a length of 0 would leave it nothing to repeat.
        if (state.loop && state.length <= 0.0f) return r.fail(where, "a looping state needs a \"length\" above 0");
        if (c->stateIndex_.count(state.name)) return r.fail(where, "declared twice");
        c->stateIndex_[state.name] = static_cast<int>(c->states_.size());
        c->states_.push_back(std::move(state));
    }

    // Read after the states, since findState can only see those already added.
    if (root.contains("defaultState")) {
        std::string def;
        ZT_TRY(r.text(root, "defaultState", "", def, true));
        c->defaultState_ = c->findState(def);
        if (c->defaultState_ < 0) return r.fail("", "\"defaultState\" names no state: \"" + def + "\"");
    }

    if (root.contains("transitions")) {
        const Json& list = root["transitions"];
        if (!list.is_array()) return r.fail("", "\"transitions\" must be a list");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& t = list[i];
            const std::string where = itemName("transition", i);
            if (!t.is_object()) return r.fail(where, "expected { \"from\": ..., \"to\": ..., ... }");
            ZT_TRY(r.onlyKeys(t, where, {"from", "to", "conditions", "exitTime", "toSelf"}));
            AnimatorTransition tr;
            std::string from;
            std::string to;
            ZT_TRY(r.text(t, "from", where, from, true));
            ZT_TRY(r.text(t, "to", where, to, true));
            // For "any", tr.from keeps its initial kAnyState. That value is -1, the same as a
            // failed lookup, so an unknown state has to be refused here or it would act as a
            // transition from all states.
            if (from != kAny) {
                tr.from = c->findState(from);
                if (tr.from < 0) return r.fail(where, "\"from\" names no state: \"" + from + "\"");
            }
            tr.to = c->findState(to);
            if (tr.to < 0) return r.fail(where, "\"to\" names no state: \"" + to + "\"");
            // Left unset without the key, so the transition does not wait. Values above 1 are
            // valid: 1.5 waits for one and a half lengths of the source state.
            if (t.contains("exitTime")) {
                float exit = 0.0f;
                ZT_TRY(r.number(t, "exitTime", where, exit, true));
                tr.exitTime = exit;
            }
            ZT_TRY(r.flag(t, "toSelf", where, tr.toSelf));
            // A named state may list itself as its target without this flag, because
            // Animator::holds consults toSelf only for any-state transitions.
            if (tr.toSelf && tr.from != AnimatorTransition::kAnyState) {
                return r.fail(where, "\"toSelf\" applies to transitions from \"any\" only");
            }
            if (t.contains("conditions")) {
                const Json& conds = t["conditions"];
                if (!conds.is_array()) return r.fail(where, "\"conditions\" must be a list");
                for (std::size_t k = 0; k < conds.size(); ++k) {
                    const Json& cj = conds[k];
                    const std::string cw = where + ", " + itemName("condition", k);
                    if (!cj.is_object()) return r.fail(cw, "expected {\"trigger\": ...}, {\"bool\": ...} or {\"float\": ...}");
                    AnimatorCondition cond;
                    std::string param;
                    AnimatorParameterType want = AnimatorParameterType::Trigger;
                    // The first of the three keys found selects the kind, and onlyKeys then
                    // refuses a mixture: "trigger" together with "bool" fails with "bool" as the
                    // unknown key.
                    if (cj.contains("trigger")) {
                        ZT_TRY(r.onlyKeys(cj, cw, {"trigger"}));
                        ZT_TRY(r.text(cj, "trigger", cw, param, true));
                        want = AnimatorParameterType::Trigger;
                        cond.test = AnimatorCondition::Test::TriggerSet;
                    } else if (cj.contains("bool")) {
                        ZT_TRY(r.onlyKeys(cj, cw, {"bool", "is"}));
                        ZT_TRY(r.text(cj, "bool", cw, param, true));
                        want = AnimatorParameterType::Bool;
                        cond.test = AnimatorCondition::Test::BoolIs;
                        // flag accepts a missing key and boolValue starts true, so without this
                        // check an omitted "is" would silently mean true.
                        if (!cj.contains("is")) return r.fail(cw, "a bool condition needs \"is\": true or false");
                        ZT_TRY(r.flag(cj, "is", cw, cond.boolValue));
                    } else if (cj.contains("float")) {
                        ZT_TRY(r.onlyKeys(cj, cw, {"float", "greater", "less"}));
                        ZT_TRY(r.text(cj, "float", cw, param, true));
                        want = AnimatorParameterType::Float;
                        const bool greater = cj.contains("greater");
                        // Equal answers mean that both keys are there or neither is; both cases
                        // are errors.
                        if (greater == cj.contains("less")) {
                            return r.fail(cw, "a float condition needs exactly one of \"greater\" and \"less\"");
                        }
                        cond.test = greater ? AnimatorCondition::Test::FloatGreater : AnimatorCondition::Test::FloatLess;
                        // The key is known to exist here. The comparison is strict when played:
                        // "greater" 0.1 does not hold at exactly 0.1.
                        ZT_TRY(r.number(cj, greater ? "greater" : "less", cw, cond.threshold, false));
                    } else {
                        return r.fail(cw, "expected {\"trigger\": ...}, {\"bool\": ...} or {\"float\": ...}");
                    }
                    cond.parameter = c->findParameter(param);
                    if (cond.parameter < 0) return r.fail(cw, "no parameter named \"" + param + "\"");
                    // Triggers and bools share one flag in the animator's values, so a trigger
                    // test on a bool would clear that bool when its transition is taken. Matching
                    // types here lets the animator test conditions without checking them again.
                    if (c->parameters_[static_cast<std::size_t>(cond.parameter)].type != want) {
                        return r.fail(cw, "parameter \"" + param + "\" is of another type");
                    }
                    tr.conditions.push_back(cond);
                }
            }
            // File order is kept because the animator takes the first transition that holds. One
            // with neither conditions nor an exit time holds whenever its source state plays, and
            // so hides later ones from that state.
            c->transitions_.push_back(std::move(tr));
        }
    }
    return std::shared_ptr<const AnimatorController>(std::move(c));
}

} // namespace zt
