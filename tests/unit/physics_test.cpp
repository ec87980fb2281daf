// Rigid bodies mirrored into the real Box2D world of a scene built in code, stepped by the engine's
// frames (0.02 s steps inside 1/60 s frames).
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

class StepCounter : public Component {
public:
    int steps = 0;
    void OnPhysicsStep() override { ++steps; }
};

class PhysicsTest : public testing::Test {
protected:
    void SetUp() override {
        PhysicsWorld::Install(engine);
        counter = engine.CreateObject("counter")->AddComponent<StepCounter>();
        engine.RunFrame();  // components have their first frame; no step has run yet
    }
    void TearDown() override { PhysicsWorld::Uninstall(engine); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }
    // Runs frames until `n` more physics steps have run.
    void Steps(int n) {
        int until = counter->steps + n;
        while (counter->steps < until) engine.RunFrame();
    }

    GameObject* Object(const char* name, Vec2 at, GameObject* parent = nullptr) {
        GameObject* o = engine.CreateObject(name, parent);
        o->localPosition = Vec3(at);
        return o;
    }
    GameObject* Ball(const char* name, Vec2 at, float radius) {
        GameObject* o = Object(name, at);
        o->AddComponent<CircleCollider>()->radius = radius;
        o->AddComponent<Rigidbody>();
        return o;
    }
    GameObject* Wall(const char* name, Vec2 at, Vec2 size, int layer = 0) {
        GameObject* o = Object(name, at);
        o->layer = layer;
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }

    Engine engine{{"", 0}};
    StepCounter* counter = nullptr;
};

TEST_F(PhysicsTest, ABallDroppedIntoAConcaveFloorStaysInsideIt) {
    // A U of wall thickness 0.5 standing on y = -1.5: inner floor at y = -1, inner walls at |x| = 1.5,
    // wall tops at y = 1. Its convex hull would catch the ball on top instead.
    GameObject* u = Object("u", {0, -1});
    u->AddComponent<PolygonCollider>()->points = {{-2, -0.5f}, {2, -0.5f}, {2, 2},     {1.5f, 2},
                                                  {1.5f, 0},   {-1.5f, 0}, {-1.5f, 2}, {-2, 2}};
    GameObject* ball = Ball("ball", {0, 2.5f}, 0.3f);
    ball->GetComponent<Rigidbody>()->SetVelocity({2, 0});  // into the right wall, under its top

    Steps(150);
    // A ball rolls on (Box2D has no rolling resistance): wherever it rolls, it stays on the inner floor.
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        Vec3 p = ball->Position();
        ASSERT_GT(p.x, -1.5f + 0.3f - 0.02f) << "step " << i;
        ASSERT_LT(p.x, 1.5f - 0.3f + 0.02f) << "step " << i;
        ASSERT_NEAR(p.y, -1 + 0.3f, 0.03f) << "step " << i;
    }
}

TEST_F(PhysicsTest, ABodyCarriesItsChildrensCollidersAndEdgesHoldFromBothSides) {
    GameObject* floor = Object("floor", {0, 0});
    auto* edge = floor->AddComponent<EdgeCollider>();
    edge->points = {{-3, 0}, {0, 0}, {3, 0}};

    GameObject* crate = Object("crate", {-1, 2});
    crate->AddComponent<Rigidbody>()->fixedRotation = true;
    GameObject* foot = Object("foot", {0, -0.5f}, crate);
    foot->AddComponent<BoxCollider>()->size = {1, 0.2f};  // the crate's only collider, on a child

    GameObject* balloon = Ball("balloon", {1, -2}, 0.25f);
    balloon->GetComponent<Rigidbody>()->gravityScale = -1;  // rises into the floor from below

    Steps(100);
    EXPECT_NEAR(crate->Position().y, 0.6f, 0.03f);  // the foot's bottom on the edge
    EXPECT_NEAR(foot->Position().y, 0.1f, 0.03f);
    EXPECT_NEAR(balloon->Position().y, -0.25f, 0.03f);

    edge->SetEnabled(false);  // gone from the world with the next step
    Steps(25);
    EXPECT_LT(crate->Position().y, 0);
    EXPECT_GT(balloon->Position().y, 0);
}

TEST_F(PhysicsTest, TransformsMovedByCodeMoveBodiesAndKinematicBodiesMoveToATarget) {
    GameObject* drifter = Ball("drifter", {0, 0}, 0.5f);
    auto* drift = drifter->GetComponent<Rigidbody>();
    drift->gravityScale = 0;
    drift->angularDamping = 0;
    drift->SetVelocity({1, 0});
    drift->SetAngularVelocity(90);
    Steps(5);
    EXPECT_NEAR(drifter->Position().x, 5 * 0.02f, 1e-5f);
    EXPECT_NEAR(drifter->Position().y, 0, 1e-6f);
    EXPECT_NEAR(drifter->Rotation(), 5 * 0.02f * 90, 1e-3f);  // the pose written back turns too

    drifter->SetPosition({5, 5, 0});  // between steps, as a level script or a tween would
    RaycastHit hit = Physics::Raycast({5, 8}, {0, -1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.Get(), drifter->GetComponent<Collider>());
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-4f);
    Steps(1);
    EXPECT_NEAR(drifter->Position().x, 5.02f, 1e-4f);  // it goes on from where it was put
    EXPECT_NEAR(drifter->Position().y, 5, 1e-4f);
    EXPECT_NEAR(drift->Velocity().x, 1, 1e-5f);

    GameObject* lift = Object("lift", {-3, 0});
    lift->AddComponent<BoxCollider>()->size = {2, 0.2f};
    auto* kinematic = lift->AddComponent<Rigidbody>();
    kinematic->bodyType = Rigidbody::BodyType::Kinematic;
    Steps(3);
    EXPECT_EQ(lift->Position(), Vec3(-3, 0, 0));  // gravity does not move it

    kinematic->MovePosition({-2, 1});
    Steps(1);
    EXPECT_NEAR(lift->Position().x, -2, 1e-4f);
    EXPECT_NEAR(lift->Position().y, 1, 1e-4f);
    EXPECT_EQ(kinematic->Velocity(), Vec2(0, 0));  // a move is not a lasting velocity
    Steps(3);
    EXPECT_NEAR(lift->Position().y, 1, 1e-4f);
}

TEST_F(PhysicsTest, ADynamicBodySentSomewhereIsStoppedByWhatIsInTheWay) {
    Wall("wall", {1.5f, 0}, {1, 4});  // its left face at x = 1
    GameObject* piece = Object("piece", {0, 0});
    piece->AddComponent<BoxCollider>()->size = {1, 1};
    auto* rb = piece->AddComponent<Rigidbody>();
    rb->fixedRotation = true;

    rb->MovePosition({0.25f, 0.5f});
    Steps(1);
    EXPECT_NEAR(piece->Position().x, 0.25f, 1e-4f);  // gravity does not pull it off its target
    EXPECT_NEAR(piece->Position().y, 0.5f, 1e-4f);
    EXPECT_NEAR(rb->Velocity().Length(), 0, 1e-5f);

    rb->MovePosition({3, 0.5f});  // through the wall
    Steps(1);
    EXPECT_LT(piece->Position().x, 0.52f);
    EXPECT_GT(piece->Position().x, 0.25f);
}

TEST_F(PhysicsTest, MassIsSetOrFollowsTheCollidersAreaAndDensity) {
    struct Case {
        float mass, density, expectedVelocity;
    };
    const Case cases[] = {{2, 1, 0.5f}, {0, 1, 1}, {0, 4, 0.25f}};
    float x = -4;
    for (const Case& c : cases) {
        GameObject* o = Object("block", {x += 3, 3});
        o->AddComponent<BoxCollider>()->size = {1, 1};
        auto* rb = o->AddComponent<Rigidbody>();
        rb->gravityScale = 0;
        rb->mass = c.mass;
        rb->density = c.density;
        rb->AddImpulse({1, 0});
        EXPECT_NEAR(rb->Velocity().x, c.expectedVelocity, 1e-5f)
            << "mass " << c.mass << " density " << c.density;
    }
}

TEST_F(PhysicsTest, RaysHitTheNearestSolidColliderOfTheMaskedLayers) {
    constexpr uint32_t NEAR_LAYER = 1u << 3, FAR_LAYER = 1u << 5;
    GameObject* nearWall = Wall("near", {2, 0}, {1, 2}, 3);
    GameObject* farWall = Wall("far", {5, 0}, {1, 2}, 5);
    Wall("trigger", {1, 0}, {0.5f, 2}, 5)->GetComponent<BoxCollider>()->isTrigger = true;

    RaycastHit far = Physics::Raycast({0, 0}, {2, 0}, 10, FAR_LAYER);
    ASSERT_TRUE(far);
    EXPECT_EQ(far.collider.Get(), farWall->GetComponent<Collider>());
    EXPECT_NEAR(far.point.x, 4.5f, 1e-4f);
    EXPECT_NEAR(far.normal.x, -1, 1e-5f);
    EXPECT_NEAR(far.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(far.fraction, 0.45f, 1e-5f);

    EXPECT_EQ(Physics::Raycast({0, 0}, {1, 0}, 10, NEAR_LAYER).collider.Get(),
              nearWall->GetComponent<Collider>());
    EXPECT_EQ(Physics::Raycast({0, 0}, {1, 0}, 10).collider.Get(), nearWall->GetComponent<Collider>());
    EXPECT_FALSE(Physics::Raycast({0, 0}, {1, 0}, 10, 0));
    EXPECT_FALSE(Physics::Raycast({0, 0}, {1, 0}, 4, FAR_LAYER));  // too short
    EXPECT_FALSE(Physics::Raycast({0, 0}, {-1, 0}, 10));
    EXPECT_FALSE(Physics::Raycast({0, 0}, {0, 0}, 10));

    RaycastHit inside = Physics::Raycast({2, 0}, {1, 0}, 10, NEAR_LAYER);
    EXPECT_EQ(inside.collider.Get(), nearWall->GetComponent<Collider>());
    EXPECT_EQ(inside.distance, 0);

    EXPECT_EQ(Physics::OverlapPoint({5, 0.5f}, FAR_LAYER), farWall->GetComponent<Collider>());
    EXPECT_EQ(Physics::OverlapPoint({5, 0.5f}, NEAR_LAYER), nullptr);
    EXPECT_EQ(Physics::OverlapPoint({1, 0}), nullptr);  // only the trigger is there

    // The scene as it is now: a wall moved by code, a wall destroyed.
    farWall->SetPosition({8, 0, 0});
    EXPECT_NEAR(Physics::Raycast({0, 0}, {1, 0}, 10, FAR_LAYER).distance, 7.5f, 1e-4f);
    engine.Destroy(nearWall);
    Frames(1);
    EXPECT_EQ(Physics::Raycast({0, 0}, {1, 0}, 10).collider.Get(), farWall->GetComponent<Collider>());
}

}  // namespace
