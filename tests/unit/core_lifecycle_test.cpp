// Objects, components and handles: the order of hooks, what happens at the end of a frame, and the
// rules of the transform tree.
#include "EngineFixture.h"

namespace {
// Records every hook call as a line of text and compares the whole sequence with the expected one,
// so a missing, extra or misplaced call fails a test. Recorder components write to this one list,
// which outlives each test and is therefore emptied in SetUp. Entries for creation, start and
// update also carry the frame number, which shows when a hook ran as well as in what order. Other
// tests use the engine alone to check handles, scene changes, parenting, sibling paths and
// lookups.
std::vector<std::string> journal;

// The label is read when a hook runs, so changing it affects later entries only.
class Recorder : public Component {
public:
    std::string label = "r";
    void OnCreated() override { journal.push_back(label + ":created@" + std::to_string(Time::frame)); }
    void OnEnabled() override { journal.push_back(label + ":enabled"); }
    void OnDisabled() override { journal.push_back(label + ":disabled"); }
    void OnStart() override { journal.push_back(label + ":start@" + std::to_string(Time::frame)); }
    void OnUpdate() override {
        // Off by default, since an entry per frame would swamp the journals of tests that look
        // only at creation, start and destruction.
        if (logUpdates) journal.push_back(label + ":update@" + std::to_string(Time::frame));
    }
    void OnDestroyed() override { journal.push_back(label + ":destroyed"); }
    bool logUpdates = false;
};

// Creates an object (with a recorder) while the frame runs.
class Spawner : public Component {
public:
    // Set by a test to ask for one object. OnUpdate clears it before creating, so each request
    // spawns once.
    bool spawn = false;
    void OnUpdate() override {
        if (!spawn) return;
        spawn = false;
        auto* r = Engine::Current()->CreateObject("Spawned")->AddComponent<Recorder>();
        r->label = "spawned";
    }
};
}  // namespace

// Registers the type by name, which lets scene files and FindComponents refer to "Recorder" and
// lets a scene set its label. The declared base is what makes a search for "Component" find it
// too.
DECLARE_COMPONENT(Recorder) {
    t.Base<Component>();
    t.Field("label", &Recorder::label);
}

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal.clear();
    }
};

TEST_F(LifecycleTest, HooksRunInOrderAndStartWaitsForTheNextFrame) {
    // Two frames pass first, so creation is stamped 2. The start and the first update then share
    // frame 3, start first.
    Frames(2);
    auto* r = engine->CreateObject("A")->AddComponent<Recorder>();
    r->label = "a";  // hooks ran already as "r"; relabel for the rest
    r->logUpdates = true;
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:created@2", "r:enabled", "a:start@3", "a:update@3",
                                                 "a:update@4"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringAFrameStartsOnTheNext) {
    auto* spawner = engine->CreateObject("Spawner")->AddComponent<Spawner>();
    Frames(1);
    spawner->spawn = true;
    // The first of these frames is number 2, in which the spawner creates the object; its start
    // comes in frame 3. Starting in the frame of creation would give start@2.
    Frames(2);
    // (the label is set after AddComponent, so the creation hooks still speak as "r")
    EXPECT_EQ(journal, (std::vector<std::string>{"r:created@2", "r:enabled", "spawned:start@3"}));
}

TEST_F(LifecycleTest, InactiveObjectGetsItsHooksWhenFirstActivated) {
    GameObject* parent = engine->CreateObject("Parent");
    // The child is added below an inactive parent, so even its creation hook is held back until
    // the parent is activated: hence created@3, not created@0.
    parent->SetActive(false);
    GameObject* child = engine->CreateObject("Child", parent);
    child->AddComponent<Recorder>();
    Frames(3);
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    Frames(1);
    // Switching off and on again repeats the disabled and enabled hooks, but start is not run a
    // second time.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"r:created@3", "r:enabled", "r:start@4", "r:disabled", "r:enabled"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject* o = engine->CreateObject("Doomed");
    GameObject* child = engine->CreateObject("Child", o);
    // Handles are taken before the destroy because they notice when their object is gone. The raw
    // pointers o and child must not be used after the frame that ends them.
    Handle<GameObject> handle = o, childHandle = child;
    Handle<Recorder> component = child->AddComponent<Recorder>();
    Frames(1);
    engine->Destroy(o);
    EXPECT_TRUE(handle);  // still there until the frame ends
    EXPECT_TRUE(o->IsDestroyPending());
    Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(component);
    EXPECT_EQ(journal.back(), "r:destroyed");
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyAndComponentRemoval) {
    GameObject* o = engine->CreateObject("Later");
    Handle<GameObject> h = o;
    Handle<Recorder> r = o->AddComponent<Recorder>();
    engine->Destroy(r.Get());
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);  // gone for lookups at once
    Frames(1);
    EXPECT_FALSE(r);
    engine->Destroy(o, 0.5f);
    // The fixture runs 60 frames a second, so 0.5 seconds is 30 frames: alive after 29, gone after
    // one more.
    Frames(29);
    EXPECT_TRUE(h);
    Frames(1);
    EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, SceneChangeHappensAtTheEndOfTheFrameAndServicesSurvive) {
    WriteFile("scenes/a.json",
              R"({"objects":[{"name":"InA","components":[{"type":"Recorder","label":"a"}]}]})");
    WriteFile("scenes/b.json",
              R"({"objects":[{"name":"InB","components":[{"type":"Recorder","label":"b"}]}]})");
    WriteSceneList({"scenes/a.json", "scenes/b.json"});
    ASSERT_TRUE(engine->StartWithScene(0));
    GameObject* services = engine->CreateObject("Music");
    // Without this the new object would go with scene a, and the lookup of /Music after the change
    // would not find it.
    engine->KeepAcrossScenes(services);
    Handle<GameObject> inA = engine->FindByPath("/InA");
    ASSERT_TRUE(inA);
    engine->LoadScene(1);
    EXPECT_EQ(engine->CurrentScene().index, 0);
    Frames(1);
    EXPECT_FALSE(inA);
    EXPECT_EQ(engine->CurrentScene().index, 1);
    EXPECT_NE(engine->FindByPath("/InB"), nullptr);
    EXPECT_EQ(engine->FindByPath("/Music"), services);
    // Scene a is fully torn down before anything of b is created, both in frame 1. There is no
    // b:start, as that waits for frame 2. The entries say a:created and not r:created, so loaded
    // fields are set before the creation hook runs.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:created@0", "a:enabled", "a:start@1", "a:disabled",
                                                 "a:destroyed", "b:created@1", "b:enabled"}));
}

TEST_F(LifecycleTest, BrokenSceneFallsBackHomeAndBrokenHomeQuits) {
    Log::SetQuiet(true);
    WriteFile("scenes/home.json", R"({"objects":[{"name":"Home"}]})");
    WriteFile("scenes/broken.json", R"({"objects":[{"name":"X","components":[{"type":"NoSuchThing"}]}]})");
    WriteSceneList({"scenes/home.json", "scenes/broken.json"});
    ASSERT_TRUE(engine->StartWithScene(1));
    EXPECT_EQ(engine->CurrentScene().index, 0);
    EXPECT_TRUE(LoggedProblemContaining("scenes/broken.json: /X: unknown component \"NoSuchThing\""));

    // Home is cut off in mid-list and no longer parses. With no other scene to fall back on, the
    // engine asks to quit with code 1.
    WriteFile("scenes/home.json", R"({"objects":[)");
    engine->LoadScene(0);
    Frames(1);
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_EQ(engine->QuitCode(), 1);
    Log::SetQuiet(false);
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPose) {
    GameObject* a = engine->CreateObject("A");
    a->localPosition = {2, 1, 0};
    a->localRotation = 90;
    a->localScale = {2, 2, 1};
    GameObject* b = engine->CreateObject("B");
    b->localPosition = {1, 1, 0};
    b->SetParent(a);
    Vec3 p = b->Position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 1, 1e-5);
    EXPECT_NEAR(b->localPosition.x, 0, 1e-5);    // (1,1) relative to (2,1) is (-1,0), rotated back by 90
    EXPECT_NEAR(b->localPosition.y, 0.5, 1e-5);  // and halved by the scale
    // A is turned by 90, so B gets a local rotation of -90 to stay at 0 in the world. Likewise a
    // local scale of 0.5 cancels A's 2.
    EXPECT_NEAR(b->Rotation(), 0, 1e-5);
    EXPECT_NEAR(b->LossyScale().x, 1, 1e-5);
    // The local position (0, 0.5) now counts from the world origin, so y drops from 1 to 0.5.
    b->SetParent(nullptr, false);  // without keeping the pose, the local values stay
    EXPECT_NEAR(b->Position().y, 0.5, 1e-5);
}

TEST_F(LifecycleTest, SiblingOrderAndUniquePaths) {
    GameObject* root = engine->CreateObject("Root");
    GameObject* first = engine->CreateObject("Item", root);
    GameObject* second = engine->CreateObject("Item", root);
    GameObject* other = engine->CreateObject("Other", root);
    // The number counts siblings of the same name, not all children, and the first of a name
    // carries none.
    EXPECT_EQ(second->Path(), "/Root/Item#2");
    EXPECT_EQ(engine->FindByPath("/Root/Item#2"), second);
    other->SetAsFirstSibling();
    EXPECT_EQ(other->SiblingIndex(), 0);
    // The order is now Other, second, first. Paths follow the current order, so the two Items
    // trade theirs, and a stored path can come to mean another object.
    second->SetSiblingIndex(1);
    EXPECT_EQ(root->Child(1), second);
    EXPECT_EQ(second->Path(), "/Root/Item");  // now the first of its name
    EXPECT_EQ(first->Path(), "/Root/Item#2");
    first->SetAsLastSibling();
    EXPECT_EQ(root->Child(2), first);
}

TEST_F(LifecycleTest, FindByTagAndByComponentType) {
    GameObject* a = engine->CreateObject("A");
    a->tag = "Player";
    GameObject* b = engine->CreateObject("B", a);
    b->tag = "Player";
    b->AddComponent<Recorder>();
    GameObject* hidden = engine->CreateObject("Hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>();
    EXPECT_EQ(engine->FindWithTag("Player"), (std::vector<GameObject*>{a, b}));
    // The typed search skips the recorder on the inactive object, while the search by name below
    // counts it as well.
    EXPECT_EQ(engine->FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(engine->FindComponents("Recorder").size(), 2u);
    EXPECT_EQ(engine->FindComponents("Component").size(), 2u);  // base types match their derived kinds
}
