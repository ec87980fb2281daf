// The engine's lists of live components by type: who is on them, in which order, and that the
// frame's hooks keep the order and timing they had when the engine walked the scene.
#include <functional>

#include "EngineFixture.h"

namespace {
std::vector<std::string> journal;

// Notes its object's name in every frame's update.
class Ticker : public Component {
public:
    void OnUpdate() override { journal.push_back(Object()->name); }
};

// A kind of ticker: it is on the tickers' list too.
class LoudTicker : public Ticker {};

// Does something to the scene in its own update, before the tickers after it run.
class Meddler : public Component {
public:
    std::function<void()> act;
    void OnUpdate() override {
        if (act) act();
        act = nullptr;
    }
};

std::vector<std::string> NamesOf(const std::vector<Ticker*>& list) {
    std::vector<std::string> names;
    for (Ticker* t : list) names.push_back(t->Object()->name);
    return names;
}
}  // namespace

class LiveListsTest : public EngineTest {
protected:
    GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        GameObject* o = engine->CreateObject(name, parent);
        o->AddComponent<Ticker>();
        return o;
    }
    // The order in which one frame's updates reached the tickers.
    std::vector<std::string> UpdateOrder() {
        journal.clear();
        engine->RunFrame();
        return journal;
    }
};

// Scene order (depth first, children in order) as the hierarchy changes under the lists: moves,
// reorders, new children of early objects, activity. The frame's updates follow the same order.
TEST_F(LiveListsTest, ListsAndUpdatesKeepSceneOrderThroughMovesAndAdditions) {
    GameObject* a = Make("A");
    GameObject* b = Make("B");
    GameObject* c = Make("C");
    GameObject* d = nullptr;
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> order;
    };
    std::vector<Step> steps = {
        {"as made", [] {}, {"A", "B", "C"}},
        {"C put first", [&] { c->SetAsFirstSibling(); }, {"C", "A", "B"}},
        {"a child for A", [&] { d = Make("D", a); }, {"C", "A", "D", "B"}},
        {"B moved under C", [&] { b->SetParent(c); }, {"C", "B", "A", "D"}},
        {"A hidden", [&] { a->SetActive(false); }, {"C", "B"}},
        {"A shown again", [&] { a->SetActive(true); }, {"C", "B", "A", "D"}},
        {"a second ticker on C", [&] { c->AddComponent<LoudTicker>(); }, {"C", "C", "B", "A", "D"}},
        {"D's ticker disabled", [&] { d->GetComponent<Ticker>()->SetEnabled(false); }, {"C", "C", "B", "A"}},
        {"B back at the end of the roots", [&] { b->SetParent(nullptr); }, {"C", "C", "A", "B"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(NamesOf(engine->LiveComponents<Ticker>()), step.order);
        engine->RunFrame();  // the first-frame hooks of what was just made
        EXPECT_EQ(UpdateOrder(), step.order);
    }
}

// What a component's own update does to the others during a frame acts as it did when the frame
// walked the scene: a component disabled or destroyed before its turn gets no update; one made
// during the frame waits for the next; the lists show every change at once.
TEST_F(LiveListsTest, ChangesDuringAFrameReachTheListsAtOnceAndTheUpdatesAsBefore) {
    GameObject* first = engine->CreateObject("First");
    auto* meddler = first->AddComponent<Meddler>();
    GameObject* a = Make("A");
    GameObject* b = Make("B");
    GameObject* c = Make("C");
    engine->RunFrame();
    struct Step {
        const char* what;
        std::function<void()> act;  // run by the first object's update
        std::vector<std::string> listedAfter;
        std::vector<std::string> updated;  // in that frame
    };
    GameObject* made = nullptr;
    std::vector<Step> steps = {
        {"B disabled", [&] { b->GetComponent<Ticker>()->SetEnabled(false); }, {"A", "C"}, {"A", "C"}},
        {"B enabled", [&] { b->GetComponent<Ticker>()->SetEnabled(true); }, {"A", "B", "C"}, {"A", "C"}},
        {"nothing", [] {}, {"A", "B", "C"}, {"A", "B", "C"}},
        {"C destroyed", [&] { engine->Destroy(c); }, {"A", "B", "C"}, {"A", "B"}},
        {"a new object", [&] { made = Make("New"); }, {"A", "B", "New"}, {"A", "B"}},
        {"nothing", [] {}, {"A", "B", "New"}, {"A", "B", "New"}},
        {"A's ticker removed",
         [&] { engine->Destroy(a->GetComponent<Ticker>()); },
         {"A", "B", "New"},
         {"B", "New"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        std::vector<std::string> listed;
        meddler->act = [&] {
            step.act();
            listed = NamesOf(engine->LiveComponents<Ticker>());
        };
        EXPECT_EQ(UpdateOrder(), step.updated);
        EXPECT_EQ(listed, step.listedAfter);
    }
    EXPECT_EQ(NamesOf(engine->LiveComponents<Ticker>()), (std::vector<std::string>{"B", "New"}));
}

// A list asked for late, after the scene was built, finds what is already there; a base type's list
// holds the derived types; a scene change empties the lists but for the services scene, which
// comes first.
TEST_F(LiveListsTest, ListsMadeLateFindEverythingAndServicesComeFirst) {
    WriteFile("scenes/a.json", R"({"objects": [{"name": "Scene A"}]})");
    WriteSceneList({"scenes/a.json"});
    ASSERT_TRUE(engine->StartWithScene(0));
    GameObject* loud = engine->CreateObject("Loud");
    loud->AddComponent<LoudTicker>();
    Make("Plain");
    GameObject* kept = Make("Kept");
    engine->KeepAcrossScenes(kept);
    EXPECT_EQ(NamesOf(engine->LiveComponents<Ticker>()), (std::vector<std::string>{"Kept", "Loud", "Plain"}));
    EXPECT_EQ(engine->LiveComponents<LoudTicker>().size(), 1u);
    engine->LoadScene(0);
    engine->RunFrame();
    EXPECT_EQ(NamesOf(engine->LiveComponents<Ticker>()), (std::vector<std::string>{"Kept"}));
}
