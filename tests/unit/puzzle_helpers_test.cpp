// The small scene helpers of the puzzle mode, on a real engine built in code: frame timing at 60
// frames per second (0.2 s is 12 frames), the game's seeded generator, real Box2D and real layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "EngineFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Random.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "puzzle/components/Circle.h"
#include "puzzle/components/ConvertEdgeToPolygonCollider.h"
#include "puzzle/components/EnableVerticalLayoutGroup.h"
#include "puzzle/components/MyRigidbody.h"
#include "puzzle/components/ScreenBox.h"
#include "puzzle/components/SetMainCamToCanvas.h"
#include "puzzle/components/ShuffleObjectPositions.h"
#include "puzzle/components/SpriteAnim.h"
#include "puzzle/components/SpriteAnim2.h"
#include "puzzle/components/SpriteAnim3.h"
#include "puzzle/components/StartTimer.h"
#include "puzzle/components/TextCanvas.h"
#include "puzzle/components/UpdateContentSizeFilter.h"
#include "puzzle/components/Utils.h"
#include "puzzle_host_fixture.h"

namespace {

// Builds tiny scenes in code, steps a real engine frame by frame and reads back what the puzzle
// helper components did to their objects. A usual test makes objects through the fixture, sets
// component fields, runs a first frame so that start-up work happens, then counts frames against a
// time in seconds. Animation tests sample one index per frame and fold the samples into runs, so
// order and duration are checked apart. Window size, the random seed and the text source outlive a
// single object, so tests that depend on them set them first. Physics tests install the physics
// world before adding colliders and uninstall it at the end.
constexpr int FRAMES_PER_FRAME_TIME = 12;  // 0.2 s at 60 frames per second

// A run of equal values: what was shown and for how many frames.
struct Shown {
    int value;
    int frames;
    bool operator==(const Shown&) const = default;
};
// Folds consecutive equal samples into one entry, so 0, 0, 1, 1, 1, 0 gives {0, 2}, {1, 3}, {0,
// 1}. A value that returns later opens a new run. The first and last runs may be cut short by the
// sampling window, which is why callers time the inner ones. Empty input gives no runs.
std::vector<Shown> Runs(const std::vector<int>& perFrame) {
    std::vector<Shown> runs;
    for (int v : perFrame) {
        if (!runs.empty() && runs.back().value == v)
            ++runs.back().frames;
        else
            runs.push_back({v, 1});
    }
    return runs;
}
// Drops the durations, so a test can compare the order of frames without fixing the lengths of the
// cut runs at both ends.
std::vector<int> Values(const std::vector<Shown>& runs) {
    std::vector<int> values;
    for (const Shown& r : runs) values.push_back(r.value);
    return values;
}

class PuzzleHelpersTest : public EngineTest {
protected:
    GameObject* At(const char* name, Vec3 position) {
        GameObject* o = engine->CreateObject(name);
        o->localPosition = position;
        return o;
    }
    // An object set up before it comes on, as a scene's data is.
    GameObject* Inactive(const char* name) {
        GameObject* o = engine->CreateObject(name);
        // Switched off before any component is added, so the caller can fill in the fields first;
        // the later SetActive(true) is then the moment the component comes on with its data
        // complete.
        o->SetActive(false);
        return o;
    }
    // Which of the frame objects is visible: its index, -1 for none, -2 for more than one.
    static int VisibleFrame(const std::vector<GameObject*>& frames) {
        int visible = -1;
        for (size_t i = 0; i < frames.size(); ++i) {
            if (!frames[i]->ActiveSelf()) continue;
            // A second active frame ends the search at once. The separate code -2 keeps
            // overlapping frames from passing as either of the two.
            if (visible != -1) return -2;
            visible = static_cast<int>(i);
        }
        return visible;
    }
    // Leaves the frames in the state the engine creates them in. The animation under test has to
    // bring them down to a single visible one, and VisibleFrame shows whether it did.
    std::vector<GameObject*> FrameObjects(int count) {
        std::vector<GameObject*> frames;
        for (int i = 0; i < count; ++i) frames.push_back(engine->CreateObject("frame" + std::to_string(i)));
        return frames;
    }
};

// --- ShuffleObjectPositions ---

std::vector<Vec3> PlacesOf(const std::vector<GameObject*>& objects) {
    std::vector<Vec3> places;
    // At() writes localPosition and this reads Position(); the two agree because the shuffled
    // objects are created without a parent.
    for (GameObject* o : objects) places.push_back(o->Position());
    return places;
}
// Takes both lists by value because it sorts them. Sorting by x, then y, then z makes equal sets
// line up, and a place used twice or lost makes the lists differ. Exact float comparison works
// because places are handed round, not computed.
bool IsPermutationOf(std::vector<Vec3> got, std::vector<Vec3> want) {
    auto less = [](const Vec3& a, const Vec3& b) {
        return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    };
    std::sort(got.begin(), got.end(), less);
    std::sort(want.begin(), want.end(), less);
    return got == want;
}

TEST_F(PuzzleHelpersTest, ShuffleDealsTheSameThreePlacesAgainAndAgainInVaryingOrders) {
    // The three x values differ, so x alone tells the places apart when the arrangements are
    // collected below.
    const std::vector<Vec3> places{{-3, 1, 0}, {0, 2, 0}, {4, -1, 0}};
    std::vector<GameObject*> cups{At("a", places[0]), At("b", places[1]), At("c", places[2])};
    auto* shuffle = engine->CreateObject("shuffler")->AddComponent<ShuffleObjectPositions>();
    for (GameObject* cup : cups) shuffle->transforms.push_back(cup);
    Frames(1);

    ASSERT_EQ(shuffle->positions.size(), 3u);
    EXPECT_TRUE(IsPermutationOf(shuffle->positions, places));
    // Entry i of positions is the place object i now holds, not the place it had at first. The
    // loop checks that this still holds after each Shuffle().
    EXPECT_EQ(PlacesOf(cups), shuffle->positions);
    std::set<std::vector<float>> arrangements;
    for (int i = 0; i < 60; ++i) {
        shuffle->Shuffle();
        std::vector<Vec3> now = PlacesOf(cups);
        ASSERT_TRUE(IsPermutationOf(now, places)) << "after shuffle " << i;
        EXPECT_EQ(now, shuffle->positions);
        // The x values in cup order identify the arrangement: {-3, 0, 4} is the original order and
        // {4, 0, -3} swaps the first and last cups. The set drops repeats, leaving the number of
        // distinct orders seen.
        arrangements.insert({now[0].x, now[1].x, now[2].x});
    }
    // Sixty uniform shuffles of three miss one of the six orders with a chance below 1e-4.
    EXPECT_EQ(arrangements.size(), 6u);
}

TEST_F(PuzzleHelpersTest, ShuffleWithoutShuffleOnStartLeavesObjectsUntilAsked) {
    const std::vector<Vec3> places{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    std::vector<GameObject*> cards;
    for (const Vec3& p : places) cards.push_back(At("card", p));
    auto* shuffle = engine->CreateObject("shuffler")->AddComponent<ShuffleObjectPositions>();
    shuffle->shuffleOnStart = false;
    for (GameObject* card : cards) shuffle->transforms.push_back(card);
    Frames(5);
    EXPECT_EQ(PlacesOf(cards), places);
    // The places are recorded at start even when no shuffle is asked for; a later Shuffle() has
    // these to deal from.
    EXPECT_EQ(shuffle->positions, places);

    bool moved = false;
    // A shuffle may deal the order it started from, so one unchanged result proves nothing. Up to
    // ten tries are allowed, and the loop stops at the first change.
    for (int i = 0; i < 10 && !moved; ++i) {
        shuffle->Shuffle();
        ASSERT_TRUE(IsPermutationOf(PlacesOf(cards), places));
        moved = PlacesOf(cards) != places;
    }
    EXPECT_TRUE(moved);
}

TEST_F(PuzzleHelpersTest, ShuffleRepeatsUnderTheSameSeed) {
    auto dealSequence = [&](uint64_t seed) {
        // Seeded before the objects exist and before their first frame, so a shuffle made at start
        // draws from the seeded sequence as well.
        Random::Seed(seed);
        std::vector<GameObject*> cups{At("a", {1, 0, 0}), At("b", {2, 0, 0}), At("c", {3, 0, 0}),
                                      At("d", {4, 0, 0}), At("e", {5, 0, 0})};
        auto* shuffle = engine->CreateObject("shuffler")->AddComponent<ShuffleObjectPositions>();
        for (GameObject* cup : cups) shuffle->transforms.push_back(cup);
        Frames(1);
        std::vector<float> xs;
        for (int i = 0; i < 4; ++i) {
            // Records before shuffling, so the list holds the deal after start and those after the
            // first three shuffles: 4 x 5 = 20 values. The result of the fourth shuffle is not
            // recorded.
            for (GameObject* cup : cups) xs.push_back(cup->Position().x);
            shuffle->Shuffle();
        }
        // Clears this deal's objects and runs a frame, so that the next call begins from the same
        // scene and differs in its seed alone.
        for (GameObject* cup : cups) engine->Destroy(cup);
        engine->Destroy(shuffle->Object());
        Frames(1);
        return xs;
    };
    std::vector<float> first = dealSequence(42);
    EXPECT_EQ(dealSequence(42), first);
    EXPECT_NE(dealSequence(43), first);
}

// --- frame animations ---

TEST_F(PuzzleHelpersTest, SpriteAnimGoesBackAndForthAtTheFrameTimeOnItsSpriteRenderer) {
    // Blank sprites suffice because the test compares their addresses and never draws them. They
    // are locals, so they stay valid for the whole test while the renderer points at them.
    Sprite s0, s1, s2;
    const std::vector<const Sprite*> sprites{&s0, &s1, &s2};
    GameObject* arrow = Inactive("arrow");
    auto* renderer = arrow->AddComponent<SpriteRenderer>();
    arrow->AddComponent<SpriteAnim>()->sprites = sprites;
    arrow->SetActive(true);
    auto shownIndex = [&] {
        auto it = std::find(sprites.begin(), sprites.end(), renderer->sprite);
        // Gives -1 when the renderer shows something outside the list, such as no sprite at all,
        // so that a gap would appear as a run of its own.
        return it == sprites.end() ? -1 : static_cast<int>(it - sprites.begin());
    };

    std::vector<int> shown;
    for (int i = 0; i < 9 * FRAMES_PER_FRAME_TIME; ++i) {
        Frames(1);
        shown.push_back(shownIndex());
    }
    std::vector<Shown> runs = Runs(shown);
    // The end frames 0 and 2 appear once per turn, not doubled. Ten runs fit into 108 samples
    // because the eight inner ones take 96, leaving 12 to be shared by the first and last.
    EXPECT_EQ(Values(runs), (std::vector<int>{0, 1, 2, 1, 0, 1, 2, 1, 0, 1}));
    for (size_t i = 1; i + 1 < runs.size(); ++i)
        EXPECT_EQ(runs[i].frames, FRAMES_PER_FRAME_TIME) << "run " << i;

    // Coming on again starts over at frame 0.
    arrow->SetActive(false);
    Frames(1);
    arrow->SetActive(true);
    Frames(1);
    EXPECT_EQ(shownIndex(), 0);
    // With the frame already run this makes 13 since coming on, one more than a frame time, so the
    // second sprite is due.
    Frames(FRAMES_PER_FRAME_TIME);
    EXPECT_EQ(shownIndex(), 1);
}

TEST_F(PuzzleHelpersTest, SpriteAnimPrefersTheInterfaceImageAndKeepsASingleSpriteStill) {
    Sprite s0, s1;
    GameObject* icon = Inactive("icon");
    auto* image = icon->AddComponent<Image>();
    auto* renderer = icon->AddComponent<SpriteRenderer>();
    icon->AddComponent<SpriteAnim>()->sprites = {&s0, &s1};
    icon->SetActive(true);
    Frames(FRAMES_PER_FRAME_TIME + 1);
    EXPECT_EQ(image->sprite, &s1);
    // The object carries both kinds of picture. The renderer staying null shows that the image is
    // used instead of it, not along with it.
    EXPECT_EQ(renderer->sprite, nullptr);

    GameObject* still = Inactive("still");
    auto* stillRenderer = still->AddComponent<SpriteRenderer>();
    still->AddComponent<SpriteAnim>()->sprites = {&s0};
    still->SetActive(true);
    // Long enough for three changes, so a component that tried to animate its single sprite would
    // have had time to go wrong.
    Frames(3 * FRAMES_PER_FRAME_TIME);
    EXPECT_EQ(stillRenderer->sprite, &s0);
    EXPECT_TRUE(LoggedProblemContaining("at least two"));
}

TEST_F(PuzzleHelpersTest, SpriteAnim2ShowsOneFrameObjectAtATimeBackAndForth) {
    std::vector<GameObject*> frames = FrameObjects(4);
    GameObject* hand = Inactive("hand");
    auto* anim = hand->AddComponent<SpriteAnim2>();
    for (GameObject* f : frames) anim->sprites.push_back(f);
    hand->SetActive(true);

    std::vector<int> shown;
    for (int i = 0; i < 8 * FRAMES_PER_FRAME_TIME; ++i) {
        Frames(1);
        shown.push_back(VisibleFrame(frames));
    }
    std::vector<Shown> runs = Runs(shown);
    // Four frames make a cycle of six steps, 0 1 2 3 2 1, before 0 returns. The 96 samples cover
    // eight frame times, which spread over nine runs since the first and last are partial.
    EXPECT_EQ(Values(runs), (std::vector<int>{0, 1, 2, 3, 2, 1, 0, 1, 2}));
    for (size_t i = 1; i + 1 < runs.size(); ++i)
        EXPECT_EQ(runs[i].frames, FRAMES_PER_FRAME_TIME) << "run " << i;
}

TEST_F(PuzzleHelpersTest, SpriteAnim3ShowsEachFrameOnceThenHidesThemAll) {
    std::vector<GameObject*> frames = FrameObjects(3);
    GameObject* puff = Inactive("puff");
    auto* anim = puff->AddComponent<SpriteAnim3>();
    for (GameObject* f : frames) anim->sprites.push_back(f);
    puff->SetActive(true);

    std::vector<int> shown;
    for (int i = 0; i < 6 * FRAMES_PER_FRAME_TIME; ++i) {
        Frames(1);
        shown.push_back(VisibleFrame(frames));
    }
    std::vector<Shown> runs = Runs(shown);
    // An assertion that ends the test, because runs[1] and runs[2] are read next. The final -1 run
    // lasts until sampling stops, so its length says nothing about the animation and is not
    // checked.
    ASSERT_EQ(Values(runs), (std::vector<int>{0, 1, 2, -1}));
    EXPECT_EQ(runs[1].frames, FRAMES_PER_FRAME_TIME);
    EXPECT_EQ(runs[2].frames, FRAMES_PER_FRAME_TIME);

    // Each enabling plays it once more.
    puff->SetActive(false);
    Frames(1);
    puff->SetActive(true);
    Frames(1);
    EXPECT_EQ(VisibleFrame(frames), 0);
}

// --- StartTimer ---

TEST_F(PuzzleHelpersTest, StartTimerRaisesItsEventOnceAfterItsTime) {
    auto* timer = engine->CreateObject("timer")->AddComponent<StartTimer>();
    timer->time = 0.5f;  // 30 frames
    int raised = 0;
    timer->onComplete.AddListener([&] { ++raised; });
    Frames(1);
    EXPECT_EQ(raised, 0);  // nothing before it is started

    timer->DoStart();
    // One frame short of the 30 that 0.5 s takes. The second DoStart() then falls with a single
    // frame left: had it restarted the count, the event would be 30 frames away and the next check
    // would find 0.
    Frames(29);
    EXPECT_EQ(raised, 0);
    timer->DoStart();  // a second start while it runs neither restarts nor doubles it
    Frames(1);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(timer->started);

    timer->DoStart();  // nor does one after the event
    // Twice the timer's length, so a repeated run would have finished and raised the count to 2.
    Frames(60);
    EXPECT_EQ(raised, 1);
}

// --- TextCanvas ---

TEST_F(PuzzleHelpersTest, TextCanvasFillsItsLabelFromTheTextTableOnce) {
    // An empty key never reaches the table, even one that would answer it.
    std::map<std::string, std::string> table{{"menu_music", "Music"}, {"", "from the table"}};
    // The source holds the table by reference, so the later edit of the table is visible to it.
    // The source itself is set on the class, not on one label, and serves all three captions.
    TextCanvas::SetTextSource([&](const std::string& key) -> std::optional<std::string> {
        auto it = table.find(key);
        return it == table.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
    struct Case {
        std::string key, want;
    } cases[] = {{"menu_music", "Music"}, {"", "scene text"}, {"no_such_key", "scene text"}};
    std::vector<Label*> labels;
    for (const Case& c : cases) {
        GameObject* o = engine->CreateObject("caption");
        auto* label = o->AddComponent<Label>();
        // The fallback that has to survive when the key is empty or the table has no entry for it.
        label->text = "scene text";
        auto* canvasText = o->AddComponent<TextCanvas>();
        canvasText->text = label;
        canvasText->key = c.key;
        labels.push_back(label);
    }
    Frames(1);
    for (size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(labels[i]->text, cases[i].want) << "key " << cases[i].key;
    EXPECT_TRUE(LoggedProblemContaining("no_such_key"));

    table["menu_music"] = "Musik";  // never refreshed: a language change reloads the scene
    Frames(2);
    EXPECT_EQ(labels[0]->text, "Music");
    // Drops the source before the table it refers to goes out of scope. The checks above are of
    // the EXPECT kind, which carry on after a failure, so this line is still reached.
    TextCanvas::SetTextSource({});
}

// --- Circle ---

TEST_F(PuzzleHelpersTest, CircleGrowsAndFadesThenIsGoneAfterFourTenths) {
    GameObject* ripple = engine->CreateObject("ripple");
    ripple->localScale = Vec3(1, 1, 1);
    auto* sprite = ripple->AddComponent<SpriteRenderer>();
    ripple->AddComponent<Circle>();
    // Tells whether the object still exists. The raw pointers ripple and sprite cannot, and must
    // not be read once the circle has removed its object.
    Handle<GameObject> alive = ripple;

    Frames(1);
    // The scale was set to 1 above, so a value near 0 after one frame shows that the component
    // starts the growth from nothing itself.
    EXPECT_NEAR(ripple->localScale.x, 0, 0.1f);
    float lastScale = ripple->localScale.x, lastAlpha = sprite->color.a;
    for (int i = 0; i < 20; ++i) {  // up to a third of a second
        Frames(1);
        // Stops the test before the raw pointers are read if the object went too early.
        ASSERT_TRUE(alive);
        EXPECT_GE(ripple->localScale.x, lastScale);
        EXPECT_LE(sprite->color.a, lastAlpha);
        lastScale = ripple->localScale.x;
        lastAlpha = sprite->color.a;
    }
    EXPECT_GT(lastScale, 0.8f);
    EXPECT_LE(lastScale, 1.6f);
    EXPECT_LT(lastAlpha, 0.5f);
    // Together with the 21 frames already run this makes 27, past the 24 frames that 0.4 s takes.
    Frames(6);  // 0.45 s since it began
    EXPECT_FALSE(alive);
}

// --- ScreenBox and SetMainCamToCanvas ---

class ScreenBoxTest : public PuzzleHelpersTest, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    void TearDown() override {
        // The window size is shared by the whole program, so the value a case chose would
        // otherwise carry over into later tests.
        Screen::SetWindowSize(1920, 1080);
        PuzzleHelpersTest::TearDown();
    }
};

TEST_P(ScreenBoxTest, BoxCoversTheMainCameraView) {
    auto [width, height] = GetParam();
    Screen::SetWindowSize(width, height);
    GameObject* cameraObject = engine->CreateObject("camera");
    cameraObject->tag = Camera::MAIN_CAMERA_TAG;
    // Half the height of the view in world units: 4 gives a view 8 units high, and its width
    // follows from the window's aspect.
    cameraObject->AddComponent<Camera>()->orthographicSize = 4;
    GameObject* catcher = engine->CreateObject("catcher");
    auto* box = catcher->AddComponent<BoxCollider>();
    catcher->AddComponent<ScreenBox>();
    Frames(1);
    // The cast keeps this from being an integer division, which would make 1920 / 1080 equal 1.
    // The true 1.778 gives a box about 14.22 wide and 8 high.
    float aspect = static_cast<float>(width) / height;
    EXPECT_NEAR(box->size.x, 8 * aspect, 1e-4f);
    EXPECT_NEAR(box->size.y, 8, 1e-4f);
    // A point just inside the view's corner is on the box; one just outside is not.
    EXPECT_TRUE(box->OverlapPoint({4 * aspect - 0.01f, -3.99f}));
    EXPECT_FALSE(box->OverlapPoint({4 * aspect + 0.05f, 0}));
}

INSTANTIATE_TEST_SUITE_P(Aspects, ScreenBoxTest,
                         testing::Values(std::pair{1920, 1080}, std::pair{1080, 1920}, std::pair{1024, 768}));

TEST_F(PuzzleHelpersTest, SetMainCamToCanvasPointsTheCanvasAtTheMainCamera) {
    // An untagged camera created first, so that simply taking the first camera found would pick
    // the wrong one.
    engine->CreateObject("other")->AddComponent<Camera>();
    GameObject* mainObject = engine->CreateObject("main");
    mainObject->tag = Camera::MAIN_CAMERA_TAG;
    auto* main = mainObject->AddComponent<Camera>();
    GameObject* panel = engine->CreateObject("panel");
    auto* canvas = panel->AddComponent<Canvas>();
    panel->AddComponent<SetMainCamToCanvas>();
    EXPECT_FALSE(canvas->worldCamera);
    Frames(1);
    EXPECT_EQ(canvas->worldCamera.Get(), main);
}

// --- ConvertEdgeToPolygonCollider ---

TEST_F(PuzzleHelpersTest, ConvertCopiesTheEdgePointsInOrderAsPathZero) {
    PhysicsWorld::Install(*engine);
    GameObject* shape = engine->CreateObject("shape");
    // Moved off the origin to show that the points are local to the object: the world point (12,
    // 0.5) tested below is (2, 0.5) in the outline's own coordinates.
    shape->localPosition = Vec3(10, 0, 0);
    const std::vector<Vec2> outline{{0, 0}, {3, 0}, {3, 1}, {1.5f, 1.2f}, {0, 1}};
    auto* edge = shape->AddComponent<EdgeCollider>();
    edge->points = outline;
    auto* poly = shape->AddComponent<PolygonCollider>();
    // A second path away from the tested point, there to show that Convert() replaces path zero
    // and keeps the rest.
    poly->morePaths = {{{5, 5}, {6, 5}, {6, 6}}};
    auto* convert = shape->AddComponent<ConvertEdgeToPolygonCollider>();
    Frames(1);
    EXPECT_FALSE(poly->OverlapPoint({12, 0.5f}));  // the default unit square does not reach there

    convert->Convert();
    EXPECT_EQ(poly->GetPath(0), outline);
    EXPECT_EQ(poly->PathCount(), 2);  // the other paths are left alone
    EXPECT_TRUE(poly->OverlapPoint({12, 0.5f}));

    // The polygon alone is now a solid in the physics world: a box dropped on it rests on its top.
    edge->SetEnabled(false);
    GameObject* crate = engine->CreateObject("crate");
    // Local x is 2.5, where the top edge slopes from (3, 1) to (1.5, 1.2) and is about 1.07 high.
    // The crate's half height of 0.1 puts its resting centre near 1.17, inside the bounds of 1.0
    // and 1.3.
    crate->localPosition = Vec3(12.5f, 4, 0);
    crate->AddComponent<BoxCollider>()->size = {0.2f, 0.2f};
    // Keeps the crate from tipping on the sloping top, which would change the height of its
    // centre.
    crate->AddComponent<Rigidbody>()->fixedRotation = true;
    Frames(240);
    EXPECT_NEAR(crate->Position().x, 12.5f, 0.3f);
    EXPECT_GT(crate->Position().y, 1.0f);
    EXPECT_LT(crate->Position().y, 1.3f);
    PhysicsWorld::Uninstall(*engine);
}

// --- EnableVerticalLayoutGroup ---

TEST_F(PuzzleHelpersTest, ListIsLaidOutAFrameLateUnderTheOverlayForATenth) {
    GameObject* overlay = engine->CreateObject("overlay");
    overlay->tag = "LoadingOverlay";
    auto* overlayImage = overlay->AddComponent<Image>();
    overlayImage->SetEnabled(false);
    GameObject* list = engine->CreateObject("list");
    // Off before the component is added, so that switching the list on below is the event being
    // tested.
    list->SetActive(false);
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->SetEnabled(false);
    list->AddComponent<EnableVerticalLayoutGroup>();
    Frames(1);

    list->SetActive(true);
    // Checked before any frame runs: the overlay has to come on within SetActive() itself, or the
    // unarranged list could be seen for a frame.
    EXPECT_TRUE(overlayImage->Enabled());
    EXPECT_FALSE(group->Enabled());  // not at once
    Frames(1);
    EXPECT_TRUE(group->Enabled());
    Frames(4);  // 5 frames: 0.083 s
    EXPECT_TRUE(overlayImage->Enabled());
    // Seven frames since the list came on, about 0.117 s.
    Frames(2);  // past 0.1 s
    EXPECT_FALSE(overlayImage->Enabled());

    list->SetActive(false);
    // Turning the list off turns the layout group off too, so the next opening starts from the
    // same state as this one.
    EXPECT_FALSE(group->Enabled());
}

// --- UpdateContentSizeFilter ---

TEST_F(PuzzleHelpersTest, ContentSizeFitterIsRefitWhenTheWindowWidthChanges) {
    Screen::SetWindowSize(1280, 720);
    GameObject* text = engine->CreateObject("text");
    auto* fitter = text->AddComponent<ContentSizeFitter>();
    auto* refit = text->AddComponent<UpdateContentSizeFilter>();
    Frames(1);
    EXPECT_EQ(refit->screenWidth, 1280);
    Screen::SetWindowSize(720, 1280);
    Frames(1);
    EXPECT_EQ(refit->screenWidth, 720);
    // Whatever the refit does to the fitter, it has to leave it switched on.
    EXPECT_TRUE(fitter->Enabled());
    Screen::SetWindowSize(1920, 1080);
}

// --- MyRigidbody ---

class MyRigidbodyTest : public PuzzleHelpersTest {
protected:
    void SetUp() override {
        PuzzleHelpersTest::SetUp();
        // Comes after the base set-up, which provides the engine, and before the collider and body
        // are added.
        PhysicsWorld::Install(*engine);
        GameObject* cart = engine->CreateObject("cart");
        cart->AddComponent<BoxCollider>();
        body = cart->AddComponent<Rigidbody>();
        pusher = cart->AddComponent<MyRigidbody>();
        Frames(1);
    }
    void TearDown() override {
        // Called for each test here, including those that never opened a gate host, and before the
        // engine is torn down.
        ForgetGateHost();
        PhysicsWorld::Uninstall(*engine);
        PuzzleHelpersTest::TearDown();
    }
    Rigidbody* body = nullptr;
    MyRigidbody* pusher = nullptr;
};

TEST_F(MyRigidbodyTest, HeldPushesNeverTakeTheBodyPastTwoUnitsPerSecond) {
    float fastestX = 0, fastestY = 0;
    for (int i = 0; i < 120; ++i) {  // falling freely while pushed left hard, for two seconds
        pusher->AddForceLeft(40);
        // Read between the push and the frame, so this is the velocity the push leaves behind. A
        // frame of gravity or force may add to it before the next push limits it again.
        fastestX = std::max(fastestX, std::abs(body->Velocity().x));
        fastestY = std::max(fastestY, std::abs(body->Velocity().y));
        Frames(1);
    }
    EXPECT_FLOAT_EQ(fastestX, 2);
    // Downward speed comes from gravity, not from the sideways push, yet it also stops at 2: each
    // push limits both axes.
    EXPECT_FLOAT_EQ(fastestY, 2);
    EXPECT_LT(body->Velocity().x, -1.5f);  // pushed left

    for (int i = 0; i < 120; ++i) {
        // Starts from a body still moving left, so the pushes have to reverse it without passing
        // the limit on either side.
        pusher->AddForceRight(40);
        ASSERT_LE(std::abs(body->Velocity().x), 2.0f);
        Frames(1);
    }
    EXPECT_GT(body->Velocity().x, 1.5f);
}

TEST_F(MyRigidbodyTest, PushesAreIgnoredWhilePuzzleInputIsClosed) {
    // Without gravity, nothing but the pushes can set the body moving.
    body->gravityScale = 0;
    bool interactable = false;
    // The gate asks for the flag's present value through the reference, so changing the variable
    // opens input without a new host.
    OpenGateHost(*engine, [&] { return interactable; });
    for (int i = 0; i < 30; ++i) {
        pusher->AddForceRight(40);
        Frames(1);
    }
    EXPECT_FLOAT_EQ(body->Velocity().x, 0);
    interactable = true;
    // As many pushes of the same strength as in the closed phase, so the gate alone accounts for
    // the different result.
    for (int i = 0; i < 30; ++i) {
        pusher->AddForceRight(40);
        Frames(1);
    }
    EXPECT_GT(body->Velocity().x, 1.5f);
}

// --- set up from a level's scene data ---

TEST_F(PuzzleHelpersTest, HelpersTakeTheirFieldsAndBindingsFromSceneData) {
    WriteFile("scenes/level.json", R"({"objects":[
        {"id":"hint","name":"Hint"},
        {"id":"f0","name":"F0"}, {"id":"f1","name":"F1"},
        {"name":"Blink","components":[{"type":"SpriteAnim2","sprites":[{"ref":"f0"},{"ref":"f1"}],"time":0.1}]},
        {"name":"Timer","components":[{"type":"StartTimer","time":0.25,
            "onComplete":[{"target":{"ref":"hint"},"method":"SetActive","arg":false}]}]},
        {"name":"Cart","components":[{"type":"MyRigidbody","maxVelocityX":3.5}]}]})");
    WriteSceneList({"scenes/level.json"});
    ASSERT_TRUE(engine->StartWithScene(0));
    auto* timer = engine->FindByPath("/Timer")->GetComponent<StartTimer>();
    ASSERT_NE(timer, nullptr);
    EXPECT_FLOAT_EQ(timer->time, 0.25f);
    EXPECT_FALSE(timer->started);
    auto* cart = engine->FindByPath("/Cart")->GetComponent<MyRigidbody>();
    EXPECT_FLOAT_EQ(cart->maxVelocityX, 3.5f);
    // Not given in the scene data, so the default has to remain while its neighbour is overridden.
    EXPECT_FLOAT_EQ(cart->maxVelocityY, 2);
    auto* blink = engine->FindByPath("/Blink")->GetComponent<SpriteAnim2>();
    ASSERT_EQ(blink->sprites.size(), 2u);
    // The references resolve to the scene's own objects and keep the order of the list, which is
    // the order in which frames are shown.
    EXPECT_EQ(blink->sprites[1].Get(), engine->FindByPath("/F1"));

    GameObject* hint = engine->FindByPath("/Hint");
    timer->DoStart();
    // Checked at 14 and then at 16 frames, one on each side of the expected 15, so the test does
    // not depend on the exact frame of the event.
    Frames(14);
    EXPECT_TRUE(hint->ActiveSelf());
    Frames(2);  // 0.25 s is 15 frames
    // The binding from the data passes false to the hint's SetActive, with no listener added in
    // code.
    EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_TRUE(Log::Problems().empty());
}

// --- Utils.GetLines ---

TEST(PuzzleUtilsTest, GetLinesSplitsAtLineEndsAndDropsEmptyLines) {
    struct Case {
        std::string text;
        std::vector<std::string> want;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\ntwo\nthree", {"one", "two", "three"}},
        {"one\n\n\ntwo\n", {"one", "two"}},
        {"\n\nonly\n\n", {"only"}},
        {"win\r\nlose\r\n", {"win", "lose"}},
        {"\r\n\r\n", {}},
        {"  spaced  \n \n", {"  spaced  ", " "}},  // only empty entries go; trimming is the reader's
        {"key^a^b\nk2^c", {"key^a^b", "k2^c"}},
    };
    // The line-end pairs need care: splitting "\r\n\r\n" at "\n" alone would leave two entries of
    // "\r", which are not empty and would be kept. A line holding a single space does stay.
    for (const Case& c : cases) EXPECT_EQ(Utils::GetLines(c.text), c.want) << "text \"" << c.text << "\"";
}

}  // namespace
