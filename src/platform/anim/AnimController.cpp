/*
 * Turns an animation JSON document into a checked AnimController and samples its tracks. Load
 * reads the file, and Parse works down through the states, with their tracks, keys and events, and
 * then the transitions, which need the finished states to turn names into indexes. A Checker
 * handed down holds the error; each step returns false on a fault, so parsing stops at the first
 * one and the half-built controller is dropped. Sampling relies on what parsing established: at
 * least one key per track, keys in time order, and lists of one size where a track is linear.
 */
#include "platform/anim/AnimController.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/core/JsonFile.h"
#include "platform/time/Time.h"

namespace {

const std::string ANY_STATE_NAME = "*";

// Seconds to ticks; a time meant to sit on a tick (0.1 s is 60 ticks) stays exactly on it.
double ToTicks(double seconds) {
    // Only a result within a millionth of a tick of a whole number is snapped, which removes
    // floating-point error. A time truly between ticks, such as 0.0251 s (15.06 ticks), keeps its
    // fraction.
    double ticks = seconds * TICKS_PER_SECOND;
    double nearest = std::round(ticks);
    return std::fabs(ticks - nearest) < 1e-6 ? nearest : ticks;
}

std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = path.find('.', start);
        // For the last part `end` is npos, and substr cuts the oversized count to what remains.
        // "a.b" gives "a" and "b"; an empty path gives one empty part, so the result has a first
        // element whatever the path.
        parts.push_back(path.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// Reads one file and keeps the first fault, prefixed with the file and the place it is in.
class Checker {
public:
    explicit Checker(std::string fileLabel) : file(std::move(fileLabel)) {}

    bool Fail(const std::string& where, const std::string& what) {
        error = file + ": " + (where.empty() ? "" : where + ": ") + what;
        // The false result lets a caller record the fault and give up in one statement, `return
        // c.Fail(...)`.
        return false;
    }
    bool Object(const Json& j, const std::string& where) {
        return j.is_object() || Fail(where, "expected an object");
    }
    // A misspelt key would otherwise be silently ignored.
    bool OnlyKeys(const Json& j, std::initializer_list<const char*> allowed, const std::string& where) {
        for (const auto& entry : j.items()) {
            const std::string& key = entry.key();  // a named variable: lambdas may capture it
            bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; });
            if (!known) return Fail(where, "unknown key " + Quote(key));
        }
        return true;
    }
    // A string member; `present` tells whether it was there. Empty strings are refused.
    bool String(const Json& j, const char* key, bool required, const std::string& where, std::string& out) {
        // A missing optional key succeeds and leaves `out` untouched. Callers pass in an empty
        // string, and since empty values are refused below, an empty result can only mean the key
        // was left out.
        if (!j.contains(key)) return !required || Fail(where, "needs " + Quote(key));
        if (!j[key].is_string() || j[key].get<std::string>().empty())
            return Fail(where, Quote(key) + " must be a non-empty string");
        out = j[key].get<std::string>();
        return true;
    }
    bool Number(const Json& j, const char* key, const std::string& where, double& out) {
        // The key must be present: callers test `contains` before they come here.
        if (!j[key].is_number()) return Fail(where, Quote(key) + " must be a number");
        out = j[key].get<double>();
        return true;
    }

    std::string file;
    std::string error;
};

// The value type a track's keys are written as, when the field path is one the file can check
// (a top-level field, or one axis of it); nullptr for deeper paths, which are checked when bound.
bool TrackValueType(Checker& c, const AnimTrack& track, const std::string& where, const TypeDesc*& desc) {
    desc = nullptr;
    const TypeInfo* type =
        Registry::Find(track.component.empty() ? std::string("GameObject") : track.component);
    if (!track.component.empty() && (!type || type->kind != TypeKind::Component))
        return c.Fail(where, "there is no component type " + Quote(track.component));
    // Reached without a type only when the track names no component and "GameObject" is not
    // registered. There is nothing to check the field against, so `desc` stays null.
    if (!type) return true;
    std::vector<std::string> parts = SplitPath(track.field);
    const FieldInfo* f = type->FindField(parts[0]);
    if (!f) return c.Fail(where, Quote(type->name) + " has no field " + Quote(parts[0]));
    std::string base;
    // "localPosition.y" on a vector3 field is an axis, so its second part is accepted here; a
    // second part on another plain value is refused below.
    bool axis = AnimFieldAxis(type, track.field, base) >= 0;
    if (parts.size() > 1 && !axis) {
        if (f->type->kind != TypeDesc::Kind::Value) return true;  // into a record, list or reference
        return c.Fail(where, Quote(parts[0]) + " (a " + f->type->name + ") has no part " + Quote(parts[1]));
    }
    if (!f->set) return c.Fail(where, "field " + Quote(parts[0]) + " is read-only");
    // One axis is written as a single number, so its keys are matched against float and not
    // against the whole vector or colour.
    desc = axis ? DescOf<float>() : f->type;
    return true;
}

// Numbers, or lists of numbers of one size, can be interpolated.
bool NumericKeys(const std::vector<AnimKey>& keys, bool& scalar) {
    scalar = keys.front().value.is_number();
    // The first key sets the shape the others must have. A size of 0 stands for an empty list or
    // for something that is neither number nor list, and both are refused. Keys [0, 1] and [1, 2,
    // 3] fail in the loop because their sizes differ.
    size_t size = scalar ? 0 : keys.front().value.is_array() ? keys.front().value.size() : 0;
    if (!scalar && size == 0) return false;
    for (const AnimKey& k : keys) {
        if (scalar != k.value.is_number()) return false;
        if (scalar) continue;
        if (!k.value.is_array() || k.value.size() != size) return false;
        for (const Json& n : k.value)
            if (!n.is_number()) return false;
    }
    return true;
}

// Whether the field accepts the fractions a linear track writes between its keys (an int does not).
bool AcceptsFractions(const TypeDesc* desc, const AnimKey& sample, bool scalar) {
    // A path too deep to check here is taken to accept fractions.
    if (!desc) return true;
    Json half = 0.5;
    // The probe has the shape of the key: for [1, 2, 3] the field is asked whether it takes [0.5,
    // 0.5, 0.5].
    if (!scalar) half = Json::array_t(sample.value.size(), 0.5);
    return desc->match(half) > 0;
}

bool ParseKeys(Checker& c, const Json& list, const AnimState& state, const TypeDesc* desc,
               const std::string& where, AnimTrack& track) {
    if (!list.is_array() || list.empty()) return c.Fail(where, "\"keys\" must be a non-empty list");
    for (size_t i = 0; i < list.size(); ++i) {
        std::string at = where + ", key " + std::to_string(i);
        const Json& k = list[i];
        if (!c.Object(k, at) || !c.OnlyKeys(k, {"time", "value"}, at)) return false;
        if (!k.contains("time") || !k.contains("value")) return c.Fail(at, "needs \"time\" and \"value\"");
        double seconds = 0;
        if (!c.Number(k, "time", at, seconds)) return false;
        // Key times go through the same conversion as the state's length, so a key at 0.5 s in a
        // state of 0.5 s is 300 ticks against 300 and passes the range check.
        AnimKey key{ToTicks(seconds), k["value"], {}};
        if (key.time < 0 || key.time > state.length)
            return c.Fail(at, "time " + k["time"].dump() + " is outside the state's length");
        // Equal times are allowed and make a jump. With linear keys 0 at tick 0, 1 at tick 300 and
        // 5 at tick 300, the value climbs towards 1 and is 5 from tick 300 on, because sampling
        // takes the last key at or before the time.
        if (!track.keys.empty() && key.time < track.keys.back().time)
            return c.Fail(at, "keys must be in time order");
        if (desc && desc->match(key.value) == 0)
            return c.Fail(at, "value " + key.value.dump() + " does not fit the field (a " + desc->name + ")");
        track.keys.push_back(std::move(key));
    }
    return true;
}

bool ParseTrack(Checker& c, const Json& j, const AnimState& state, const std::string& trackWhere,
                AnimTrack& track) {
    if (!c.Object(j, trackWhere) ||
        !c.OnlyKeys(j, {"object", "component", "field", "interpolation", "keys"}, trackWhere))
        return false;
    if (j.contains("object") && !j["object"].is_string())
        return c.Fail(trackWhere, "\"object\" must be a string");
    track.object = j.value("object", "");
    if (!c.String(j, "component", false, trackWhere, track.component) ||
        !c.String(j, "field", true, trackWhere, track.field))
        return false;
    // From here on faults carry the track's label, which needs the object, component and field
    // read above.
    std::string where = trackWhere + " (" + track.Label() + ")";
    const TypeDesc* desc = nullptr;
    if (!TrackValueType(c, track, where, desc)) return false;
    std::string interpolation;
    if (!c.String(j, "interpolation", false, where, interpolation)) return false;
    if (!interpolation.empty() && interpolation != "linear" && interpolation != "step")
        return c.Fail(where, "\"interpolation\" is \"linear\" or \"step\"");
    if (!j.contains("keys")) return c.Fail(where, "needs \"keys\"");
    if (!ParseKeys(c, j["keys"], state, desc, where, track)) return false;

    // Looks at the first key without a test, which is sound because ParseKeys refuses an empty
    // list. It also sets `scalar`, which the next line uses.
    bool numeric = NumericKeys(track.keys, track.scalar);
    bool fractions = numeric && AcceptsFractions(desc, track.keys.front(), track.scalar);
    if (interpolation == "linear" && !numeric)
        return c.Fail(where, "linear interpolation needs numbers, or lists of numbers of one size");
    if (interpolation == "linear" && !fractions)
        return c.Fail(where, "the field holds no fractions; its keys need \"interpolation\": \"step\"");
    // Without an explicit choice a track is linear exactly when its keys are numeric and the field
    // takes fractions. Number keys on a float field therefore interpolate, while the same keys on
    // an int field step.
    track.linear = interpolation.empty() ? fractions : interpolation == "linear";
    if (numeric)  // kept as numbers too, so that a bound track writes them without JSON
        for (AnimKey& k : track.keys) {
            if (track.scalar)
                k.numbers = {k.value.get<double>()};
            else
                for (const Json& n : k.value) k.numbers.push_back(n.get<double>());
        }
    return true;
}

bool ParseEvent(Checker& c, const Json& j, const AnimState& state, const std::string& where,
                AnimEvent& event) {
    if (!c.Object(j, where) || !c.OnlyKeys(j, {"time", "normalizedTime", "method", "arg"}, where))
        return false;
    // The two flags are equal when both keys are present or both are missing, so this one test
    // refuses either case.
    if (j.contains("time") == j.contains("normalizedTime"))
        return c.Fail(where,
                      "needs one of \"time\" (seconds) or \"normalizedTime\" (a fraction of the state)");
    if (!c.String(j, "method", true, where, event.method)) return false;
    double value = 0;
    if (j.contains("time")) {
        if (!c.Number(j, "time", where, value)) return false;
        event.time = ToTicks(value);
    } else {
        if (!c.Number(j, "normalizedTime", where, value)) return false;
        event.time = value * state.length;
        // Snaps to a whole tick as ToTicks does, since the product can be slightly off too. In a
        // state of 300 ticks, 0.25 gives tick 75 and 1 gives tick 300, which the range check below
        // still accepts.
        if (double nearest = std::round(event.time); std::fabs(event.time - nearest) < 1e-6)
            event.time = nearest;
    }
    if (event.time < 0 || event.time > state.length) return c.Fail(where, "is outside the state's length");
    event.hasArg = j.contains("arg");
    if (event.hasArg) event.arg = j["arg"];
    return true;
}

bool ParseState(Checker& c, const Json& j, size_t index, AnimController& ctl) {
    std::string where = "state " + std::to_string(index);
    AnimState state;
    // The name is read before the unknown-key check, so that later faults can quote it instead of
    // the index.
    if (!c.Object(j, where) || !c.String(j, "name", true, where, state.name)) return false;
    where = "state " + Quote(state.name);
    if (!c.OnlyKeys(j, {"name", "length", "loop", "tracks", "events"}, where)) return false;
    if (state.name == ANY_STATE_NAME) return c.Fail(where, "\"*\" means any state and cannot name one");
    // Transitions find states by name and FindState returns the first match, so a second state of
    // the same name could never be reached by one.
    if (ctl.FindState(state.name) >= 0) return c.Fail(where, "a state of that name is already defined");
    double seconds = 0;
    if (!j.contains("length")) return c.Fail(where, "needs \"length\" (seconds)");
    if (!c.Number(j, "length", where, seconds)) return false;
    state.length = ToTicks(seconds);
    // Written as a negation so that a NaN would be refused as well.
    if (!(state.length > 0)) return c.Fail(where, "\"length\" must be more than 0");
    if (j.contains("loop") && !j["loop"].is_boolean()) return c.Fail(where, "\"loop\" must be true or false");
    state.loop = j.value("loop", false);

    // Both lists are checked before either is read, so the loops below can index them freely.
    for (const char* list : {"tracks", "events"})
        if (j.contains(list) && !j[list].is_array()) return c.Fail(where, Quote(list) + " must be a list");
    for (size_t i = 0; j.contains("tracks") && i < j["tracks"].size(); ++i) {
        // The track is filled in place. Its keys are checked against `state.length`, so the length
        // has to be set before this loop.
        state.tracks.emplace_back();
        if (!ParseTrack(c, j["tracks"][i], state, where + ", track " + std::to_string(i),
                        state.tracks.back()))
            return false;
    }
    for (size_t i = 0; j.contains("events") && i < j["events"].size(); ++i) {
        state.events.emplace_back();
        if (!ParseEvent(c, j["events"][i], state, where + ", event " + std::to_string(i),
                        state.events.back()))
            return false;
    }
    // Unlike keys, events may stand in any order in the file; they are put in time order here.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    ctl.states.push_back(std::move(state));
    return true;
}

bool ParseTransition(Checker& c, const Json& j, size_t index, AnimController& ctl) {
    std::string where = "transition " + std::to_string(index);
    if (!c.Object(j, where) || !c.OnlyKeys(j, {"from", "to", "trigger", "exitTime"}, where)) return false;
    std::string from, to, trigger;
    if (!c.String(j, "from", true, where, from) || !c.String(j, "to", true, where, to) ||
        !c.String(j, "trigger", false, where, trigger))
        return false;
    where += " (" + from + " -> " + to + ")";
    AnimTransition t;
    // ANY_STATE and a failed lookup are both -1, so the check below tests the name as well as the
    // index.
    t.from = from == ANY_STATE_NAME ? AnimTransition::ANY_STATE : ctl.FindState(from);
    t.to = ctl.FindState(to);
    if (from != ANY_STATE_NAME && t.from < 0) return c.Fail(where, "there is no state " + Quote(from));
    if (t.to < 0) return c.Fail(where, "there is no state " + Quote(to));
    t.hasExitTime = j.contains("exitTime");
    if (t.hasExitTime && !c.Number(j, "exitTime", where, t.exitTime)) return false;
    if (t.hasExitTime && t.exitTime < 0) return c.Fail(where, "\"exitTime\" must not be negative");
    if (trigger.empty() && !t.hasExitTime)
        return c.Fail(where, "needs a \"trigger\", an \"exitTime\" or both");
    // An exit time is a fraction of the source state's length, and "*" has no single length to
    // measure by.
    if (t.hasExitTime && t.from == AnimTransition::ANY_STATE)
        return c.Fail(where, "a transition from any state goes on a trigger, not at an exit time");
    if (!trigger.empty()) {
        t.trigger = ctl.FindTrigger(trigger);
        // Triggers are numbered by first use, and transitions with the same trigger share its
        // index: "walk", "dead", "walk" become 0, 1, 0.
        if (t.trigger < 0) {
            t.trigger = static_cast<int>(ctl.triggers.size());
            ctl.triggers.push_back(trigger);
        }
    }
    ctl.transitions.push_back(t);
    return true;
}

bool ParseDocument(Checker& c, const Json& doc, AnimController& ctl) {
    if (!c.Object(doc, "") || !c.OnlyKeys(doc, {"defaultState", "states", "transitions"}, "")) return false;
    if (!doc.contains("states") || !doc["states"].is_array() || doc["states"].empty())
        return c.Fail("", "needs a non-empty list of \"states\"");
    for (size_t i = 0; i < doc["states"].size(); ++i)
        if (!ParseState(c, doc["states"][i], i, ctl)) return false;
    if (doc.contains("transitions") && !doc["transitions"].is_array())
        return c.Fail("", "\"transitions\" must be a list");
    for (size_t i = 0; doc.contains("transitions") && i < doc["transitions"].size(); ++i)
        if (!ParseTransition(c, doc["transitions"][i], i, ctl)) return false;
    std::string initial;
    if (!c.String(doc, "defaultState", false, "", initial)) return false;
    // Index 0 is valid because an empty list of states was refused above.
    ctl.defaultState = initial.empty() ? 0 : ctl.FindState(initial);
    if (ctl.defaultState < 0) return c.Fail("", "\"defaultState\" names no state: " + Quote(initial));
    return true;
}

}  // namespace

int AnimFieldAxis(const TypeInfo* type, const std::string& field, std::string& base) {
    size_t dot = field.find('.');
    // Exactly one dot is needed: "localPosition" and "a.b.c" both give -1. `base` is written only
    // when an axis is found.
    if (!type || dot == std::string::npos || field.find('.', dot + 1) != std::string::npos) return -1;
    const FieldInfo* f = type->FindField(field.substr(0, dot));
    if (!f) return -1;
    std::string axes = f->type->name == "vector2"   ? "xy"
                       : f->type->name == "vector3" ? "xyz"
                       : f->type->name == "color"   ? "rgba"
                                                    : "";
    std::string axis = field.substr(dot + 1);
    // Only a single letter counts. On a colour "b" gives 2, "rg" gives -1, and a type without axes
    // has an empty string in which nothing is found.
    size_t index = axis.size() == 1 ? axes.find(axis[0]) : std::string::npos;
    if (index == std::string::npos) return -1;
    base = field.substr(0, dot);
    return static_cast<int>(index);
}

Json AnimTrack::Sample(double time) const {
    // Finds the first key strictly later than `time`, so a key exactly at `time` is already in
    // force.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](double t, const AnimKey& k) { return t < k.time; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const AnimKey& a = *(next - 1);
    if (!linear) return a.value;
    const AnimKey& b = *next;  // later than `time`, so later than `a`: the span is never zero
    // With 10 at tick 0 and 20 at tick 300, tick 75 gives f = 0.25 and a value of 12.5.
    double f = (time - a.time) / (b.time - a.time);
    if (scalar) return a.numbers[0] + (b.numbers[0] - a.numbers[0]) * f;
    Json out = Json::array();
    for (size_t i = 0; i < a.numbers.size(); ++i)
        out.push_back(a.numbers[i] + (b.numbers[i] - a.numbers[i]) * f);
    return out;
}

size_t AnimTrack::KeyAt(double time) const {
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](double t, const AnimKey& k) { return t < k.time; });
    // With keys at ticks 0, 150 and 300, time 200 finds index 2 and returns 1. A time before the
    // first key returns 0.
    return next == keys.begin() ? 0 : static_cast<size_t>(next - keys.begin()) - 1;
}

size_t AnimTrack::SampleNumbers(double time, double* out, size_t capacity) const {
    size_t at = KeyAt(time);
    const AnimKey& a = keys[at];
    // Keys that are not numeric have an empty `numbers`, so such a track writes nothing and
    // returns 0.
    size_t count = std::min(a.numbers.size(), capacity);
    // Holds the key's value for a step track, at or after the last key, and before the first,
    // where KeyAt also returns 0. Past this test `time` lies strictly between two keys, so the
    // division below has a positive span.
    if (!linear || at + 1 == keys.size() || time <= a.time) {
        std::copy_n(a.numbers.begin(), count, out);
        return count;
    }
    const AnimKey& b = keys[at + 1];
    double f = (time - a.time) / (b.time - a.time);
    for (size_t i = 0; i < count; ++i) out[i] = a.numbers[i] + (b.numbers[i] - a.numbers[i]) * f;
    return count;
}

std::string AnimTrack::Label() const {
    return (object.empty() ? "" : object + " ") + (component.empty() ? "" : component + ".") + field;
}

int AnimController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimController::FindTrigger(const std::string& name) const {
    for (size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i] == name) return static_cast<int>(i);
    return -1;
}

bool AnimController::Parse(const Json& doc, const std::string& fileLabel, AnimController& out,
                           std::string& error) {
    Checker checker(fileLabel);
    // Built apart from `out`, so a document with a fault leaves the caller's controller unchanged.
    AnimController parsed;
    parsed.file = fileLabel;
    if (!ParseDocument(checker, doc, parsed)) {
        error = checker.error;
        return false;
    }
    out = std::move(parsed);
    return true;
}

std::shared_ptr<const AnimController> AnimController::Load(const std::string& contentDir,
                                                           const std::string& name, std::string& error) {
    std::string label = "anim/" + name + ".json";
    Json doc;
    if (!JsonFile::Load(contentDir + "/" + label, doc, error)) {
        // Only the read error gets the label here; faults from Parse already start with it.
        error = label + ": " + error;
        return nullptr;
    }
    auto controller = std::make_shared<AnimController>();
    if (!Parse(doc, label, *controller, error)) return nullptr;
    return controller;
}
