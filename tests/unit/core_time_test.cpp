// The timing rules every timed sequence of the game relies on.
#include "EngineFixture.h"
#include "platform/time/Random.h"
#include "platform/time/Tween.h"

namespace {
// Drives routines, delayed calls and tweens one frame at a time and checks the exact frame in
// which each takes effect. Sequencer notes the frame number whenever one of its routines gets past
// a wait, and the tests compare those notes with the frame they started from. Time is counted in
// ticks, 600 to a second and 10 to a frame, so 0.05 seconds is 30 ticks or 3 frames. The later
// tests cover the random numbers and the conversion from seconds to ticks on their own.
class Sequencer : public Component {
public:
    std::vector<long> marks;
    Routine ChainedWaits(int count, float seconds) {
        // Each wait begins where the one before ended, so an error of one frame per wait would add
        // up and show in the single mark at the end.
        for (int i = 0; i < count; ++i) co_await Wait(seconds);
        marks.push_back(Time::frame);
    }
    Routine UntilThen(std::function<bool()> condition) {
        co_await Until(std::move(condition));
        marks.push_back(Time::frame);
    }
    // Schedules one task without delay from its first update, and notes both frames.
    std::vector<long> scheduledAt, ranAt;
    bool scheduleInUpdate = false;
    void OnUpdate() override {
        // The second condition limits this to one scheduling: once a frame is noted, later updates
        // do nothing.
        if (!scheduleInUpdate || !scheduledAt.empty()) return;
        scheduledAt.push_back(Time::frame);
        // A delay of 0 asked for in the middle of a frame, which is the case where a task could
        // wrongly run in that same frame.
        Invoke([this] { ranAt.push_back(Time::frame); }, 0);
    }
    Routine Forever() {
        // Has no end of its own: it marks every sixth frame until it is stopped or its owner is
        // destroyed or deactivated.
        while (true) {
            co_await Wait(0.1f);
            marks.push_back(Time::frame);
        }
    }
};
}  // namespace

using TimeTest = EngineTest;

TEST_F(TimeTest, ChainedWaitsLandOnTheExactFrame) {
    struct Case {
        int count;
        float seconds;
        long frames;
    };
    // 14 waits of 30 ticks make 420 ticks, or 42 frames. Adding up float seconds instead could
    // drift past a frame's edge.
    for (Case c : {Case{14, 0.05f, 42}, Case{15, 1.0f, 900}, Case{3, 0.1f, 18}}) {
        auto* s = engine->CreateObject("S")->AddComponent<Sequencer>();
        long start = Time::frame;
        s->StartRoutine(s->ChainedWaits(c.count, c.seconds));
        // Two frames to spare, so a routine that is late by one or two shows up as a wrong number
        // and not as a missing mark.
        Frames(c.frames + 2);
        ASSERT_EQ(s->marks.size(), 1u) << c.count << " x " << c.seconds;
        EXPECT_EQ(s->marks[0] - start, c.frames) << c.count << " x " << c.seconds;
    }
}

TEST_F(TimeTest, UntilAlreadyTrueCostsNoFrame) {
    auto* s = engine->CreateObject("S")->AddComponent<Sequencer>();
    long start = Time::frame;
    s->StartRoutine(s->UntilThen([] { return true; }));
    // No frame has run yet: StartRoutine itself carries the routine on until something really
    // makes it wait.
    ASSERT_EQ(s->marks.size(), 1u);
    EXPECT_EQ(s->marks[0], start);

    bool open = false;
    s->StartRoutine(s->UntilThen([&] { return open; }));
    Frames(3);
    EXPECT_EQ(s->marks.size(), 1u);
    open = true;
    Frames(1);
    ASSERT_EQ(s->marks.size(), 2u);
    // Three frames with the condition false, then the one that finds it true.
    EXPECT_EQ(s->marks[1], start + 4);
}

TEST_F(TimeTest, DelayedTaskRunsNoEarlierThanNextFrame) {
    auto* s = engine->CreateObject("S")->AddComponent<Sequencer>();
    std::vector<long> ran;
    long start = Time::frame;
    s->Invoke([&] { ran.push_back(Time::frame); }, 0);
    s->Invoke([&] { ran.push_back(Time::frame); }, 0.05f);
    Frames(4);
    // The zero delay still costs one frame; 0.05 seconds is 30 ticks, which is the third frame.
    EXPECT_EQ(ran, (std::vector<long>{start + 1, start + 3}));
    // Scheduled inside a frame (the delayed tasks of that frame still to come), it waits for the next.
    s->scheduleInUpdate = true;
    Frames(3);
    ASSERT_EQ(s->scheduledAt.size(), 1u);
    EXPECT_EQ(s->ranAt, (std::vector<long>{s->scheduledAt[0] + 1}));
}

TEST_F(TimeTest, TasksAndRoutinesEndWithTheirOwner) {
    for (const char* how : {"destroy", "deactivate"}) {
        GameObject* o = engine->CreateObject("Owner");
        auto* s = o->AddComponent<Sequencer>();
        int ran = 0;
        // Due at the sixth frame, so nothing has run by the time the owner is destroyed or
        // deactivated.
        s->Invoke([&] { ++ran; }, 0.1f);
        s->InvokeRepeating([&] { ++ran; }, 0.1f, 0.1f);
        s->StartRoutine(s->Forever());
        if (std::string(how) == "destroy")
            engine->Destroy(o);
        else
            o->SetActive(false);
        Frames(1);
        if (std::string(how) == "deactivate") o->SetActive(true);  // coming back does not revive them
        Frames(30);
        EXPECT_EQ(ran, 0) << how;
        // Only the deactivated component still exists here; after a destroy, s no longer points to
        // anything that may be read.
        if (std::string(how) == "deactivate") {
            EXPECT_TRUE(s->marks.empty()) << how;
        }
    }
}

TEST_F(TimeTest, StoppedRoutineNeverResumes) {
    auto* s = engine->CreateObject("S")->AddComponent<Sequencer>();
    RoutineHandle h = s->StartRoutine(s->Forever());
    // The routine resumes every 6 frames, at 6 and 12, which gives two marks with the next wait
    // under way.
    Frames(13);
    size_t seen = s->marks.size();
    EXPECT_EQ(seen, 2u);
    EXPECT_TRUE(h.IsRunning());
    s->StopRoutine(h);
    EXPECT_FALSE(h.IsRunning());
    Frames(30);
    EXPECT_EQ(s->marks.size(), seen);
}

TEST_F(TimeTest, RepeatingCallFiresAtMostOncePerFrame) {
    auto* s = engine->CreateObject("S")->AddComponent<Sequencer>();
    std::vector<long> fired;
    long start = Time::frame;
    // A period shorter than a frame still fires once a frame; the next due time is last due + period.
    s->InvokeRepeating([&] { fired.push_back(Time::frame - start); }, 0.01f, 0.01f);
    Frames(3);
    EXPECT_EQ(fired, (std::vector<long>{1, 2, 3}));
    fired.clear();
    // Ends the first repetition, which would otherwise go on adding its frames to the same list.
    s->CancelAllInvokes();
    start = Time::frame;
    s->InvokeRepeating([&] { fired.push_back(Time::frame - start); }, 0.05f, 0.05f);
    Frames(9);
    EXPECT_EQ(fired, (std::vector<long>{3, 6, 9}));
    // One and a half frames (15 ticks): due at 15, 30, 45, 60, 75, 90 ticks, frames every 10 ticks.
    // Counting from the frame that fired instead would give 2, 4, 6, 8.
    fired.clear();
    s->CancelAllInvokes();
    start = Time::frame;
    // Due at 15, it fires at tick 20, which is frame 2; the next is due at 30, not 35, so it fires
    // in frame 3. The gaps then alternate between one and two frames.
    s->InvokeRepeating([&] { fired.push_back(Time::frame - start); }, 0.025f, 0.025f);
    Frames(9);
    EXPECT_EQ(fired, (std::vector<long>{2, 3, 5, 6, 8, 9}));
}

TEST_F(TimeTest, TweenReadsItsStartAfterTheDelayAndLandsExactly) {
    GameObject* o = engine->CreateObject("Mover");
    o->localPosition = {0, 0, 0};
    bool completed = false;
    DoMove(o, {10, 0, 0}, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    // Still inside the delay of 15 frames, so the move made next must count as the start.
    Frames(12);
    o->localPosition = {4, 0, 0};  // moved by something else late in the delay
    Frames(3);                     // delay over at frame 15: the start is read now
    EXPECT_FLOAT_EQ(o->Position().x, 4);
    Frames(15);
    // 15 of the 30 frames have passed: 4 plus half of the remaining 6.
    EXPECT_FLOAT_EQ(o->Position().x, 7);  // half way from 4 to 10
    EXPECT_FALSE(completed);
    Frames(15);
    EXPECT_FLOAT_EQ(o->Position().x, 10);
    EXPECT_TRUE(completed);
    // Exactly the end value asked for, even where from + (to - from) rounds to another float.
    o->localScale = {3, 3, 3};
    DoScale(o, 0.1f, 0.5f).SetEase(Ease::Linear);
    Frames(30);
    // Compared exactly, with no tolerance for rounding, because the end value itself must be
    // stored.
    EXPECT_EQ(o->localScale.x, 0.1f);
}

TEST_F(TimeTest, StoppingTweensLeavesValuesWhereTheyAre) {
    GameObject* o = engine->CreateObject("Mover");
    bool completed = false;
    DoMove(o, {6, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    DoRotate(o, 360, 1).SetEase(Ease::Linear);
    Frames(30);
    // Ends only the tween of that one property; the move on the same object has to go on.
    Tweens::Get().KillTarget(o->Id(), "rotation");
    float rotation = o->localRotation;
    EXPECT_NEAR(rotation, 180, 1e-3);
    Frames(5);
    EXPECT_FLOAT_EQ(o->localRotation, rotation);
    // 35 of 60 frames make 3.5 of the 6 units.
    EXPECT_GT(o->Position().x, 3);  // the move goes on
    float x = o->Position().x;
    Tweens::Get().KillObject(o->Id());
    Frames(60);
    EXPECT_FLOAT_EQ(o->Position().x, x);
    // A tween that is killed does not count as completed, so its callback stays silent even after
    // its full time has passed.
    EXPECT_FALSE(completed);
}

TEST_F(TimeTest, EasingsAndSpeedBasedTweens) {
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutSine, 0.5f), std::sin(3.14159265f / 4));
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots before it settles
    for (Ease e : {Ease::Linear, Ease::OutSine, Ease::OutBack, DEFAULT_EASE}) {
        // Exact comparisons: a curve that only came close to 0 or 1 would make tweens start or end
        // slightly off.
        EXPECT_EQ(Evaluate(e, 0), 0);
        EXPECT_EQ(Evaluate(e, 1), 1);
    }
    GameObject* o = engine->CreateObject("Walker");
    long start = Time::frame;
    long done = 0;
    // With SetSpeedBased the 2.5 is a speed and not a duration. From the origin to (3, 4) is 5
    // units, so the move takes 2 seconds.
    DoMove(o, {3, 4, 0}, 2.5f).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] { done = Time::frame; });
    Frames(200);
    EXPECT_EQ(done - start, 120);  // 5 units at 2.5 units per second
}

TEST_F(TimeTest, PathTweenVisitsEveryWaypointInOrder) {
    GameObject* o = engine->CreateObject("Walker");
    std::vector<int> reached;
    DoPath(o, {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 6, [&](int i) { reached.push_back(i); });
    Frames(15);  // 3 units at 6 per second: half a second, 30 frames
    EXPECT_EQ(reached, (std::vector<int>{0}));
    // 1.5 units along the path: the first leg is done and the second half done. The callback has
    // so far reported only index 0.
    EXPECT_EQ(o->Position(), (Vec3{1, 0.5f, 0}));
    Frames(15);
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(o->Position(), (Vec3{0, 1, 0}));
}

TEST(RandomTest, SeededClosedRangesAndShuffles) {
    Random::Seed(7);
    std::vector<uint32_t> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::Next());
    Random::Seed(7);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::Next(), first[i]);

    bool sawLow = false;
    for (int i = 0; i < 20000; ++i) {
        float f = Random::Range(-1.5f, 2.0f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.0f);
        int n = Random::Range(0, 3);
        // The int range leaves out its upper bound, while the float range above includes both
        // ends.
        ASSERT_TRUE(n >= 0 && n < 3);
        sawLow = sawLow || n == 0;
    }
    EXPECT_TRUE(sawLow);
    // An empty int range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);

    std::vector<int> items{1, 2, 3, 4, 5, 6};
    Random::Shuffle(items);
    std::vector<int> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    // Sorting again shows that the shuffle lost and repeated nothing; the order it produced is not
    // checked.
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(TicksTest, WholeDurationsStayWhole) {
    // The float nearest 0.05 is slightly above it, so simply rounding up would give 31.
    EXPECT_EQ(SecondsToTicks(0.05f), 30);
    EXPECT_EQ(SecondsToTicks(0.02f), 12);
    EXPECT_EQ(SecondsToTicks(1.0f / 3), 200);
    EXPECT_EQ(SecondsToTicks(0.0011), 1);  // not whole: rounded up
    // A negative duration counts as none.
    EXPECT_EQ(SecondsToTicks(-1), 0);
}

TEST_F(TimeTest, WorkScheduledOnAnInactiveObjectNeverRuns) {
    GameObject* o = engine->CreateObject("Asleep");
    auto* s = o->AddComponent<Sequencer>();
    o->SetActive(false);
    int ran = 0;
    s->Invoke([&] { ++ran; }, 0.05f);
    // The task would fall due in the third frame, so the object wakes one frame before that.
    Frames(2);
    o->SetActive(true);  // woken before the task falls due: it was dropped all the same
    Frames(10);
    EXPECT_EQ(ran, 0);
}
