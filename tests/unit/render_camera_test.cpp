// Which camera is the main one, as cameras come, go, are switched off and change their tags.
#include <functional>

#include "EngineFixture.h"
#include "platform/render/Camera.h"

class MainCameraTest : public EngineTest {
protected:
    GameObject* MakeCamera(const std::string& name, const std::string& tag = "") {
        GameObject* o = engine->CreateObject(name);
        // The tag is in place before the camera component arrives, so the camera starts out with
        // it.
        o->tag = tag;
        o->AddComponent<Camera>();
        return o;
    }
    static std::string NameOfMain() {
        Camera* main = Camera::Main();
        // No main camera comes back as a plain word, so a step can expect it like any name.
        return main ? main->Object()->name : "none";
    }
};

// The first active camera tagged "MainCamera", or else the first active camera at all.
TEST_F(MainCameraTest, FollowsCamerasAddedRemovedSwitchedOffAndRetagged) {
    // The steps fill these in through their captures and later steps use them, so the table has to
    // run from top to bottom.
    GameObject* plain = nullptr;
    GameObject* tagged = nullptr;
    GameObject* late = nullptr;
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* main;
    };
    std::vector<Step> steps = {
        {"no camera", [] {}, "none"},
        {"an untagged camera", [&] { plain = MakeCamera("Plain"); }, "Plain"},
        {"a tagged camera after it", [&] { tagged = MakeCamera("Tagged", "MainCamera"); }, "Tagged"},
        {"the tagged one switched off", [&] { tagged->GetComponent<Camera>()->SetEnabled(false); }, "Plain"},
        {"switched on again", [&] { tagged->GetComponent<Camera>()->SetEnabled(true); }, "Tagged"},
        {"its tag taken away", [&] { tagged->tag = "Untagged"; }, "Plain"},
        {"the first one tagged", [&] { plain->tag = "MainCamera"; }, "Plain"},
        {"a later tagged one moved first",
         [&] {
             // Late is created last, after Plain already carries the tag, so it can win only by
             // its place among the siblings, not by age.
             late = MakeCamera("Late", "MainCamera");
             late->SetAsFirstSibling();
         },
         "Late"},
        {"its object hidden", [&] { late->SetActive(false); }, "Plain"},
        {"the first one's camera removed",
         [&] {
             // Only the component goes; the object stays and keeps its "MainCamera" tag. Tagged
             // lost its tag earlier and Late is hidden, so Tagged wins as the first active camera
             // without a tag.
             engine->Destroy(plain->GetComponent<Camera>());
             engine->RunFrame();
         },
         "Tagged"},
        {"the last one destroyed",
         [&] {
             engine->Destroy(tagged);
             engine->RunFrame();
         },
         "none"},
        {"the hidden one shown", [&] { late->SetActive(true); }, "Late"},
    };
    for (const Step& step : steps) {
        // Names the step in a failure, as the check below is the same line for each.
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(NameOfMain(), step.main);
    }
}
