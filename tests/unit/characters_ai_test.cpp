// The computer's characters on the real template: walking a path at speedCoef x 2.1, facing, the
// pause between walks, a path finder that finds nothing, the body check, the walk to the table
// and the death.
#include "characters_fixture.h"
#include "platform/nav/NavGrid.h"
#include "platform/nav/Seeker.h"
#include "platform/render/TextLabel.h"
#include "platform/time/Tween.h"

namespace {

class CharactersCrewTest : public CharactersTest {
protected:
    Path PathThrough(std::vector<Vec3> points) {
        Path p;
        p.vectorPath = std::move(points);
        return p;
    }
    // An open floor of 10 x 10 units around the origin.
    NavGrid* MakeFloor() {
        auto* grid = engine->CreateObject("Floor")->AddComponent<NavGrid>();
        grid->origin = {-5, -5};
        grid->cellSize = 0.1f;
        grid->width = 100;
        grid->height = 100;
        return grid;
    }
    void Bounds(Player_AI* ai, Vec2 low, Vec2 high) {
        auto corner = [this](const char* name, Vec2 at) {
            GameObject* o = engine->CreateObject(name);
            o->SetPosition({at.x, at.y, 0});
            return o;
        };
        ai->limitLeft = corner("Left", {low.x, 0});
        ai->limitRight = corner("Right", {high.x, 0});
        ai->limitBottom = corner("Bottom", {0, low.y});
        ai->limitTop = corner("Top", {0, high.y});
    }
    // A body: a crew member killed at `at`.
    Player_AI* Body(AGameController* controller, Vec3 at) {
        Player_AI* body = SpawnAI(at);
        body->gameController = controller;
        Frames(1);
        body->OnDead();
        controller->deadAIs.push_back(body);
        return body;
    }
};

}  // namespace

TEST_F(CharactersCrewTest, WalksAPathAtTheSpeedFactorTimesTwoPointOne) {
    Player_AI* crew = SpawnAI();
    crew->speedCoef = 1.5f;
    Frames(1);
    crew->OnPathComplete(PathThrough({{0, 0, 0}, {1.575f, 0, 0}, {1.575f, 1.575f, 0}}));
    EXPECT_FALSE(crew->reachedDestination);
    Frames(1);
    EXPECT_TRUE(crew->IsWalking());
    Frames(29);  // half a second since the path began
    EXPECT_NEAR(crew->Object()->Position().x, 1.575f, 0.06f);
    EXPECT_NEAR(crew->Object()->Position().y, 0, 1e-4f);
    Frames(30);  // one second: 3.15 units along the path
    EXPECT_NEAR(crew->Object()->Position().x, 1.575f, 1e-4f);
    EXPECT_NEAR(crew->Object()->Position().y, 1.575f, 1e-4f);
    EXPECT_TRUE(crew->reachedDestination);
    Seconds(0.3f);  // the end of the step after the arrival
    EXPECT_TRUE(crew->IsIdle());
    EXPECT_FALSE(crew->needIdle);
}

TEST_F(CharactersCrewTest, TurnsOnlyForSidewaysStepsLongerThanAHundredth) {
    Player_AI* crew = SpawnAI();
    Frames(1);
    struct Case {
        float dx;
        float facingBefore, facingAfter;
    };
    for (Case c : {Case{0.005f, -1, -1}, Case{0.01f, -1, -1}, Case{-0.01f, 1, 1}, Case{0.02f, -1, 1},
                   Case{-0.02f, 1, -1}}) {
        SCOPED_TRACE(c.dx);
        crew->spriteTr->localScale = {c.facingBefore, 1, 1};
        crew->Object()->SetPosition({0, 0, 0});
        Vec3 at{0, 0, 0};
        crew->OnPathComplete(PathThrough({at, at + Vec3{c.dx, 0.5f, 0}}));
        Frames(1);
        EXPECT_EQ(crew->spriteTr->localScale.x, c.facingAfter);
        Seconds(0.5f);
    }
}

TEST_F(CharactersCrewTest, WandersAgainAfterEveryWalkEvenToTheSamePoint) {
    MakeFloor();
    Player_AI* crew = SpawnAI();
    Bounds(crew, {1, 1}, {1, 1});  // a single point
    Frames(1);
    crew->FreeMove();
    Seconds(2);
    EXPECT_NEAR(crew->Object()->Position().x, 1, 1e-3f);
    EXPECT_NEAR(crew->Object()->Position().y, 1, 1e-3f);
    // The next requests start where the last walk ended, within the 0.1 to 3 s pause, and go
    // nowhere: the character stands idle rather than walking on the spot.
    for (int frame = 0; frame < 210; ++frame) {
        Frames(1);
        ASSERT_TRUE(crew->IsIdle()) << "frame " << frame << ": " << crew->anim->CurrentStateName();
    }
    const Path& last = crew->seeker->LastPath();
    EXPECT_NEAR(last.requestedFrom.x, 1, 1e-3f);
    EXPECT_NEAR(last.requestedTo.x, 1, 1e-6f);
    EXPECT_NEAR(last.requestedTo.y, 1, 1e-6f);
    EXPECT_EQ(crew->EmptyPaths(), 0);
}

TEST_F(CharactersCrewTest, AnEmptyPathMakesItPauseAndTryAgainInsteadOfFreezing) {
    Player_AI* crew = SpawnAI();  // no walkable grid: every answer is empty
    Bounds(crew, {-2, -2}, {2, 2});
    Frames(1);
    crew->FreeMove();
    Seconds(0.2f);
    EXPECT_EQ(crew->EmptyPaths(), 1);
    EXPECT_TRUE(crew->IsIdle());
    Seconds(8);  // pauses of at most 3 s
    EXPECT_GE(crew->EmptyPaths(), 3);
    EXPECT_EQ(crew->Object()->Position(), (Vec3{0, 0, 0}));
}

TEST_F(CharactersCrewTest, FindsTheFirstVisibleBodyInOrderOfDeathAndReportsItUnlessKilledFirst) {
    AGameController* controller = MakeController();

    // Two bodies in sight: the earlier death is the one reported. The finder stops walking.
    Player_AI* finder = SpawnAI();
    finder->gameController = controller;
    finder->speedCoef = 0.2f;
    Player_AI* first = Body(controller, {1.5f, 0, 0});
    Body(controller, {0, 1, 0});  // nearer, but killed later
    finder->OnPathComplete(PathThrough({{0, 0, 0}, {-3, 0, 0}}));
    Seconds(1.1f);  // the check runs every second
    float stoppedAt = finder->Object()->Position().x;
    EXPECT_LT(stoppedAt, 0);
    EXPECT_GT(stoppedAt, -3);
    Seconds(1.6f);
    EXPECT_EQ(finder->reportedBody.Get(), first);
    EXPECT_EQ(finder->Object()->Position().x, stoppedAt);
}

TEST_F(CharactersCrewTest, AHiddenBodyOrOneOutOfSightIsNeverFound) {
    AGameController* controller = MakeController();
    Player_AI* finder = SpawnAI();
    finder->gameController = controller;
    Player_AI* ejected = Body(controller, {1, 0, 0});
    ejected->Object()->SetActive(false);
    Body(controller, {2.3f, 0, 0});  // exactly at the edge of sight
    Seconds(4);
    EXPECT_EQ(finder->reportedBody.Get(), nullptr);

    // In the lobby there is no controller: nothing is looked for.
    Player_AI* lobby = SpawnAI({2, 0.5f, 0});
    Seconds(3);
    EXPECT_EQ(lobby->reportedBody.Get(), nullptr);
}

TEST_F(CharactersCrewTest, ACharacterKilledWhileAboutToReportNeverReports) {
    AGameController* controller = MakeController();
    Player_AI* finder = SpawnAI();
    finder->gameController = controller;
    Body(controller, {1, 0, 0});
    Seconds(1.1f);  // seen: the report is at least 0.6 s away
    finder->OnDead();
    Seconds(3);
    EXPECT_EQ(finder->reportedBody.Get(), nullptr);
}

TEST_F(CharactersCrewTest, GoesToTheNearestSeatAndCallsTheMeetingUnlessKilledOnTheWay) {
    MakeFloor();
    AGameController* controller = MakeController();
    controller->startingPoints = {{3, 0, 0}, {-1.5f, 0, 0}, {1.5f, 0, 0}, {0, 2, 0}};
    struct Case {
        bool killed;
        Vec3 seat;
    };
    for (Case c : {Case{false, {-1.5f, 0, 0}}, Case{true, {-1.5f, 0, 0}}}) {
        SCOPED_TRACE(c.killed);
        Player_AI* crew = SpawnAI();
        crew->gameController = controller;
        Frames(1);
        crew->goingToEmergency = true;
        crew->GotoEmergency();
        if (c.killed) {
            Seconds(0.3f);
            crew->OnDead();
        }
        Seconds(2.5f);
        EXPECT_EQ(crew->calledEmergency, !c.killed);
        if (!c.killed) {
            EXPECT_NEAR(crew->Object()->Position().x, c.seat.x,
                        1e-3f);  // the first of two equally near seats
            EXPECT_NEAR(crew->Object()->Position().y, c.seat.y, 1e-3f);
        }
        engine->Destroy(crew->Object());
        Frames(1);
    }
}

TEST_F(CharactersCrewTest, DeathPlaysTheFallStopsTheWalkAndSplashesForTwoSeconds) {
    Player_AI* crew = SpawnAI({1, 1, 0});
    Frames(1);
    crew->OnPathComplete(PathThrough({{1, 1, 0}, {4, 1, 0}}));
    Seconds(0.2f);
    crew->OnDead();
    Vec3 at = crew->Object()->Position();
    EXPECT_TRUE(crew->isDead);
    EXPECT_FLOAT_EQ(crew->deadTime, Time::Seconds());
    EXPECT_FALSE(crew->usernameText->Object()->ActiveSelf());
    GameObject* blood = engine->FindByPath("/BloodFx");
    ASSERT_NE(blood, nullptr);
    EXPECT_NEAR(blood->Position().x, at.x - 0.2f, 1e-5f);
    EXPECT_NEAR(blood->Position().y, at.y + 0.5f, 1e-5f);
    Frames(1);
    EXPECT_EQ(crew->anim->CurrentStateName(), "Dead");
    Seconds(1);
    EXPECT_EQ(crew->Object()->Position(), at);  // the walk ended with the death
    EXPECT_NE(engine->FindByPath("/BloodFx"), nullptr);
    Seconds(1.1f);
    EXPECT_EQ(engine->FindByPath("/BloodFx"), nullptr);

    // Nothing moves a dead character any more.
    Bounds(crew, {-2, -2}, {2, 2});
    crew->FreeMove();
    crew->GotoEmergency();
    Seconds(1);
    EXPECT_EQ(crew->Object()->Position(), at);
    EXPECT_TRUE(Log::Problems().empty()) << Log::Problems().front().message;
}
