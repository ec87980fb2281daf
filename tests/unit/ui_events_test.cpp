// The interface's pointer events on a real engine, from raw input events: which element a press
// reaches (topmost first, per finger), drags and the threshold that cancels a click, controls that
// are not interactable, raycast targets that keep presses from colliders behind them, and scroll views.
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiInfo.h"
#include "platform/ui/UiTree.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui_fixture.h"

namespace {

using Hooks = std::vector<std::string>;

// Counts the clicks of a collider.
class ClickCounter : public Component {
public:
    int clicks = 0;
    void OnPointerClicked() override { ++clicks; }
};

std::string GraphicAt(Vec2 screen) {
    GameObject* o = UiRaycast(screen).graphic;
    return o ? o->name : "";
}

std::string ReceiverAt(Vec2 screen) {
    GameObject* o = UiRaycast(screen).receiver;
    return o ? o->name : "";
}

// A recorder whose drag begins with the first movement, as a joystick's does.
class FirstPixelRecorder : public HookRecorder {
public:
    bool DragsFromFirstPixel() const override { return true; }
};

}  // namespace

class UiEventsTest : public UiTest {};

TEST_F(UiEventsTest, APressGoesToTheTopmostElementForEachFinger) {
    // Scene order: the overlay canvas comes first, but its sorting order puts it on top.
    GameObject* overlay = MakeCanvas("Overlay", 5);
    GameObject* canvas = MakeCanvas("Canvas", 0);
    MakeReceiver("Back", canvas, {0, 0}, {400, 400});
    GameObject* front = MakeReceiver("Front", canvas, {100, 0}, {100, 100});  // later: on top of Back
    MakeImage("Icon", front, {0, 0}, {40, 40});  // a raycast target with no receiver: its parent gets it
    MakeReceiver("Popup", overlay, {-150, 0}, {100, 100});

    EXPECT_EQ(Tap({100, 0}), (Hooks{"Front down", "Front up", "Front click"}));
    EXPECT_EQ(Tap({-150, 0}), (Hooks{"Popup down", "Popup up", "Popup click"}));
    EXPECT_EQ(Tap({0, 150}), (Hooks{"Back down", "Back up", "Back click"}));
    EXPECT_EQ(Tap({500, 0}), Hooks{});
    EXPECT_EQ(GraphicAt(At({100, 0})), "Icon");
    EXPECT_EQ(ReceiverAt(At({100, 0})), "Front");

    // Two fingers at once; each release goes to the element its own finger pressed.
    Down({100, 0}, 0);
    Down({0, 150}, 1);
    EXPECT_EQ(Frame(), (Hooks{"Front down #0", "Back down #1"}));
    Up({0, 150}, 1);
    EXPECT_EQ(Frame(), (Hooks{"Back up #1", "Back click #1"}));
    Up({0, 150}, 0);  // lifted elsewhere: that was a drag, and no click
    EXPECT_EQ(Frame(), (Hooks{"Front begin #0", "Front drag #0", "Front up #0", "Front end #0"}));
}

TEST_F(UiEventsTest, ADragBeginsAtTheThresholdAndCancelsTheClick) {
    GameObject* canvas = MakeCanvas();
    GameObject* card = MakeReceiver("Card", canvas, {0, 0}, {300, 300});

    // Less than 10 reference pixels is still a tap.
    Down({0, 0});
    EXPECT_EQ(Frame(), (Hooks{"Card down"}));
    MoveTo({6, 7});  // 9.2 px
    EXPECT_EQ(Frame(), Hooks{});
    Up({6, 7});
    EXPECT_EQ(Frame(), (Hooks{"Card up", "Card click"}));

    // 10 pixels begins the drag, which then follows every move and ends at the release.
    Down({0, 0});
    Frame();
    MoveTo({0, 10});
    EXPECT_EQ(Frame(), (Hooks{"Card begin", "Card drag"}));
    EXPECT_EQ(Frame(), Hooks{});  // no movement, no drag event
    MoveTo({0, 2});
    EXPECT_EQ(Frame(), (Hooks{"Card drag"}));  // coming back does not make it a tap again
    Up({0, 0});
    EXPECT_EQ(Frame(), (Hooks{"Card drag", "Card up", "Card end"}));

    // A button takes no drags: one that begins on it goes to what takes them above, and the
    // button does not click.
    Button* button = MakeButton("Button", card, {0, 0}, {100, 100});
    Down({0, 0});
    MoveTo({3, 0});
    Up({3, 0});
    EXPECT_EQ(Frame(), (Hooks{"Button onClick"}));
    Down({0, 0});
    Frame();
    EXPECT_TRUE(button->IsPressed());
    MoveTo({0, -40});
    EXPECT_EQ(Frame(), (Hooks{"Card begin", "Card drag"}));
    Up({0, 0});
    EXPECT_EQ(Frame(), (Hooks{"Card drag", "Card end"}));
    EXPECT_FALSE(button->IsPressed());

    // With nothing above that takes drags, a sliding finger still clicks where it lifts.
    MakeButton("Alone", canvas, {500, 0}, {200, 200});
    Down({450, 0});
    Frame();
    MoveTo({550, 50});
    Up({550, 50});
    EXPECT_EQ(Frame(), (Hooks{"Alone onClick"}));
}

TEST_F(UiEventsTest, AReceiverThatDragsFromTheFirstPixelFollowsAtOnceAndLeavesTheOthersThreshold) {
    GameObject* canvas = MakeCanvas();
    GameObject* stick = MakeImage("Stick", canvas, {-400, 0}, {200, 200})->Object();
    stick->AddComponent<FirstPixelRecorder>()->log = &log;
    MakeReceiver("Card", canvas, {400, 0}, {200, 200});

    // One pixel is a drag on the stick: it begins and follows in the frame of the move.
    Down({-400, 0}, 0);
    EXPECT_EQ(Frame(), (Hooks{"Stick down #0"}));
    MoveTo({-399, 0}, 0);
    EXPECT_EQ(Frame(), (Hooks{"Stick begin #0", "Stick drag #0"}));
    MoveTo({-397, 0}, 0);
    EXPECT_EQ(Frame(), (Hooks{"Stick drag #0"}));

    // While the stick is held, another finger's 9-pixel slide on the card is still a tap.
    Down({400, 0}, 1);
    EXPECT_EQ(Frame(), (Hooks{"Card down #1"}));
    MoveTo({406, 7}, 1);
    EXPECT_EQ(Frame(), Hooks{});
    Up({406, 7}, 1);
    EXPECT_EQ(Frame(), (Hooks{"Card up #1", "Card click #1"}));

    // A press and release in place on the stick is no drag.
    Up({-397, 0}, 0);
    EXPECT_EQ(Frame(), (Hooks{"Stick up #0", "Stick end #0"}));
    EXPECT_EQ(Tap({-400, 0}, 0), (Hooks{"Stick down #0", "Stick up #0", "Stick click #0"}));
}

TEST_F(UiEventsTest, AControlThatIsNotInteractableCatchesThePressAndDoesNothing) {
    GameObject* canvas = MakeCanvas();
    MakeReceiver("Behind", canvas, {0, 0}, {400, 400});
    GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {200, 200})->Object();
    auto* group = panel->AddComponent<CanvasGroup>();
    Button* button = MakeButton("Kill", panel, {0, 0}, {120, 120});

    button->interactable = false;
    EXPECT_EQ(Tap({0, 0}), Hooks{});
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(UiInfo::Interactable(*button->Object()), false);
    EXPECT_NEAR(*UiInfo::Alpha(*button->Object()), 0.45f, 1e-6);  // disabled is 45 % opacity

    button->interactable = true;
    group->interactable = false;  // the group's flag counts as the button's own
    EXPECT_EQ(Tap({0, 0}), Hooks{});
    EXPECT_EQ(UiInfo::Interactable(*button->Object()), false);

    group->interactable = true;
    EXPECT_EQ(Tap({0, 0}), (Hooks{"Kill onClick"}));
    EXPECT_EQ(UiInfo::Interactable(*button->Object()), true);
    button->Click();  // what a keyboard shortcut does
    button->interactable = false;
    button->Click();
    EXPECT_EQ(log, (Hooks{"Kill onClick", "Kill onClick"}));
}

TEST_F(UiEventsTest, APressedButtonShrinksAndDarkensUntilItIsReleased) {
    GameObject* canvas = MakeCanvas();
    Button* button = MakeButton("Play", canvas, {0, 0}, {300, 120});
    MakeRect("Caption", button->Object(), {0, 0}, {300, 120})->Object()->AddComponent<Label>()->text = "Play";
    button->Object()->localScale = {2, 2, 1};

    Down({0, 0});
    Frame();
    // A press scales to 0.94 of the button's own scale and darkens slightly.
    EXPECT_EQ(button->Object()->localScale, Vec3(2 * 0.94f, 2 * 0.94f, 1));
    for (const char* name : {"Play", "Play/Caption"}) {
        Color tint = UiTree::TintOf(*engine->FindByPath(std::string("/Canvas/") + name));
        EXPECT_LT(tint.r, 1.0f) << name;
        EXPECT_GT(tint.r, 0.7f) << name;
        EXPECT_FLOAT_EQ(tint.g, tint.r) << name;
        EXPECT_FLOAT_EQ(tint.b, tint.r) << name;
        EXPECT_FLOAT_EQ(tint.a, 1) << name;
    }
    Up({0, 0});
    Frame();
    EXPECT_EQ(button->Object()->localScale, Vec3(2, 2, 1));
    EXPECT_FLOAT_EQ(UiTree::TintOf(*button->Object()).r, 1);
}

TEST_F(UiEventsTest, ARaycastTargetKeepsThePressFromTheColliderBehindIt) {
    GameObject* target = engine->CreateObject("Cat");
    target->AddComponent<BoxCollider>()->size = {2, 2};  // the world's centre: screen (860..1060, 440..640)
    auto* counter = target->AddComponent<ClickCounter>();
    GameObject* canvas = MakeCanvas();
    Image* cover = MakeImage("Cover", canvas, {0, 0}, {100, 100});
    cover->color.a = 0;  // unseen, and still in the way
    auto* caption = MakeRect("Caption", canvas, {0, 0}, {300, 300})->Object()->AddComponent<Label>();
    caption->text = "Tap the cat";

    Tap({0, 0});
    EXPECT_EQ(counter->clicks, 0);
    Tap({75, 75});  // beside the cover, under the label only: a label is not a target by default
    EXPECT_EQ(counter->clicks, 1);

    cover->raycastTarget = false;
    Tap({0, 0});
    EXPECT_EQ(counter->clicks, 2);

    cover->raycastTarget = true;
    canvas->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap({0, 0});
    EXPECT_EQ(counter->clicks, 3);
}

TEST_F(UiEventsTest, AScrollViewFollowsTheDragAndTheWheelAndHoldsItsContentInside) {
    GameObject* canvas = MakeCanvas();
    RectTransform* view = MakeRect("Hats", canvas, {0, 0}, {400, 300});  // spans y -150..150
    auto* scroll = view->Object()->AddComponent<ScrollRect>();
    RectTransform* content = MakeRect("Content", view->Object(), {0, 0}, {400, 0});
    content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1};  // hangs from the view's top
    content->Object()->AddComponent<VerticalLayoutGroup>();
    content->Object()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    std::vector<Button*> rows;
    for (int i = 0; i < 10; ++i)
        rows.push_back(MakeButton("Row" + std::to_string(i), content->Object(), {0, 0}, {400, 100}));
    scroll->content = content;
    MakeImage("Backdrop", canvas, {0, 0}, {800, 800})->Object()->SetAsFirstSibling();
    UiLayout::Rebuild();
    ASSERT_EQ(content->Size().y, 1000);

    // Row 3 hangs below the view: clipped, so a press there goes to what is behind the view.
    EXPECT_EQ(GraphicAt(At({0, -200})), "Backdrop");

    // Drag the content up by 150: rows 3 and 4 come into the view.
    Down({0, -100});
    Frame();
    MoveTo({0, 50});
    Frame();
    Up({0, 50});
    EXPECT_EQ(Frame(), Hooks{});  // the drag cancelled the row's click
    EXPECT_EQ(content->anchoredPosition, Vec2(0, 150));
    EXPECT_EQ(ReceiverAt(At({0, -140})), "Row4");

    // Far past the end it stops with the last row at the bottom.
    Down({0, -100});
    MoveTo({0, 2000});
    Up({0, 2000});
    Frame();
    EXPECT_EQ(content->anchoredPosition, Vec2(0, 700));

    // The wheel turned away from the player shows what is above; turned hard back, it stops at the end.
    RawInputEvent wheel;
    wheel.kind = RawInputKind::Wheel;
    wheel.wheel = 1;
    MoveTo({0, 0});
    InputQueue::Push(wheel);
    Frame();
    EXPECT_EQ(content->anchoredPosition, Vec2(0, 700 - scroll->scrollSensitivity));
    wheel.wheel = -50;
    InputQueue::Push(wheel);
    Frame();
    EXPECT_EQ(content->anchoredPosition, Vec2(0, 700));
    EXPECT_EQ(Tap({0, 0}), (Hooks{"Row8 onClick"}));  // rows still click when tapped
}
