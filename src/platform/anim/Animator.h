// Plays one animation controller (content/anim/<controller>.json, format in AnimController.h) on
// its object: one state at a time (layer 0), whose tracks set fields of the object and its
// children, and whose events call handlers on the object's components.
//
// Scene data: { "type": "Animator", "controller": "character", "speed": 1 }
//
// - Triggers are set by name and stay set until a transition consumes them; setting one that no
//   transition of the controller uses is a warning and does nothing.
// - The animation system steps every active animator once a frame, after the frame's tweens (see
//   AnimationSystem.h), so a trigger set during a frame's hooks changes the state at the end of
//   that frame: the frame's own hooks still read the old state, the next frame's the new one.
// - Play(state) jumps at once, from the state's start; it leaves the triggers as they are.
// - A state is entered at its time 0, and its pose at time 0 is written at once. When the object
//   is activated again (or the animator enabled again) it starts over in the default state; the
//   triggers that were set stay set.
// - Events call every active component of the animator's own object that has a handler of the
//   event's name (the animator itself included), with the event's argument when it has one.
// - A broken or missing file is reported once; the animator then stays in no state (its state name
//   is "") and everything else goes on.
// The animator needs an AnimationSystem alive for its engine: without one it neither loads nor plays.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/AnimController.h"
#include "platform/anim/TrackBinding.h"
#include "platform/core/Component.h"
#include "platform/time/Time.h"

class Animator : public Component {
public:
    std::string controller;  // the data file's name under anim/, without ".json"
    float speed = 1;         // how fast state time runs; 0 holds the pose (triggers still act)

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    void Play(const std::string& stateName);

    // The current state of layer 0, or "" when there is none (no controller, or a broken one).
    const std::string& CurrentStateName() const;
    bool IsInState(const std::string& stateName) const;
    // Time in the current state over its length: 0.5 halfway through, 2.25 a quarter into a third loop.
    float NormalizedTime() const;

    // One end-of-frame step of `ticks` of game time; the animation system calls it.
    void Step(Ticks ticks);

    void OnEnabled() override;

private:
    bool EnsureController();
    void Enter(int stateIndex);
    void Advance(double ticks);
    const AnimTransition* DueExit(double from, double to, double& at) const;
    bool FireEvents(double from, double to, bool includeStart);
    bool FireEvent(const AnimEvent& event);
    bool TakeTriggerTransition();
    double TimeInLoop() const;
    void BindTracks();
    void ApplyPose();
    void Report(const std::string& key, bool isError, const std::string& message);

    std::shared_ptr<const AnimController> data;
    std::string loadedName;  // the `controller` that `data` was loaded for
    int state = -1;
    double elapsed = 0;          // ticks since the state was entered, speed applied, not wrapped by loops
    bool startPending = true;    // the state's time-0 events are still to fire
    unsigned long entries = 0;   // counts entered states: a handler that switches state ends the step
    std::vector<char> triggers;  // by the controller's trigger index
    std::vector<TrackBinding> bindings;  // the current state's tracks
    std::set<std::string> reported;      // faults already logged, so a loop does not repeat them
};
