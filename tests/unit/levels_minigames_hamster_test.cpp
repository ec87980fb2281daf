// The hamster of level 32 on a real engine: two holes at (-2, 0) and (2, 0). Up at a hole means
// 0.036 + 0.75 above its point; a tap sends it to another hole, a mallet makes it duck and come up
// elsewhere, and a scene with fewer than two different holes is refused with an error in the log.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "levels/Hamster.h"
#include "levels/Level32.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CircleCollider.h"

namespace {

constexpr float UP = 0.036f + 0.75f;

class LevelsHamsterTest : public EngineTest {
protected:
    GameObject* MakeHole(const char* name, float x) {
        GameObject* hole = engine->CreateObject(name);
        hole->localPosition = {x, 0, 0};
        return hole;
    }
    Hamster* MakeHamster(std::vector<GameObject*> holes) {
        GameObject* object = engine->CreateObject("Hamster");
        object->localPosition = {0, -3, 0};
        collider = object->AddComponent<CircleCollider>();
        Hamster* hamster = object->AddComponent<Hamster>();
        for (GameObject* hole : holes) hamster->holes.push_back(hole);
        return hamster;
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    CircleCollider* collider = nullptr;
};

TEST_F(LevelsHamsterTest, FewerThanTwoDifferentHolesIsRefusedAndEveryCallIgnored) {
    struct Case {
        const char* name;
        size_t entries;  // entries in the list, all naming the same hole
    };
    for (Case c : {Case{"none", 0}, Case{"one", 1}, Case{"the same twice", 2}}) {
        SCOPED_TRACE(c.name);
        Log::Clear();
        GameObject* hole = MakeHole("Hole", -2);
        std::vector<GameObject*> holes(c.entries, hole);
        Hamster* hamster = MakeHamster(holes);
        Frames(2);
        EXPECT_TRUE(LoggedProblemContaining("needs at least two different holes")) << c.name;
        EXPECT_TRUE(hamster->Refused());
        hamster->OnClick();
        hamster->OnHammer();
        EXPECT_EQ(hamster->GetRandomHole(), nullptr);
        Seconds(1);
        EXPECT_EQ(hamster->Object()->Position(), (Vec3{0, -3, 0}));
        engine->Destroy(hamster->Object());
        engine->Destroy(hole);
        Frames(1);
    }
}

TEST_F(LevelsHamsterTest, ComesUpAtAHoleAndATapSendsItToTheOtherOneEveryTime) {
    GameObject* left = MakeHole("Left", -2);
    GameObject* right = MakeHole("Right", 2);
    Hamster* hamster = MakeHamster({left, right});
    Seconds(0.6f);
    EXPECT_FALSE(LoggedProblemContaining("Hamster"));
    GameObject* at = hamster->currentHole.Get();
    ASSERT_TRUE(at == left || at == right);
    EXPECT_NEAR(hamster->Object()->Position().x, at->Position().x, 1e-4);
    EXPECT_NEAR(hamster->Object()->Position().y, UP, 1e-4);
    for (int tap = 0; tap < 6; ++tap) {
        SCOPED_TRACE(tap);
        GameObject* other = at == left ? right : left;
        hamster->OnClick();
        EXPECT_FALSE(collider->Enabled()) << "a tapped hamster cannot be tapped again on its way";
        Frames(1);
        hamster->OnClick();  // ignored: it is already on its way
        Seconds(0.6f);
        EXPECT_EQ(hamster->currentHole.Get(), other);
        EXPECT_NEAR(hamster->Object()->Position().x, other->Position().x, 1e-4);
        EXPECT_NEAR(hamster->Object()->Position().y, UP, 1e-4);
        EXPECT_TRUE(collider->Enabled());
        at = other;
    }
}

// Level 32 checks the mallet on every frame of its drag; a mallet held still where the hamster
// is up asks it to duck on every frame it is near, also each time it comes back into its hole.
TEST_F(LevelsHamsterTest, AMalletHeldOverItsHoleSendsItAwayOnceAndItStaysAway) {
    GameObject* left = MakeHole("Left", -2);
    GameObject* right = MakeHole("Right", 2);
    Hamster* hamster = MakeHamster({left, right});
    Seconds(0.6f);
    GameObject* start = hamster->currentHole.Get();
    GameObject* other = start == left ? right : left;
    GameObject* mallet = engine->CreateObject("Mallet");
    mallet->localPosition = {start->Position().x, UP, 0};
    GameObject* hurt = engine->CreateObject("Hurt");
    Level32* level = engine->CreateObject("Level")->AddComponent<Level32>();
    level->hammer = mallet;
    level->hamster = hamster->Object();
    level->hamsterHurt = hurt;
    Frames(1);
    int moves = 0;  // times it changed holes
    GameObject* was = start;
    for (int frame = 0; frame < 90; ++frame) {
        level->Check();
        Frames(1);
        if (hamster->currentHole.Get() != was) ++moves;
        was = hamster->currentHole.Get();
    }
    EXPECT_EQ(moves, 1) << "it went back and forth between the holes";
    EXPECT_EQ(hamster->currentHole.Get(), other);
    Vec3 settled = hamster->Object()->Position();
    EXPECT_NEAR(settled.x, other->Position().x, 1e-4);
    EXPECT_NEAR(settled.y, UP, 1e-4);
    Seconds(1);
    EXPECT_EQ(hamster->Object()->Position(), settled);
}

}  // namespace
