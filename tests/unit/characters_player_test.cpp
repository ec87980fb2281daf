// The human's character on the real template: walking by the joystick at its own speed, facing,
// the glide to the end of a step, the gates that freeze it, the walk into a vent and the jumps.
#include "characters_fixture.h"
#include "match/Vent.h"
#include "platform/audio/Audio.h"
#include "platform/render/TextLabel.h"

namespace {

class CharactersHumanTest : public CharactersTest {
protected:
    void SetUp() override {
        CharactersTest::SetUp();
        stick = MakeJoystick();
        player = SpawnPlayer();
        ASSERT_NE(player, nullptr);
        Frames(2);  // started, listening to the stick, idle
    }
    Vec2 Velocity() const { return player->rb->Velocity(); }
    float Facing() const { return player->spriteTr->localScale.x; }
    void Hold(Vec2 offset) {
        StickDown({0, 0});
        Frames(1);
        StickMove(offset);
        Frames(1);
    }
    void Let(Vec2 offset) {
        StickUp(offset);
        Frames(1);
    }
    Vent* MakeVent(Vec3 at) {
        GameObject* o = engine->Instantiate("Vent", at);
        return o ? o->GetComponent<Vent>() : nullptr;
    }
    bool LabelShown() const { return player->usernameText->Object()->ActiveSelf(); }

    AnalogStick* stick = nullptr;
    Player* player = nullptr;
};

}  // namespace

TEST_F(CharactersHumanTest, WalksAtItsOwnSpeedWhateverTheSpeedFactor) {
    EXPECT_EQ(Player::instance.Get(), player);
    struct Case {
        float speed, speedCoef;
    };
    for (Case c : {Case{2, 1}, Case{2, 1.5f}, Case{2, 0.5f}, Case{3, 1.5f}}) {
        SCOPED_TRACE(testing::Message() << c.speed << " x" << c.speedCoef);
        player->speed = c.speed;
        player->speedCoef = c.speedCoef;
        Hold({200, 0});
        Steps(1);
        EXPECT_NEAR(Velocity().x, c.speed, 1e-4f);
        EXPECT_NEAR(Velocity().y, 0, 1e-4f);
        float x = player->Object()->Position().x;
        Steps(25);  // half a second
        EXPECT_NEAR(player->Object()->Position().x - x, c.speed * 0.5f, 0.02f);
        Let({200, 0});
    }
    // Any deflection walks at full speed: 30 up and 40 right is a unit direction too.
    player->speed = 2;
    Hold({40, 30});
    Steps(1);
    EXPECT_NEAR(Velocity().x, 1.6f, 1e-4f);
    EXPECT_NEAR(Velocity().y, 1.2f, 1e-4f);
}

TEST_F(CharactersHumanTest, FacesByTheSidewaysPartAndKeepsItsFacingGoingStraightUpOrDown) {
    Hold({-100, 0});
    Steps(1);
    EXPECT_EQ(Facing(), -1);
    StickMove({0, 100});
    Frames(1);
    Steps(1);
    EXPECT_EQ(Facing(), -1);
    EXPECT_NEAR(Velocity().y, 2, 1e-4f);
    StickMove({100, 0});
    Frames(1);
    Steps(1);
    EXPECT_EQ(Facing(), 1);
    StickMove({0, -100});
    Frames(1);
    Steps(1);
    EXPECT_EQ(Facing(), 1);
}

TEST_F(CharactersHumanTest, GlidesAfterTheReleaseUntilTheEndOfTheStepThenStandsIdle) {
    Hold({200, 0});
    Frames(3);
    ASSERT_EQ(player->anim->CurrentStateName(), "Walking");
    Let({200, 0});
    EXPECT_FALSE(player->moving);
    int glideSteps = 0;
    while (player->anim->CurrentStateName() == "Walking" && glideSteps < 100) {
        Steps(1);
        if (Velocity().x > 1.99f) ++glideSteps;
    }
    EXPECT_GT(glideSteps, 0);   // it went on moving after the release ...
    EXPECT_LE(glideSteps, 11);  // ... until the next end of step (a step is 0.2 s)
    EXPECT_EQ(player->anim->CurrentStateName(), "Idle");
    EXPECT_EQ(Velocity().x, 0);
    EXPECT_FALSE(player->needIdle);

    // Grabbing the stick again before the end of the step walks on without an idle pose.
    Hold({200, 0});
    Frames(3);
    Let({200, 0});
    Steps(1);
    EXPECT_TRUE(player->needIdle);
    Hold({200, 0});
    Steps(1);
    EXPECT_FALSE(player->needIdle);
    for (int i = 0; i < 30; ++i) {
        Steps(1);
        ASSERT_EQ(player->anim->CurrentStateName(), "Walking");
    }
}

TEST_F(CharactersHumanTest, FootstepsPlayAtTheWalkCyclesFootstepEvents) {
    Audio::Init(TRICKSTERS_SOURCE_CONTENT, true);
    size_t before = Audio::Plays().size();
    Hold({200, 0});
    Seconds(1);  // two and a half walk cycles: two footsteps each
    int steps = 0;
    for (size_t i = before; i < Audio::Plays().size(); ++i)
        if (Audio::Plays()[i].name == "step" && Audio::Plays()[i].source == player->Object()->Path()) ++steps;
    EXPECT_GE(steps, 4);
    EXPECT_LE(steps, 6);
    player->PlayKillSound();
    EXPECT_EQ(Audio::Plays().back().name, "kill");
    Audio::Shutdown();
}

TEST_F(CharactersHumanTest, TheCustomizationPanelAndTheMatchGatesHoldTheVelocity) {
    AGameController* controller = MakeController();
    struct Case {
        const char* gate;
        bool withController;
        std::function<void(bool)> set;
        bool blocks;
    };
    std::vector<Case> cases = {
        {"customization panel", false, [](bool on) { GameState::customizeOpenning = on; }, true},
        {"meeting", true, [controller](bool on) { controller->discussing = on; }, true},
        {"final kill", true, [controller](bool on) { controller->gameCompleted = on; }, true},
        {"venting in a match", true, [this](bool on) { player->venting = on; }, true},
        {"venting in the lobby", false, [this](bool on) { player->venting = on; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gate);
        player->gameController = c.withController ? controller : nullptr;
        player->rb->SetVelocity({0.5f, 0});
        c.set(true);
        Hold({0, 200});
        Steps(2);
        EXPECT_TRUE(player->moving);  // the stick still reports
        if (c.blocks) {
            EXPECT_NEAR(Velocity().x, 0.5f, 1e-4f);  // untouched, not zeroed
            EXPECT_NEAR(Velocity().y, 0, 1e-4f);
        } else {
            EXPECT_NEAR(Velocity().y, 2, 1e-4f);
        }
        c.set(false);
        Let({0, 200});
        Seconds(0.5f);
    }
}

TEST_F(CharactersHumanTest, VentInNearJumpsAtOnceAndFarWalksAboutFourTenthsOfASecondFirst) {
    struct Case {
        float distance;
        float minWalk, maxWalk;  // seconds before the jump
    };
    for (Case c : {Case{0.1f, 0, 0}, Case{1.0f, 0.35f, 0.45f}}) {
        SCOPED_TRACE(c.distance);
        Vec3 start = player->Object()->Position();
        Vent* vent = MakeVent(start + Vec3{c.distance, 0, 0});
        Vent* next = MakeVent(start + Vec3{c.distance + 3, 0, 0});
        vent->connectedVents = {next};
        Frames(1);
        player->spriteTr->localScale = {-1, 1, 1};
        player->rb->SetVelocity({1, 1});
        player->VentIn(vent);
        EXPECT_TRUE(player->venting);
        EXPECT_EQ(player->vent.Get(), vent);
        EXPECT_EQ(Velocity(), (Vec2{0, 0}));
        int frames = 0;
        while (LabelShown() && frames < 120) {
            Frames(1);
            ++frames;
        }
        float walked = frames / 60.0f;
        EXPECT_GE(walked, c.minWalk);
        EXPECT_LE(walked, c.maxWalk);
        if (c.distance > 0.15f) {
            EXPECT_EQ(Facing(), 1);  // turned towards the vent on the way
        }
        EXPECT_EQ(player->Object()->Position(), vent->Object()->Position());  // put exactly on it
        EXPECT_EQ(vent->arrows.size(), 1u);  // the vent opened and shows the way on
        Frames(1);
        EXPECT_TRUE(player->IsJumping());
        EXPECT_FALSE(player->insideVent);
        Seconds(0.6f);  // the jump-in ends
        EXPECT_TRUE(player->insideVent);
        EXPECT_FALSE(player->IsJumping());

        // While venting the stick does not walk the character.
        player->gameController = MakeController();
        Hold({200, 0});
        Steps(3);
        EXPECT_EQ(Velocity(), (Vec2{0, 0}));
        Let({200, 0});

        player->VentOut(vent);
        EXPECT_FALSE(player->insideVent);
        EXPECT_TRUE(vent->arrows.empty());
        Frames(1);
        EXPECT_TRUE(player->IsJumping());
        EXPECT_TRUE(player->venting);
        Seconds(0.6f);
        EXPECT_FALSE(player->venting);
        EXPECT_TRUE(LabelShown());  // the climb out brings the name back
        EXPECT_EQ(player->anim->CurrentStateName(), "Idle");
        player->gameController = nullptr;
        engine->Destroy(vent->Object());
        engine->Destroy(next->Object());
        Frames(1);
    }
}
