// The autopilot's hands on the real template, the real grid and real physics: the route walker
// steers the human's joystick round a wall to a goal, and the pointer hand presses a button or a
// map collider only when a person's press could reach it and it takes input.
#include <cmath>
#include <vector>

#include "autopilot/PointerHand.h"
#include "autopilot/RouteWalker.h"
#include "characters_fixture.h"
#include "platform/nav/NavGrid.h"
#include "platform/nav/Seeker.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"

namespace {

constexpr int WALL_LAYER = 8;
constexpr float WALL_HALF_HEIGHT = 2;

// What the autopilot does every frame, reduced to one errand: walk to a goal, and keep trying to
// press a button (or a collider) until it has been pressed once.
class Errand : public Component {
public:
    RouteWalker walker;
    PointerHand hand;
    Vec3 goal;
    float stopDistance = 0.3f;
    bool walking = false;
    bool arrived = false;
    Button* button = nullptr;
    Collider* collider = nullptr;
    bool pressWanted = false;

    void OnUpdate() override {
        hand.Update();
        if (walking) arrived = walker.WalkTo(goal, stopDistance);
        if (!pressWanted) return;
        if (button) hand.PressButton(button);
        if (collider) hand.PressCollider(collider);
    }
};

// Counts the map's pointer presses on its object, as a vent arrow takes them.
class PressCounter : public Component {
public:
    int presses = 0;
    void OnPointerPressed() override { ++presses; }
};

class AutopilotRouteTest : public CharactersTest {
protected:
    void SetUp() override {
        CharactersTest::SetUp();
        stick = MakeJoystick();
        GameObject* wall = engine->CreateObject("Wall");
        wall->layer = WALL_LAYER;
        wall->AddComponent<BoxCollider>()->size = {0.3f, 2 * WALL_HALF_HEIGHT};
        auto* grid = engine->CreateObject("Grid")->AddComponent<NavGrid>();
        grid->origin = {-5, -5};
        grid->cellSize = 0.1f;
        grid->width = 100;
        grid->height = 100;
        grid->obstacleLayers = 1u << WALL_LAYER;
        grid->agentRadius = 0.32f;
        GameObject* pilot = engine->CreateObject("Pilot");
        errand = pilot->AddComponent<Errand>();
        errand->walker.SetSeeker(pilot->AddComponent<Seeker>());
        Frames(2);
    }
    void TearDown() override {
        errand = nullptr;
        CharactersTest::TearDown();
    }

    // A button on the screen canvas whose clicks are counted.
    Button* MakeButton(Vec2 centre) {
        GameObject* canvas = stick->Object()->Parent();
        GameObject* o = engine->CreateObject("Action", canvas);
        auto* rect = o->AddComponent<RectTransform>();
        rect->anchoredPosition = centre;
        rect->sizeDelta = {150, 150};
        o->AddComponent<Image>();
        auto* button = o->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        return button;
    }

    AnalogStick* stick = nullptr;
    Errand* errand = nullptr;
    int clicks = 0;
};

}  // namespace

TEST_F(AutopilotRouteTest, SteersTheHumanRoundAWallToTheGoalAndLetsGoThere) {
    Player* player = SpawnPlayer({-2, 0.28f, 0});  // its feet at (-2, 0)
    ASSERT_NE(player, nullptr);
    Frames(2);
    errand->goal = {2, 0, 0};
    errand->walking = true;

    bool steeredAway = false;
    float knobReach = 0;
    Vec3 last = RouteWalker::Feet(*player);
    for (int frame = 0; frame < 60 * 12 && !errand->arrived; ++frame) {
        Frames(1);
        Vec3 feet = RouteWalker::Feet(*player);
        // Crossing the wall's line anywhere along it would be walking through the wall.
        if ((last.x < 0) != (feet.x < 0)) {
            EXPECT_GT(std::fabs(feet.y), WALL_HALF_HEIGHT) << "crossed at y " << feet.y;
        }
        if (std::fabs(feet.y) > WALL_HALF_HEIGHT) steeredAway = true;
        knobReach = std::max(knobReach, stick->pointer->localPosition.Length());
        last = feet;
    }
    ASSERT_TRUE(errand->arrived);
    EXPECT_TRUE(steeredAway) << "the human never went round the end of the wall";
    EXPECT_GE(errand->walker.RoutesAsked(), 1);
    EXPECT_EQ(errand->walker.EmptyRoutes(), 0);
    // The stick was held as the keys hold it: the knob at the edge of its travel.
    EXPECT_NEAR(knobReach, 80.0f, 1e-3f);  // the knob's radius of travel

    // There, the stick is let go: the human finishes its step and stands.
    EXPECT_FALSE(stick->IsSteered());
    EXPECT_FALSE(player->moving);
    Seconds(1);
    EXPECT_LT(Vec2::Distance(RouteWalker::Feet(*player).XY(), {2, 0}), 0.6f);
    EXPECT_EQ(player->rb->Velocity(), Vec2(0, 0));
}

TEST_F(AutopilotRouteTest, APersonsHandOnTheStickWinsOverTheSteering) {
    Player* player = SpawnPlayer({-2, 0.28f, 0});
    ASSERT_NE(player, nullptr);
    Frames(2);
    stick->Steer({0, 1, 0});
    EXPECT_NEAR(stick->direction.y, 1, 1e-5f);
    StickDown({0, 0});
    Frames(1);
    StickMove({-200, 0});
    Frames(1);
    stick->Steer({0, 1, 0});  // ignored while the pointer holds it
    EXPECT_NEAR(stick->direction.x, -1, 1e-5f);
    EXPECT_FALSE(stick->IsSteered());
    StickUp({-200, 0});
    Frames(1);
    stick->Steer({1, 0, 0});
    EXPECT_TRUE(stick->IsSteered());
    EXPECT_NEAR(stick->direction.x, 1, 1e-5f);
}

TEST_F(AutopilotRouteTest, PressesAButtonOnlyWhenItIsShownUncoveredAndInteractable) {
    Button* button = MakeButton({500, -200});
    Frames(1);
    errand->button = button;
    errand->pressWanted = true;
    button->onClick.AddListener([this] { errand->pressWanted = false; });

    // Not taking input, hidden, or under another element: a person's press would do nothing,
    // and the hand does not even put a finger down.
    button->interactable = false;
    Frames(10);
    button->interactable = true;
    button->Object()->SetActive(false);
    Frames(10);
    button->Object()->SetActive(true);
    GameObject* cover = engine->CreateObject("Cover", button->Object()->Parent());
    cover->AddComponent<RectTransform>()->sizeDelta = {3000, 3000};
    cover->AddComponent<Image>()->color = {0, 0, 0, 0.5f};
    Frames(10);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(errand->hand.Taps(), 0);

    // Uncovered and interactable: one tap, one click, through the pointer's own click path.
    engine->Destroy(cover);
    Frames(1);
    EXPECT_EQ(clicks, 0);
    Frames(4);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(errand->hand.Taps(), 1);
    EXPECT_FALSE(errand->hand.IsBusy());
    Frames(10);
    EXPECT_EQ(clicks, 1);
}

TEST_F(AutopilotRouteTest, PressesAMapColliderOnlyWhenNoInterfaceCoversIt) {
    GameObject* arrow = engine->CreateObject("Arrow");
    arrow->SetPosition({3, 2, 0});
    auto* box = arrow->AddComponent<BoxCollider>();
    box->size = {0.5f, 0.3f};
    auto* counter = arrow->AddComponent<PressCounter>();
    // The button sits where the arrow shows on the screen: (960 + 300, 540 - 200).
    Button* over = MakeButton({300, 200});
    Frames(1);
    errand->collider = box;
    errand->pressWanted = true;
    Frames(10);
    EXPECT_EQ(counter->presses, 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(errand->hand.Taps(), 0);

    over->Object()->SetActive(false);
    Frames(3);
    EXPECT_GE(counter->presses, 1);
    // Every tap was one press; once nothing is wanted, no finger goes down.
    errand->pressWanted = false;
    Frames(3);
    int taps = errand->hand.Taps();
    EXPECT_EQ(counter->presses, taps);
    Frames(5);
    EXPECT_EQ(errand->hand.Taps(), taps);
    EXPECT_EQ(counter->presses, taps);
}

TEST_F(AutopilotRouteTest, AHandThatGoesAwayMidTapLiftsItsFinger) {
    Button* button = MakeButton({500, -200});
    Frames(1);
    errand->button = button;
    errand->pressWanted = true;
    Frames(1);  // the finger is put down
    ASSERT_EQ(errand->hand.Taps(), 1);
    ASSERT_TRUE(errand->hand.IsBusy());
    engine->Destroy(errand->Object());
    errand = nullptr;
    Frames(1);  // down, and gone with its object at the end of the frame
    EXPECT_EQ(Input::TouchCount(), 1);
    Frames(1);
    Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0) << "a finger was left on the screen";
    EXPECT_EQ(clicks, 1);  // lifted over the button it went down on: a click, as a person's would be
}
