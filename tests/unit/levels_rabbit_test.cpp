// The rabbit of level 88 with a real engine, real input and the real physics world: the arrow keys
// steer it (right wins over left), jumps start only from ground just under its feet, the top
// speed holds sideways, facing follows the way it goes, and GrowUp grows it once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "levels/Rabit.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvents.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr int GROUND_LAYER = 8;

class RabbitTest : public testing::Test {
protected:
    void SetUp() override {
        InputQueue::Take();
        Input::Install(engine);
        Input::SetDeviceType(DeviceType::Desktop);
        PhysicsWorld::Install(engine);
        GameObject* ground = engine.CreateObject("Ground");
        ground->layer = GROUND_LAYER;
        ground->localPosition = {0, -1, 0};
        ground->AddComponent<BoxCollider>()->size = {40, 1};
        ground->AddComponent<Rigidbody>()->bodyType = Rigidbody::BodyType::Static;

        rabbit = engine.CreateObject("Rabbit");
        rabbit->localPosition = {0, 0, 0};
        body = rabbit->AddComponent<Rigidbody>();
        body->mass = 0.35f;
        body->fixedRotation = true;
        rabbit->AddComponent<BoxCollider>()->size = {0.8f, 0.9f};
        GameObject* feet = engine.CreateObject("Feet", rabbit);
        feet->localPosition = {0, -0.46f, 0};
        runner = rabbit->AddComponent<Rabit>();
        runner->layerMask = 1u << GROUND_LAYER;
        runner->groundCheck = feet;
        Frames(60);  // settled on the ground
    }
    void TearDown() override {
        PhysicsWorld::Uninstall(engine);
        Input::Uninstall(engine);
        InputQueue::Take();
    }
    static void Key(const std::string& key, bool down) {
        RawInputEvent e;
        e.kind = RawInputKind::Key;
        e.key = key;
        e.down = down;
        InputQueue::Push(e);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }

    Engine engine{{"", 0}};
    GameObject* rabbit = nullptr;
    Rigidbody* body = nullptr;
    Rabit* runner = nullptr;
};

TEST_F(RabbitTest, ArrowKeysSteerItRightWinsAndTheTopSpeedHolds) {
    float startX = rabbit->Position().x;
    Key("Left", true);
    Frames(30);
    EXPECT_LT(rabbit->Position().x, startX - 0.5f);
    // The step clamps to the top speed of 2; friction with the ground then takes a little off.
    EXPECT_LE(std::fabs(body->Velocity().x), 2 + 1e-4);
    EXPECT_GT(std::fabs(body->Velocity().x), 1.8f);
    EXPECT_FLOAT_EQ(rabbit->localScale.x, -1) << "it faces left";
    Key("Right", true);  // both held: right wins
    Frames(10);
    EXPECT_GT(body->Velocity().x, 0);
    EXPECT_FLOAT_EQ(rabbit->localScale.x, 1);
    Key("Left", false);
    Key("Right", false);
    Frames(2);
    EXPECT_FLOAT_EQ(runner->moveTime, 0) << "letting go starts the count again";
}

TEST_F(RabbitTest, ItJumpsOnlyFromGroundJustUnderItsFeet) {
    float ground = rabbit->Position().y;
    Key("Space", true);
    Frames(3);
    EXPECT_GT(body->Velocity().y, 1) << "on the ground a jump starts";
    // Held all the way up and down again: no second push in the air, so it climbs only as high as
    // one jump of 2 / 0.35 units a second takes it (about 1.66 units).
    float highest = ground;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        highest = std::max(highest, rabbit->Position().y);
    }
    EXPECT_GT(highest - ground, 1.4f);
    EXPECT_LT(highest - ground, 1.8f);
    Key("Space", false);
    Frames(60);
    EXPECT_NEAR(rabbit->Position().y, -0.035f, 0.05f) << "back on the ground";

    // Feet raised a little above the ground: the 0.01 probe no longer reaches it.
    runner->groundCheck->localPosition = {0, -0.4f, 0};
    Key("Space", true);
    Frames(10);
    EXPECT_NEAR(body->Velocity().y, 0, 0.05f);
}

TEST_F(RabbitTest, GrowingUpHappensOnce) {
    runner->GrowUp();
    runner->GrowUp();
    Frames(12);
    EXPECT_NEAR(rabbit->localScale.y, 1.5f, 1e-4);
    EXPECT_FLOAT_EQ(runner->xScale, 1.5f);
    EXPECT_FLOAT_EQ(runner->m_JumpPower, 3);
    EXPECT_FLOAT_EQ(runner->maxVelocity, 3);
    Key("Right", true);
    Frames(30);
    EXPECT_LE(body->Velocity().x, 3 + 1e-4);
    EXPECT_GT(body->Velocity().x, 2.7f) << "a grown rabbit is faster";
    EXPECT_FLOAT_EQ(rabbit->localScale.x, 1.5f);
}

}  // namespace
