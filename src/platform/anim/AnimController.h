// An animation controller: the states, tracks, events and transitions of one animation data file,
// content/anim/<name>.json. Animators share one parsed copy per file (see AnimationSystem).
//
//   {
//     "defaultState": "Idle",                      optional: the first state when left out
//     "states": [
//       { "name": "Walking", "length": 0.5, "loop": true,      length in seconds; loop defaults to false
//         "tracks": [
//           { "object": "Body",                    child names below the animator's object, "A/B#2";
//                                                  "" or left out: the animator's own object
//             "component": "SpriteRenderer",       a registered component type; left out: the
//                                                  object's own fields (localPosition, localScale...)
//             "field": "sprite",                   a dotted field path; a last ".x" ".y" ".z" (vectors)
//                                                  or ".r" ".g" ".b" ".a" (colours) is one axis
//             "interpolation": "step",             optional, "linear" or "step"
//             "keys": [ {"time": 0, "value": "walk_0"}, {"time": 0.25, "value": "walk_1"} ] } ],
//         "events": [ {"time": 0.25, "method": "OnFinish2"},        seconds into the state, or
//                     {"normalizedTime": 1, "method": "OnFinish", "arg": 1} ] } ],   a fraction of it
//     "transitions": [
//       { "from": "Idle", "to": "Walking", "trigger": "walk" },
//       { "from": "*", "to": "Dead", "trigger": "dead" },           "*": from any state
//       { "from": "JumpIn", "to": "Inside", "exitTime": 1 } ]       a fraction of the state's length
//   }
//
// Numbers and lists of numbers interpolate linearly between keys unless the track asks for "step"
// (or the field cannot hold a fraction, like an int); every other value (names of sprites, flags,
// colours written as "#RRGGBB") steps. Before its first key a track holds the first value, after its
// last key the last. Every fault is an error naming the file, the state, the track or event, and the
// field; a file with any fault gives no controller at all.
//
// Times are kept in ticks (1/600 s) as doubles, so a key at 0.5 s sits exactly on frame 30.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Registry.h"

struct AnimKey {
    double time = 0;  // ticks
    Json value;
    std::vector<double> numbers;  // the value's numbers, when the track's keys are numbers
};

struct AnimTrack {
    std::string object;
    std::string component;
    std::string field;
    bool linear = false;
    bool scalar = true;  // linear tracks: one number per key (true) or a list of numbers
    std::vector<AnimKey> keys;

    // The track's value at a time (ticks) into its state.
    Json Sample(double time) const;
    // The key in force at a time: the last one at or before it, or the first.
    size_t KeyAt(double time) const;
    // The same value as numbers, for a track whose keys are numbers: how many were written to `out`.
    size_t SampleNumbers(double time, double* out, size_t capacity) const;
    // "Body SpriteRenderer.sprite", for messages.
    std::string Label() const;
};

struct AnimEvent {
    double time = 0;  // ticks
    std::string method;
    bool hasArg = false;
    Json arg;
};

struct AnimState {
    std::string name;
    double length = 0;  // ticks, > 0
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;  // in time order; events at the same time keep the file's order
};

struct AnimTransition {
    static constexpr int ANY_STATE = -1;
    static constexpr int NO_TRIGGER = -1;
    int from = ANY_STATE;
    int to = 0;
    int trigger = NO_TRIGGER;
    bool hasExitTime = false;
    double exitTime = 0;  // a fraction of the source state's length (1: its end; 2: after two loops)
};

// The axis a field path names on a type ("localPosition.y" is 1, with base "localPosition"; colours
// take r, g, b, a), or -1 when the path names a whole value.
int AnimFieldAxis(const TypeInfo* type, const std::string& field, std::string& base);

struct AnimController {
    std::string file;  // "anim/character.json", for messages
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    std::vector<std::string> triggers;  // every trigger name a transition uses
    int defaultState = 0;

    int FindState(const std::string& name) const;
    int FindTrigger(const std::string& name) const;

    // Checks a parsed file strictly; false with an error naming `fileLabel` and the fault's place.
    static bool Parse(const Json& doc, const std::string& fileLabel, AnimController& out, std::string& error);
    // Reads and checks content/anim/<name>.json; nullptr with the error when it is missing or broken.
    static std::shared_ptr<const AnimController> Load(const std::string& contentDir, const std::string& name,
                                                      std::string& error);
};
