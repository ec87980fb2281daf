// Level 29 on a real engine: its check is bound to the zoom's change event and solves the level
// only for a zoom strictly above 0.6.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "levels/Level29.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "puzzle/PuzzleHost.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/components/ZoomManager.h"

namespace {

// Stands in for the puzzle controller: counts how often the level reports success.
class CountingHost : public Component, public PuzzleHost {
public:
    int completions = 0;
    void OnCreated() override { PuzzleHost::Register(this, this); }
    void OnDestroyed() override { PuzzleHost::Unregister(this); }
    bool IsCompleted() const override { return completions > 0; }
    bool IsInteractable() const override { return completions == 0; }
    // Counts without a guard, so a level that reported success twice would show 2 here and fail
    // the exact comparison in the test.
    void OnComplete() override { ++completions; }
};

class LevelsGesturesTest : public EngineTest {
protected:
    void TearDown() override {
        // Whatever host is still registered is dropped before the base fixture tears down.
        PuzzleHost::Unregister(PuzzleHost::Current());
        EngineTest::TearDown();
    }
};

TEST_F(LevelsGesturesTest, SolvedOnlyAboveSixTenths) {
    struct Case {
        float zoom;
        bool solved;
    };
    // 0.6 itself must not solve while 0.601 must, which pins the comparison as strict.
    for (Case c : {Case{0.59f, false}, Case{0.6f, false}, Case{0.601f, true}, Case{1.0f, true}}) {
        SCOPED_TRACE(c.zoom);
        CountingHost* host = engine->CreateObject("Controller")->AddComponent<CountingHost>();
        GameObject* root = engine->CreateObject("Level029");
        GameObject* area = engine->CreateObject("ZoomArea");
        area->AddComponent<BoxCollider>()->size = {2, 2};
        area->localScale = {0.12f, 0.12f, 1};
        ZoomManager* zoom = area->AddComponent<ZoomManager>();
        zoom->minZoom = 0.12f;
        zoom->maxZoom = 1;
        Level29* level = root->AddComponent<Level29>();
        root->AddComponent<RightAnswer>();
        level->zoomManager = zoom;
        // The listener holds a bare pointer to the level, so the zoom area and the level are
        // destroyed together at the end of each pass.
        zoom->onZoomChanged.AddListener([level] { level->CheckComplete(); });
        Frames(1);
        zoom->zoom = c.zoom;
        // Called by hand once the value is set, in place of a real gesture; for 0.601 the listener
        // then runs CheckComplete and one completion is expected.
        zoom->OnZoomChanged();
        EXPECT_EQ(host->completions, c.solved ? 1 : 0);
        engine->Destroy(root);
        engine->Destroy(area);
        // Destroying the controller's object leads to OnDestroyed, which unregisters it; the next
        // pass registers its own, counting from zero.
        engine->Destroy(host->Object());
        Frames(1);
    }
}

}  // namespace
