#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {
// A step that jumps over more loops than this (a stall, an absurd speed) fires only the last
// loops' events: handlers count steps and footfalls, not a backlog of hundreds of calls.
constexpr double MAX_EVENT_LOOPS_PER_STEP = 32;
const std::string NO_STATE;
}  // namespace

DECLARE_COMPONENT(Animator) {
    t.Base<Component>();
    t.Field("controller", &Animator::controller);
    t.Field("speed", &Animator::speed);
    t.Property("state", &Animator::CurrentStateName);
    t.Property("normalizedTime", &Animator::NormalizedTime);
    t.Method("SetTrigger", &Animator::SetTrigger);
    t.Method("ResetTrigger", &Animator::ResetTrigger);
    t.Method("Play", &Animator::Play);
}

// --- what the game calls ---------------------------------------------------------------------------

void Animator::SetTrigger(const std::string& name) {
    if (!EnsureController()) return;
    int index = data->FindTrigger(name);
    if (index < 0) return Report("trigger:" + name, false, "no transition uses the trigger \"" + name + "\"");
    triggers[static_cast<size_t>(index)] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
    if (!EnsureController()) return;
    int index = data->FindTrigger(name);
    if (index < 0) return Report("trigger:" + name, false, "no transition uses the trigger \"" + name + "\"");
    triggers[static_cast<size_t>(index)] = 0;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    int index = data ? data->FindTrigger(name) : -1;
    return index >= 0 && triggers[static_cast<size_t>(index)];
}

void Animator::Play(const std::string& stateName) {
    if (!EnsureController()) return;
    int index = data->FindState(stateName);
    if (index < 0)
        return Report("state:" + stateName, false, "there is no state \"" + stateName + "\" to play");
    Enter(index);
}

const std::string& Animator::CurrentStateName() const {
    return data && state >= 0 ? data->states[static_cast<size_t>(state)].name : NO_STATE;
}

bool Animator::IsInState(const std::string& stateName) const {
    return state >= 0 && CurrentStateName() == stateName;
}

float Animator::NormalizedTime() const {
    if (!data || state < 0) return 0;
    return static_cast<float>(elapsed / data->states[static_cast<size_t>(state)].length);
}

void Animator::OnEnabled() {
    // Shown again: start over from the default state, as when the object first appeared.
    bool fresh = controller != loadedName;
    if (EnsureController() && !fresh) Enter(data->defaultState);
}

// --- the end-of-frame step ---------------------------------------------------------------------------

void Animator::Step(Ticks ticks) {
    if (!EnsureController()) return;
    unsigned long entry = entries;
    double advance = static_cast<double>(ticks) * (speed > 0 ? speed : 0);
    if (advance > 0) Advance(advance);
    // One change of state per step: after an exit (or a handler's Play) triggers wait for the next.
    if (entries != entry || !IsActiveAndEnabled()) return;
    TakeTriggerTransition();
}

// Moves the state's time on, writes the pose, fires the events passed and, when an exit time was
// reached, leaves the state (its events up to that moment, the end included, fire first).
void Animator::Advance(double ticks) {
    std::shared_ptr<const AnimController> keep = data;  // a handler may switch controllers
    double from = elapsed;
    double to = elapsed + ticks;
    double exitAt = 0;
    const AnimTransition* exit = DueExit(from, to, exitAt);
    if (exit) to = exitAt;
    bool includeStart = startPending;
    startPending = false;
    elapsed = to;
    unsigned long entry = entries;
    ApplyPose();
    if (!FireEvents(from, to, includeStart)) return;
    if (exit && entries == entry && IsActiveAndEnabled()) Enter(exit->to);
}

// The earliest transition of the current state that goes at its exit time alone and whose moment
// falls in [from, to].
const AnimTransition* Animator::DueExit(double from, double to, double& at) const {
    const AnimTransition* best = nullptr;
    double length = data->states[static_cast<size_t>(state)].length;
    for (const AnimTransition& t : data->transitions) {
        if (t.from != state || t.trigger != AnimTransition::NO_TRIGGER || !t.hasExitTime) continue;
        double moment = t.exitTime * length;
        if (moment < from || moment > to || (best && moment >= at)) continue;
        best = &t;
        at = moment;
    }
    return best;
}

// Fires every event whose moment lies in (from, to] — [from, to] right after the state was
// entered — in time order, once per loop passed. False when a handler changed the state or
// stopped the animator, which ends the step.
bool Animator::FireEvents(double from, double to, bool includeStart) {
    std::shared_ptr<const AnimController> keep = data;
    const AnimState& s = keep->states[static_cast<size_t>(state)];
    if (s.events.empty()) return true;
    auto due = [&](double at) { return at <= to && (at > from || (includeStart && at == from)); };
    if (!s.loop) {
        for (const AnimEvent& e : s.events)
            if (due(e.time) && !FireEvent(e)) return false;
        return true;
    }
    if (to - from > MAX_EVENT_LOOPS_PER_STEP * s.length) {
        from = to - MAX_EVENT_LOOPS_PER_STEP * s.length;
        includeStart = false;
    }
    for (double loop = std::floor(from / s.length); loop * s.length <= to; ++loop) {
        for (const AnimEvent& e : s.events) {
            double at = e.time + loop * s.length;
            if (at > to) break;
            if (due(at) && !FireEvent(e)) return false;
        }
    }
    return true;
}

// Sends the event to every active component of the object with a handler of its name.
bool Animator::FireEvent(const AnimEvent& event) {
    unsigned long entry = entries;
    std::vector<Handle<Component>> receivers;  // handlers may add or remove components
    for (auto& c : Object()->Components()) receivers.emplace_back(c.get());
    std::vector<Json> args;
    if (event.hasArg) args.push_back(event.arg);
    bool received = false;
    for (Handle<Component>& handle : receivers) {
        Component* c = handle.Get();
        const TypeInfo* type = c && c->IsActiveAndEnabled() ? Registry::Of(c) : nullptr;
        if (!type || type->FindMethods(event.method).empty()) continue;
        received = true;
        Json result;
        std::string error;
        if (!Registry::Call(c, type, event.method, args, ResolveContext::ByPath(), result, error))
            Report("call:" + event.method + ":" + type->name, true,
                   "event \"" + event.method + "\" on " + type->name + ": " + error);
        if (entries != entry || !IsActiveAndEnabled()) return false;
    }
    if (!received)
        Report("event:" + event.method, false,
               "no component of the object handles the event \"" + event.method + "\"");
    return true;
}

// Any-state transitions first (they never re-enter the state they lead to), then the current
// state's own, each in file order; the first whose trigger is set takes it.
bool Animator::TakeTriggerTransition() {
    std::shared_ptr<const AnimController> keep = data;
    double length = keep->states[static_cast<size_t>(state)].length;
    for (bool anyStatePass : {true, false}) {
        for (const AnimTransition& t : keep->transitions) {
            if (t.trigger == AnimTransition::NO_TRIGGER || !triggers[static_cast<size_t>(t.trigger)])
                continue;
            bool fromAny = t.from == AnimTransition::ANY_STATE;
            if (anyStatePass ? (!fromAny || t.to == state) : t.from != state) continue;
            if (t.hasExitTime && elapsed < t.exitTime * length) continue;
            triggers[static_cast<size_t>(t.trigger)] = 0;
            Enter(t.to);
            return true;
        }
    }
    return false;
}

// --- states and poses --------------------------------------------------------------------------------

// Loads the controller the `controller` field names when it is not the one loaded; false while
// there is none to play (no name, no animation system yet, or a broken file).
bool Animator::EnsureController() {
    if (controller == loadedName) return data != nullptr;
    AnimationSystem* system = AnimationSystem::Current();
    if (!system) return false;  // tried again once a system exists
    loadedName = controller;
    data.reset();
    state = -1;
    triggers.clear();
    bindings.clear();
    reported.clear();
    if (controller.empty()) return false;
    data = system->Controller(controller);
    if (!data) return false;
    triggers.assign(data->triggers.size(), 0);
    Enter(data->defaultState);
    return true;
}

void Animator::Enter(int stateIndex) {
    state = stateIndex;
    elapsed = 0;
    startPending = true;
    ++entries;
    BindTracks();
    ApplyPose();
}

double Animator::TimeInLoop() const {
    double length = data->states[static_cast<size_t>(state)].length;
    return data->states[static_cast<size_t>(state)].loop ? std::fmod(elapsed, length)
                                                         : std::min(elapsed, length);
}

void Animator::BindTracks() {
    const AnimState& s = data->states[static_cast<size_t>(state)];
    bindings.assign(s.tracks.size(), TrackBinding{});
    for (size_t i = 0; i < s.tracks.size(); ++i) {
        std::string error;
        if (!bindings[i].Bind(Object(), s.tracks[i], error))
            Report("track:" + s.name + ":" + std::to_string(i), true,
                   "state \"" + s.name + "\", track " + std::to_string(i) + " (" + s.tracks[i].Label() +
                       "): " + error);
    }
}

void Animator::ApplyPose() {
    const AnimState& s = data->states[static_cast<size_t>(state)];
    double time = TimeInLoop();
    for (size_t i = 0; i < bindings.size(); ++i) {
        std::string error;
        if (!bindings[i].IsBound() || bindings[i].Write(s.tracks[i], time, error)) continue;
        bindings[i].Unbind();  // one report, not one a frame
        Report("track:" + s.name + ":" + std::to_string(i), true,
               "state \"" + s.name + "\", track " + std::to_string(i) + " (" + s.tracks[i].Label() +
                   "): " + error);
    }
}

void Animator::Report(const std::string& key, bool isError, const std::string& message) {
    if (!reported.insert(key).second) return;
    std::string file = data ? data->file : "anim/" + controller + ".json";
    std::string where = Object() ? " (animator on " + Object()->Path() + ")" : "";
    if (isError)
        Log::Error(file, ": ", message, where);
    else
        Log::Warn(file, ": ", message, where);
}
