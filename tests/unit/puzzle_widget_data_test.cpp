// The answer widgets and the zoom as a level's scene file sets them up: fields, references and
// event bindings read through the registry by the scene loader, then played with real taps.
#include <gtest/gtest.h>

#include "platform/render/TextLabel.h"
#include "puzzle/components/NumberKeboard.h"
#include "puzzle/components/NumberSelector.h"
#include "puzzle/components/ZoomManager.h"
#include "puzzle_widget_fixture.h"

namespace {

// A keypad with two digit keys and OK, whose answer events switch two markers on, a selector with
// its number, and a zoomed picture.
constexpr const char* LEVEL = R"({"objects":[
  {"name":"Main Camera","tag":"MainCamera","components":[{"type":"Camera"}]},
  {"name":"Right","id":"right","active":false},
  {"name":"Wrong","id":"wrong","active":false},
  {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"Display","id":"display","components":[
      {"type":"RectTransform","anchoredPosition":[0,300],"sizeDelta":[600,100]},
      {"type":"Label","text":"0"}]},
    {"name":"Keypad","id":"keypadObject","components":[{"type":"NumberKeboard","id":"keypad",
      "correctValue":"7","maxNumbers":1,"displayText":{"ref":"display"},
      "onCorrect":[{"target":{"ref":"right"},"method":"SetActive","arg":true}],
      "onIncorrect":[{"target":{"ref":"wrong"},"method":"SetActive","arg":true}]}]},
    {"name":"Key7","components":[
      {"type":"RectTransform","anchoredPosition":[-100,0],"sizeDelta":[80,80]},{"type":"Image"},
      {"type":"Button","onClick":[{"target":{"ref":"keypadObject"},"component":"NumberKeboard","method":"OnClick","arg":7}]}]},
    {"name":"Key8","components":[
      {"type":"RectTransform","anchoredPosition":[0,0],"sizeDelta":[80,80]},{"type":"Image"},
      {"type":"Button","onClick":[{"target":{"ref":"keypadObject"},"component":"NumberKeboard","method":"OnClick","arg":8}]}]},
    {"name":"OK","components":[
      {"type":"RectTransform","anchoredPosition":[100,0],"sizeDelta":[80,80]},{"type":"Image"},
      {"type":"Button","onClick":[{"target":{"ref":"keypadObject"},"component":"NumberKeboard","method":"OK"}]}]}]},
  {"name":"Selector","position":[-6,0,0],"components":[{"type":"NumberSelector","correctValue":4,
    "defaultValue":2,"minValue":1,"text":{"ref":"number"}}],
   "children":[{"name":"Number","components":[{"type":"TextLabel","id":"number"}]}]},
  {"name":"Picture","position":[0,-3,0],"components":[{"type":"BoxCollider","size":[2,2]},
    {"type":"ZoomManager","minZoom":0.5,"maxZoom":2,"orthoZoomSpeed":-0.5}]}
]})";

// The file is loaded as a scene and then used in three independent parts: the keypad through taps,
// the selector by its starting state, and the zoom by direct calls.
TEST_F(PuzzleWidgetTest, ALevelFileSetsTheWidgetsUpAndBindsTheirEvents) {
    WriteFile("scenes/level.json", LEVEL);
    WriteSceneList({"scenes/level.json"});
    // An assertion rather than an expectation, because the lines below dereference objects found
    // by path and would crash without the scene.
    ASSERT_TRUE(engine->StartWithScene(0));
    Frame();
    // Checked before the first tap, so that a problem logged during loading is reported here and
    // not mistaken for a fault in the play that follows.
    EXPECT_TRUE(Log::Problems().empty());

    // Taps use the anchored positions of the file. Keys are 80 wide and 100 apart, so the 8 key
    // covers -40 to 40 and OK covers 60 to 140, and no tap can land on two.
    Tap({0, 0});    // 8
    Tap({100, 0});  // OK: wrong
    auto* keypad = engine->FindByPath("/Canvas/Keypad")->GetComponent<NumberKeboard>();
    EXPECT_EQ(keypad->displayText->text, "8");
    // Both markers start inactive and each answer event switches on its own. The answer 8 against
    // 7 must therefore light Wrong, while Right staying dark shows that the other event was not
    // raised.
    EXPECT_TRUE(engine->FindByPath("/Wrong")->ActiveSelf());
    EXPECT_FALSE(engine->FindByPath("/Right")->ActiveSelf());

    auto* selector = engine->FindByPath("/Selector")->GetComponent<NumberSelector>();
    EXPECT_EQ(selector->value, 2);
    // The selector's text reference names the id of a component, whereas the keypad's display
    // reference names the id of an object; this covers the first form.
    EXPECT_EQ(engine->FindByPath("/Selector/Number")->GetComponent<TextLabel>()->text, "2");

    auto* zoom = engine->FindByPath("/Picture")->GetComponent<ZoomManager>();
    EXPECT_FLOAT_EQ(zoom->orthoZoomSpeed, -0.5f);
    EXPECT_FLOAT_EQ(zoom->zoom, 1);
    // The field is written directly, without a gesture, so OnZoomChanged has to be called by hand.
    // The 5 lies above the maxZoom of 2, and the picture's scale must end at 2.
    zoom->zoom = 5;
    zoom->OnZoomChanged();
    EXPECT_FLOAT_EQ(engine->FindByPath("/Picture")->localScale.x, 2);
}

}  // namespace
