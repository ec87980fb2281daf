// When the interface lays itself out again: after a change of anything the layout reads, in the
// next frame, and not in frames where nothing changed. Counted by the layout's own pass counter.
#include <functional>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Label.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui_fixture.h"

// Drives one small interface through a table of changes and counts the layout passes that the next
// frame runs for each. The steps share one canvas and run in order, so each starts from what the
// earlier ones left behind. A step passes when the counter grew by the expected number and the
// layout shows the change.
class UiLayoutChangesTest : public UiTest {};

TEST_F(UiLayoutChangesTest, APassFollowsEachChangeAndNoneFollowsNothing) {
    GameObject* canvas = MakeCanvas();
    RectTransform* column = MakeRect("Column", canvas, {0, 0}, {200, 300});  // top inner edge at 150
    auto* group = column->Object()->AddComponent<VerticalLayoutGroup>();
    // Puts Second's centre at 150 - 50 - 10 - 25 = 65; the later spacing of 30 lowers it to 45,
    // and hiding First lifts it to 125.
    group->spacing = 10;
    RectTransform* first = MakeRect("First", column->Object(), {0, 0}, {100, 50});
    RectTransform* second = MakeRect("Second", column->Object(), {0, 0}, {100, 50});
    RectTransform* free = MakeRect("Free", canvas, {0, 0}, {100, 100});
    auto* title = MakeRect("Title", canvas, {0, 300}, {10, 10})->Object()->AddComponent<Label>();
    title->text = "Cat";
    title->Object()->AddComponent<ContentSizeFitter>()->horizontalFit = FitMode::PreferredSize;
    GameObject* camera = Camera::Main()->Object();
    // Settles the first layout, so that the opening "nothing" step can expect 0 passes.
    Frame();
    float shortTitle = title->GetRectTransform()->Size().x;
    ASSERT_GT(shortTitle, 0);

    struct Step {
        const char* what;
        std::function<void()> change;
        long passes;
        // Steps with nothing to look at give an empty lambda, because calling an unset
        // std::function throws.
        std::function<void()> check;
    };
    std::vector<Step> steps = {
        {"nothing", [] {}, 0, [] {}},
        {"the camera moved: the canvas follows it without a pass",
         [&] {
             camera->localPosition = {3, -2, -10};
         },
         0, [&] { EXPECT_EQ(canvas->Position().XY(), Vec2(3, -2)); }},
        {"an anchored position set",
         [&] {
             free->anchoredPosition = {30, 0};
         },
         1, [&] { EXPECT_EQ(free->Object()->localPosition.x, 30); }},
        {"a size set",
         [&] {
             free->sizeDelta = {240, 100};
         },
         1, [&] { EXPECT_EQ(free->GetRect().width, 240); }},
        {"the transform moved by code",
         [&] {
             // anchoredPosition still holds 30 from the earlier step, so the check tells a
             // read-back to 70 from a pass that puts the old place back.
             free->Object()->localPosition = {70, 0, 0};
         },
         1, [&] { EXPECT_EQ(free->anchoredPosition, Vec2(70, 0)); }},
        {"a group's spacing", [&] { group->spacing = 30; }, 1,
         [&] { EXPECT_EQ(second->Object()->localPosition.XY(), Vec2(-50, 150 - 50 - 30 - 25)); }},
        {"a child hidden", [&] { first->Object()->SetActive(false); }, 1,
         [&] { EXPECT_EQ(second->Object()->localPosition.XY(), Vec2(-50, 150 - 25)); }},
        {"a fitted label's text", [&] { title->text = "Cats and dogs and a goose"; }, 1,
         [&] { EXPECT_GT(title->GetRectTransform()->Size().x, shortTitle); }},
        {"the screen widened", [] { Screen::SetWindowSize(2400, 1080); }, 1,
         [&] { EXPECT_EQ(canvas->GetComponent<Canvas>()->GetRect().width, 2400); }},
        {"nothing again", [] {}, 0, [] {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Read anew in each step and after the change, so only passes run within this one frame
        // count.
        long before = UiLayout::PassCount();
        Frame();
        EXPECT_EQ(UiLayout::PassCount() - before, step.passes);
        step.check();
    }
}
