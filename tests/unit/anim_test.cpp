// Animation state machines: when triggers act and when the state name shows it, exit times, any-state
// transitions, tracks, events, and what broken data files do.
#include <filesystem>

#include "EngineFixture.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"

namespace {
// Drives animators frame by frame over controller files the tests write as JSON, and checks
// states, track values, events and logged problems. Tracks and events act on AnimProbe, whose Note
// appends a line to the journal; TriggerPoker appends to the same journal from its update hook.
// The timing tests compare the order and frame numbers of those lines. A plain frame advances 1/60
// s, which is why a 0.5 s state lasts 30 frames. The journal outlives a single test, so AnimTest
// empties it before each one.
std::vector<std::string> journal;

// Observes tracks (its fields) and events (its handlers); Note records the animator's state and the frame.
class AnimProbe : public Component {
public:
    // A string, a float and an int for tracks to write, so one probe can show both values that
    // step and values that interpolate.
    std::string label;
    float level = 0;
    int count = 0;
    void Count() { ++count; }
    void CountBy(int n) { count += n; }
    // Entries read like "end@JumpIn#31": the argument, the state at the moment of the call, the
    // frame. Because the state is read inside the handler, an entry also shows whether an event
    // ran before or after a change of state. Without an animator the state is written as "?".
    void Note(const std::string& what) {
        Animator* a = Object()->GetComponent<Animator>();
        journal.push_back(what + "@" + (a ? a->CurrentStateName() : "?") + "#" + std::to_string(Time::frame));
    }
};

// Sets a trigger on its object's animator in one frame, and notes the state every frame's hook sees.
class TriggerPoker : public Component {
public:
    long frame = 0;
    std::string trigger;
    // The state is noted before the trigger is set and again straight after, so frame 3 gives
    // "3:Idle" and "3 after:Idle" when setting a trigger changes nothing by itself. The object
    // must already carry an Animator. Frames count from 1 here, so the default frame 0 sets no
    // trigger.
    void OnUpdate() override {
        Animator* a = Object()->GetComponent<Animator>();
        journal.push_back(std::to_string(Time::frame) + ":" + a->CurrentStateName());
        if (Time::frame != frame) return;
        a->SetTrigger(trigger);
        journal.push_back(std::to_string(Time::frame) + " after:" + a->CurrentStateName());
    }
};

// Cuts each entry at the '@', so "end@JumpIn#31" becomes "end"; an entry without one stays whole.
std::vector<std::string> Names(const std::vector<std::string>& entries) {
    std::vector<std::string> names;
    for (const std::string& e : entries) names.push_back(e.substr(0, e.find('@')));
    return names;
}
}  // namespace

// Animation files reach the probe by these strings: a track names the component and a field, an
// event names a method. TriggerPoker has no such entry because the tests add it from C++ only.
DECLARE_COMPONENT(AnimProbe) {
    t.Base<Component>();
    t.Field("label", &AnimProbe::label);
    t.Field("level", &AnimProbe::level);
    t.Field("count", &AnimProbe::count);
    t.Method("Count", &AnimProbe::Count);
    t.Method("CountBy", &AnimProbe::CountBy);
    t.Method("Note", &AnimProbe::Note);
}

class AnimTest : public EngineTest {
protected:
    void SetUp() override {
        // The base goes first because the animation system is built on its engine.
        EngineTest::SetUp();
        std::filesystem::create_directories(contentDir / "anim");
        animation = std::make_unique<AnimationSystem>(*engine);
        journal.clear();
    }
    void TearDown() override {
        // The animation system was given a reference to the engine, so it must go while the engine
        // still exists.
        animation.reset();
        EngineTest::TearDown();
    }
    // The name goes without folder or extension, the same string that Animator::controller takes:
    // "walker" is anim/walker.json.
    void WriteAnim(const std::string& name, const std::string& text) {
        WriteFile("anim/" + name + ".json", text);
    }
    // Adds an animator the way scene data does: its fields are set before its hooks run.
    Animator* AddAnimator(GameObject* o, const std::string& controller) {
        // Without the hold, the animator would be enabled with an empty controller and would load
        // only at its first step. Held back until the controller is set, it can have a current
        // state before any frame runs.
        engine->HoldLifecycle();
        auto* a = o->AddComponent<Animator>();
        a->controller = controller;
        engine->ReleaseLifecycle();
        engine->SyncLifecycle(o);
        return a;
    }
    // An object carrying a probe and an animator that plays `controller`.
    Animator* MakeAnimated(const std::string& controller, const std::string& name = "Hero") {
        GameObject* o = engine->CreateObject(name);
        o->AddComponent<AnimProbe>();
        return AddAnimator(o, controller);
    }
    // Counts matches instead of answering yes or no, so a test can tell a problem reported once
    // from one repeated each frame or loop. Each comparison adds 0 or 1.
    size_t ProblemsContaining(const std::string& text) const {
        size_t n = 0;
        for (auto& p : Log::Problems()) n += p.message.find(text) != std::string::npos;
        return n;
    }

    std::unique_ptr<AnimationSystem> animation;
};

// Idle can be left only on "walk" and "jump" works only from Walking, so a "jump" set in Idle has
// to wait. No transition has an exitTime: looping or not, these states change on triggers alone,
// and Jumping has no way out.
constexpr const char* WALKER = R"({
  "defaultState": "Idle",
  "states": [ {"name": "Idle", "length": 1, "loop": true},
              {"name": "Walking", "length": 0.5, "loop": true},
              {"name": "Jumping", "length": 0.5} ],
  "transitions": [ {"from": "Idle", "to": "Walking", "trigger": "walk"},
                   {"from": "Walking", "to": "Idle", "trigger": "idle"},
                   {"from": "Walking", "to": "Jumping", "trigger": "jump"} ]
})";

// The trigger set in frame 3's update is taken later in that same frame, after the update hooks,
// so frame 4's hook is the first to see Walking.
TEST_F(AnimTest, ATriggerChangesTheStateSeenByTheNextFrameNotByItsOwn) {
    WriteAnim("walker", WALKER);
    GameObject* hero = engine->CreateObject("Hero");
    Animator* animator = AddAnimator(hero, "walker");
    auto* poker = hero->AddComponent<TriggerPoker>();
    poker->frame = 3;
    poker->trigger = "walk";
    Frames(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"1:Idle", "2:Idle", "3:Idle", "3 after:Idle", "4:Walking",
                                                 "5:Walking"}));

    // The way scene bindings and the driver reach it: through the registry.
    Json result;
    std::string error;
    // A trigger set through the registry keeps the same timing: the state still reads Walking
    // right after the call and Idle one frame later.
    ASSERT_TRUE(Registry::Call(animator, Registry::Of(animator), "SetTrigger", {"idle"},
                               ResolveContext::ByPath(), result, error))
        << error;
    Json state;
    ASSERT_TRUE(Registry::GetPath(animator, Registry::Of(animator), "state", state, error)) << error;
    EXPECT_EQ(state, "Walking");
    Frames(1);
    ASSERT_TRUE(Registry::GetPath(animator, Registry::Of(animator), "state", state, error)) << error;
    EXPECT_EQ(state, "Idle");
}

TEST_F(AnimTest, ATriggerStaysSetUntilATransitionTakesIt) {
    WriteAnim("walker", WALKER);
    Animator* a = MakeAnimated("walker");

    // Set and reset between two frames leave nothing for the next step to take.
    a->SetTrigger("walk");
    a->ResetTrigger("walk");
    Frames(1);
    EXPECT_EQ(a->CurrentStateName(), "Idle");

    a->SetTrigger("jump");  // nothing leaves Idle on "jump"
    // An untaken trigger does not run out with time: ten frames later it is still set.
    Frames(10);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_TRUE(a->IsTriggerSet("jump"));

    // Both triggers are now set, and Idle can take only "walk". The older "jump" must survive that
    // change of state; if entering a state cleared the triggers, the animator would stay in
    // Walking.
    a->SetTrigger("walk");
    Frames(1);  // one change of state per frame: Walking first...
    EXPECT_EQ(a->CurrentStateName(), "Walking");
    EXPECT_TRUE(a->IsTriggerSet("jump"));
    Frames(1);  // ...then the waiting trigger takes Walking's transition
    EXPECT_EQ(a->CurrentStateName(), "Jumping");
    EXPECT_FALSE(a->IsTriggerSet("jump"));
    EXPECT_FALSE(a->IsTriggerSet("walk"));
}

// With no "defaultState" the first listed state, Idle, is entered. JumpIn begins at the end of
// frame 1, so its time-0 event fires in frame 2, although the file lists it last. The end event in
// frame 31 still reports JumpIn: a step fires its events before it takes the exit transition.
TEST_F(AnimTest, AOneShotStateEndsAtItsExitTimeAfterItsEndEvent) {
    WriteAnim("vent", R"({
      "states": [ {"name": "Idle", "length": 1, "loop": true},
                  {"name": "JumpIn", "length": 0.5,
                   "events": [ {"normalizedTime": 1, "method": "Note", "arg": "end"},
                               {"time": 0, "method": "Note", "arg": "start"} ]},
                  {"name": "Inside", "length": 1, "loop": true} ],
      "transitions": [ {"from": "Idle", "to": "JumpIn", "trigger": "jump_in"},
                       {"from": "JumpIn", "to": "Inside", "exitTime": 1} ]
    })");
    Animator* a = MakeAnimated("vent");
    a->SetTrigger("jump_in");
    Frames(1);  // JumpIn entered at the end of frame 1; its 0.5 s are the 30 frames after
    EXPECT_EQ(a->CurrentStateName(), "JumpIn");
    // One frame short of the end: 29 of 30 frames have passed, so the exit must not have happened
    // yet.
    Frames(29);
    EXPECT_EQ(a->CurrentStateName(), "JumpIn");
    EXPECT_FLOAT_EQ(a->NormalizedTime(), 29.0f / 30.0f);
    Frames(1);
    EXPECT_EQ(a->CurrentStateName(), "Inside");
    // These frames would expose an event firing twice or after its state has ended. They also
    // bring the count to frame 71, on which the numbers below rest.
    Frames(40);
    EXPECT_EQ(journal, (std::vector<std::string>{"start@JumpIn#2", "end@JumpIn#31"}));

    // Play jumps at once; at double speed the state lasts 15 frames.
    journal.clear();
    a->speed = 2;
    // Called between frames 71 and 72, so the time-0 event fires in frame 72. At speed 2 a frame
    // advances 1/30 s, the 0.5 s take 15 frames, and the end event falls in frame 86.
    a->Play("JumpIn");
    EXPECT_EQ(a->CurrentStateName(), "JumpIn");
    EXPECT_EQ(a->NormalizedTime(), 0.0f);
    Frames(14);
    EXPECT_EQ(a->CurrentStateName(), "JumpIn");
    Frames(1);
    EXPECT_EQ(a->CurrentStateName(), "Inside");
    EXPECT_EQ(journal, (std::vector<std::string>{"start@JumpIn#72", "end@JumpIn#86"}));
}

// In the Walking case "jump" and "dead" are both set before the frame, and only one change of
// state fits in it. Ending in Dead shows that the any-state transition goes before the state's
// own, though it is listed last and its trigger was set second.
TEST_F(AnimTest, AnAnyStateTransitionLeavesEveryStateButItsTarget) {
    WriteAnim("mortal", R"({
      "states": [ {"name": "Idle", "length": 1, "loop": true},
                  {"name": "Walking", "length": 0.5, "loop": true},
                  {"name": "JumpIn", "length": 0.5},
                  {"name": "Dead", "length": 1} ],
      "transitions": [ {"from": "Idle", "to": "Walking", "trigger": "walk"},
                       {"from": "Walking", "to": "JumpIn", "trigger": "jump"},
                       {"from": "*", "to": "Dead", "trigger": "dead"} ]
    })");
    struct Case {
        const char* start;
        const char* alsoSet;  // a trigger the state's own transition would take
    };
    for (Case c : {Case{"Idle", ""}, Case{"Walking", "jump"}, Case{"JumpIn", ""}}) {
        SCOPED_TRACE(c.start);
        // A new object for each case; the earlier ones stay in the scene and keep running beside
        // it.
        Animator* a = MakeAnimated("mortal", c.start);
        a->Play(c.start);
        if (*c.alsoSet) a->SetTrigger(c.alsoSet);
        a->SetTrigger("dead");
        Frames(1);
        EXPECT_EQ(a->CurrentStateName(), "Dead");

        // Already there: the trigger waits and the state is not started over.
        float before = a->NormalizedTime();
        a->SetTrigger("dead");
        // Dead lasts 60 frames and does not loop, so three frames must move its time forward.
        // Restarting on each frame would keep it at 0 and fail the comparison with `before`.
        Frames(3);
        EXPECT_EQ(a->CurrentStateName(), "Dead");
        EXPECT_GT(a->NormalizedTime(), before);
        EXPECT_TRUE(a->IsTriggerSet("dead"));
    }
}

// No track here has an "interpolation" key, so the field's type decides: floats and vectors are
// blended, strings and ints hold the last key reached. Outside its keys a track holds the nearest
// one: localPosition.y is 2 until 0.25 s and 4 from 0.75 s on.
TEST_F(AnimTest, TracksInterpolateNumbersAndVectorsAndStepEverythingElse) {
    WriteAnim("show", R"({
      "states": [ {"name": "Show", "length": 1, "tracks": [
        {"object": "Body", "component": "AnimProbe", "field": "level",
         "keys": [ {"time": 0, "value": 0}, {"time": 1, "value": 10} ]},
        {"field": "localScale", "keys": [ {"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [3, 5, 1]} ]},
        {"field": "localPosition.y", "keys": [ {"time": 0.25, "value": 2}, {"time": 0.75, "value": 4} ]},
        {"object": "Body", "component": "AnimProbe", "field": "label",
         "keys": [ {"time": 0, "value": "a"}, {"time": 0.5, "value": "b"} ]},
        {"object": "Body", "component": "AnimProbe", "field": "count",
         "keys": [ {"time": 0, "value": 1}, {"time": 0.5, "value": 3} ]} ]} ]
    })");
    GameObject* hero = engine->CreateObject("Hero");
    hero->localPosition = {7, 0, 0};
    // Body is a child of the animated object and is found by the "object" name; tracks without
    // that key act on the animator's own object.
    auto* body = engine->CreateObject("Body", hero)->AddComponent<AnimProbe>();
    auto* a = hero->AddComponent<Animator>();
    a->controller = "show";  // set after the animator was enabled: it loads at its first step

    struct Expect {
        int frames;  // to run before the check
        float level;
        Vec3 scale;
        float y;
        const char* label;
        int count;  // an int field steps even between numbers
    };
    // The frame counts add up, so the checks fall at frames 1, 15, 29, 30 and 70. At frame 29,
    // which is 29/60 s, level is 10 * 29/60 = 4.8333, scale x is 1 + 2 * (29/60) / 0.5 = 2.9333,
    // and y is 2 + 2 * (29/60 - 0.25) / 0.5 = 2.9333. Frame 30 lands exactly on the 0.5 s keys,
    // which already count: "b" and 3. Frame 70 is past the end, where the last values hold.
    for (Expect e : {Expect{1, 1.0f / 6, {1 + 1.0f / 15, 1 + 2.0f / 15, 1}, 2, "a", 1},
                     Expect{14, 2.5f, {2, 3, 1}, 2, "a", 1},
                     Expect{14, 4.8333335f, {2.9333334f, 4.8666668f, 1}, 2.9333334f, "a", 1},
                     Expect{1, 5, {3, 5, 1}, 3, "b", 3}, Expect{40, 10, {3, 5, 1}, 4, "b", 3}}) {
        Frames(e.frames);
        SCOPED_TRACE("frame " + std::to_string(Time::frame));
        EXPECT_FLOAT_EQ(body->level, e.level);
        EXPECT_FLOAT_EQ(hero->localScale.x, e.scale.x);
        EXPECT_FLOAT_EQ(hero->localScale.y, e.scale.y);
        EXPECT_FLOAT_EQ(hero->localScale.z, e.scale.z);
        EXPECT_FLOAT_EQ(hero->localPosition.y, e.y);
        EXPECT_FLOAT_EQ(hero->localPosition.x, 7);  // an axis track leaves the other axes alone
        EXPECT_EQ(body->label, e.label);
        EXPECT_EQ(body->count, e.count);
    }
    EXPECT_TRUE(Log::Problems().empty());
}

// A 50-tick step is shorter than a loop and a 150-tick step covers two and a half, so one step may
// have to fire several loops' events. They must come in time order, not in the file's order, which
// is shuffled here.
TEST_F(AnimTest, LoopEventsFireOncePerLoopWhenStepsJumpPastSeveral) {
    WriteAnim("steps", R"({
      "states": [ {"name": "Walking", "length": 0.1, "loop": true, "events": [
        {"normalizedTime": 1, "method": "Note", "arg": "end"},
        {"time": 0.05, "method": "Note", "arg": "b"},
        {"time": 0.05, "method": "Count"},
        {"time": 0.02, "method": "Note", "arg": "a"},
        {"time": 0, "method": "Note", "arg": "start"} ]} ]
    })");
    Animator* a = MakeAnimated("steps");
    auto* second = a->Object()->AddComponent<AnimProbe>();  // every handler of the object hears the event
    for (Ticks step : {50, 50, 50, 50, 50, 50, 150, 150}) engine->RunFrame(step);  // 10 loops of 60 ticks

    // The first pair is the time-0 event of the first step. The end of a loop and the start of the
    // next share a tick, so each loop adds a, b, end, start. The 600 ticks stop exactly on such a
    // tick, which makes eleven starts for ten loops.
    std::vector<std::string> expected{"start", "start"};  // each Note is heard by both probes
    for (int loop = 0; loop < 10; ++loop)
        for (const char* name : {"a", "b", "end", "start"}) expected.insert(expected.end(), {name, name});
    // Only the order is compared; the frame numbers are cut off, as several loops can share one
    // frame.
    EXPECT_EQ(Names(journal), expected);
    EXPECT_EQ(a->Object()->GetComponent<AnimProbe>()->count, 10);
    EXPECT_EQ(second->count, 10);
}

// SetTrigger only marks the trigger, so the Note at the same time still runs in Walking, in frame
// 3. Play switches at once, so Running's Note is dropped and the journal ends with a single entry.
TEST_F(AnimTest, EventsReachTheAnimatorItselfAndAStateChangeEndsTheStep) {
    WriteAnim("relay", R"({
      "defaultState": "Walking",
      "states": [ {"name": "Walking", "length": 0.1, "loop": true, "events": [
                     {"time": 0.05, "method": "SetTrigger", "arg": "stop"},
                     {"time": 0.05, "method": "Note", "arg": "same step"} ]},
                  {"name": "Running", "length": 0.1, "loop": true, "events": [
                     {"time": 0.05, "method": "Play", "arg": "Idle"},
                     {"time": 0.05, "method": "Note", "arg": "never"} ]},
                  {"name": "Idle", "length": 1, "loop": true} ],
      "transitions": [ {"from": "Walking", "to": "Running", "trigger": "stop"} ]
    })");
    Animator* a = MakeAnimated("relay");
    Frames(3);  // 0.05 s: a trigger set by an event is taken at the end of the same step
    EXPECT_EQ(a->CurrentStateName(), "Running");
    Frames(3);  // an event that switches the state ends the old state's events
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    Frames(10);
    EXPECT_EQ(journal, (std::vector<std::string>{"same step@Walking#3"}));
}

TEST_F(AnimTest, BrokenFilesAreReportedOnceAndTheAnimatorStaysInNoState) {
    // Wraps one track in an otherwise valid file, so that the track's fault is the only one to
    // report.
    auto withTrack = [](const std::string& track) {
        return R"({"states": [{"name": "Idle", "length": 1, "tracks": [)" + track + "]}]}";
    };
    struct Case {
        std::string text;  // empty: no file at all
        std::string fault;
    };
    // Each fault is just the part of the message that gives the place and the reason. Misspelt
    // names such as "lop" and "localPositon" are deliberate: an unknown name must be reported, not
    // ignored.
    std::vector<Case> cases = {
        {"", "cannot be read"},
        {R"({"states": [)", "syntax error at line 1"},
        {R"({"states": [{"name": "A", "name": "B", "length": 1}]})", "duplicate key \"name\""},
        {R"({"states": []})", "needs a non-empty list of \"states\""},
        {R"({"states": [{"name": "Idle"}]})", "state \"Idle\": needs \"length\""},
        {R"({"states": [{"name": "Idle", "length": 1, "lop": true}]})",
         "state \"Idle\": unknown key \"lop\""},
        {R"({"states": [{"name": "Idle", "length": 1}, {"name": "Idle", "length": 2}]})", "already defined"},
        {withTrack(
             R"({"object": "Body", "component": "Nothing", "field": "sprite", "keys": [{"time": 0, "value": 1}]})"),
         "state \"Idle\", track 0 (Body Nothing.sprite): there is no component type \"Nothing\""},
        {withTrack(R"({"field": "localPositon", "keys": [{"time": 0, "value": [0, 0]}]})"),
         "track 0 (localPositon): \"GameObject\" has no field \"localPositon\""},
        {withTrack(R"({"field": "path", "keys": [{"time": 0, "value": "x"}]})"),
         "field \"path\" is read-only"},
        {withTrack(
             R"({"field": "localScale", "keys": [{"time": 0, "value": [1, 1]}, {"time": 2, "value": [2, 2]}]})"),
         "track 0 (localScale), key 1: time 2 is outside the state's length"},
        {withTrack(
             R"({"field": "localScale", "keys": [{"time": 0.5, "value": [1, 1]}, {"time": 0.2, "value": [2, 2]}]})"),
         "key 1: keys must be in time order"},
        {withTrack(R"({"field": "localScale", "keys": [{"time": 0, "value": "big"}]})"),
         "key 0: value \"big\" does not fit the field (a vector3)"},
        {withTrack(R"({"field": "localPosition.w", "keys": [{"time": 0, "value": 1}]})"),
         "track 0 (localPosition.w): \"localPosition\" (a vector3) has no part \"w\""},
        {withTrack(
             R"({"component": "AnimProbe", "field": "label", "interpolation": "linear", "keys": [{"time": 0, "value": "a"}]})"),
         "linear interpolation needs numbers"},
        {withTrack(
             R"({"component": "AnimProbe", "field": "count", "interpolation": "linear", "keys": [{"time": 0, "value": 1}]})"),
         "holds no fractions"},
        {R"({"states": [{"name": "Idle", "length": 1, "events": [{"time": 0.5}]}]})",
         "state \"Idle\", event 0: needs \"method\""},
        {R"({"states": [{"name": "Idle", "length": 1, "events": [{"time": 2, "method": "Count"}]}]})",
         "event 0: is outside the state's length"},
        {R"({"states": [{"name": "Idle", "length": 1}], "transitions": [{"from": "Idle", "to": "Nowhere", "trigger": "go"}]})",
         "transition 0 (Idle -> Nowhere): there is no state \"Nowhere\""},
        {R"({"states": [{"name": "Idle", "length": 1}], "transitions": [{"from": "Idle", "to": "Idle"}]})",
         "needs a \"trigger\", an \"exitTime\" or both"},
        {R"({"states": [{"name": "Idle", "length": 1}], "transitions": [{"from": "*", "to": "Idle", "exitTime": 1}]})",
         "a transition from any state goes on a trigger"},
        {R"({"defaultState": "Run", "states": [{"name": "Idle", "length": 1}]})",
         "\"defaultState\" names no state"},
    };
    // Quiet does not stop the recording: the checks below still read the problems from the log.
    Log::SetQuiet(true);
    for (size_t i = 0; i < cases.size(); ++i) {
        std::string name = "broken" + std::to_string(i);
        SCOPED_TRACE(name + ": " + cases[i].text);
        if (!cases[i].text.empty()) WriteAnim(name, cases[i].text);
        // Two animators share each broken file, then are asked to change state and run two frames.
        // One report for both means the failed load is remembered, not repeated for the second
        // animator or at each step.
        Animator* first = MakeAnimated(name, "First" + std::to_string(i));
        Animator* second = MakeAnimated(name, "Second" + std::to_string(i));
        first->SetTrigger("walk");
        second->Play("Idle");
        Frames(2);
        EXPECT_EQ(first->CurrentStateName(), "");
        EXPECT_EQ(second->CurrentStateName(), "");
        // The ".json: " after the number keeps broken1 from matching broken10. The next check
        // reads the last problem, so neither these calls nor the earlier animators, still in the
        // scene, may log anything after the load failure.
        ASSERT_EQ(ProblemsContaining("anim/" + name + ".json: "), 1u);
        EXPECT_NE(Log::Problems().back().message.find(cases[i].fault), std::string::npos)
            << Log::Problems().back().message;
    }
    Log::SetQuiet(false);
}

// The file itself loads; these faults depend on the object it plays on, such as a missing child or
// a method no component has. They come up again in every loop, yet each may be logged only once.
TEST_F(AnimTest, FaultsWhilePlayingAreReportedOnceAndTheRestPlays) {
    WriteAnim("faulty", R"({
      "states": [ {"name": "Idle", "length": 0.1, "loop": true,
        "tracks": [ {"object": "Body", "field": "localScale", "keys": [{"time": 0, "value": [2, 2, 2]}]},
                    {"field": "localScale", "keys": [{"time": 0, "value": [3, 3, 3]}]} ],
        "events": [ {"time": 0.05, "method": "Unheard"}, {"time": 0.05, "method": "CountBy", "arg": "x"},
                    {"time": 0.05, "method": "CountBy", "arg": 2} ]} ],
      "transitions": [ {"from": "Idle", "to": "Idle", "trigger": "again"} ]
    })");
    Log::SetQuiet(true);
    Animator* a = MakeAnimated("faulty");  // no child "Body"
    // No transition uses this trigger. Setting it is reported but leaves the state alone.
    a->SetTrigger("nonsense");
    Frames(60);  // ten loops
    Log::SetQuiet(false);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_EQ(a->Object()->localScale, (Vec3{3, 3, 3}));
    // A 0.1 s loop is 6 frames, so the valid CountBy runs ten times and adds 2 each time. The call
    // with "x" adds nothing, and its failure does not stop the event after it.
    EXPECT_EQ(a->Object()->GetComponent<AnimProbe>()->count, 20);
    EXPECT_EQ(
        ProblemsContaining("anim/faulty.json: state \"Idle\", track 0 (Body localScale): no object \"Body\""),
        1u);
    EXPECT_EQ(ProblemsContaining("event \"Unheard\""), 1u);
    EXPECT_EQ(ProblemsContaining("event \"CountBy\" on AnimProbe: no overload"), 1u);
    EXPECT_EQ(ProblemsContaining("trigger \"nonsense\""), 1u);
    // The four problems checked above are all there is: no fault brings a second message with it.
    EXPECT_EQ(Log::Problems().size(), 4u);
}

TEST_F(AnimTest, ControllersAreLoadedOnceAndReactivationStartsOverKeepingTriggers) {
    WriteAnim("walker", WALKER);
    Animator* first = MakeAnimated("walker", "First");
    // The first animator has loaded the file by now. A second read would fail and be logged, which
    // the empty log at the end rules out.
    std::filesystem::remove(contentDir / "anim" / "walker.json");
    WriteFile(
        "templates/Walker.json",
        R"({"object": {"name": "Walker", "components": [{"type": "Animator", "controller": "walker"}]}})");
    GameObject* second = engine->Instantiate("Walker");  // from the cache: the file is gone
    ASSERT_NE(second, nullptr);
    // No frame has run since Instantiate, so the controller was found and its default state
    // entered while the object was being built.
    EXPECT_EQ(second->GetComponent<Animator>()->CurrentStateName(), "Idle");

    first->SetTrigger("walk");
    Frames(1);
    EXPECT_EQ(first->CurrentStateName(), "Walking");
    first->Object()->SetActive(false);
    // Set while the object is inactive, and Idle has no transition on "jump". No frame runs before
    // the checks, so the return to Idle comes from the activation itself.
    first->SetTrigger("jump");
    first->Object()->SetActive(true);
    EXPECT_EQ(first->CurrentStateName(), "Idle");
    EXPECT_TRUE(first->IsTriggerSet("jump"));
    EXPECT_TRUE(Log::Problems().empty());
}
