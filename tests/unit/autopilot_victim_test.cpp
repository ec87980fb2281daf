// Whom the autopilot goes after, on real crew members from the template: one that no other living
// crew member stands within VISION (2.3) of comes first, then the nearest; the dead and the hidden
// watch nobody; the final kill needs no care, as it ends the match.
#include <string>
#include <vector>

#include "autopilot/Autopilot.h"
#include "characters_fixture.h"

namespace {

class AutopilotVictimTest : public CharactersTest {
protected:
    void SetUp() override {
        CharactersTest::SetUp();
        game = MakeController();
    }
    Player_AI* Crew(const std::string& name, Vec3 at) {
        Player_AI* ai = SpawnAI(at);
        ai->Object()->name = name;
        ai->gameController = game;
        game->playerAIs.push_back(ai);
        return ai;
    }
    static std::string NameOf(const Player_AI* ai) { return ai ? ai->Object()->name : "nobody"; }

    AGameController* game = nullptr;
};

}  // namespace

TEST_F(AutopilotVictimTest, AWatcherIsAnotherLivingCrewMemberStrictlyWithinVision) {
    Player_AI* victim = Crew("Victim", {0, 0, 0});
    Player_AI* near = Crew("Near", {1, 0, 0});
    Player_AI* edge = Crew("Edge", {0, 2.3f, 0});
    Player_AI* far = Crew("Far", {-2.31f, 0, 0});
    Frames(1);
    EXPECT_EQ(Autopilot::Watchers(*game, *victim), 1);  // only Near: Edge stands at exactly 2.3
    EXPECT_EQ(Autopilot::Watchers(*game, *near), 1);    // the victim itself watches Near
    EXPECT_EQ(Autopilot::Watchers(*game, *far), 0);
    edge->Object()->SetPosition({0, 2.29f, 0});
    EXPECT_EQ(Autopilot::Watchers(*game, *victim), 2);
    // The dead and the hidden see nothing.
    near->isDead = true;
    edge->Object()->SetActive(false);
    EXPECT_EQ(Autopilot::Watchers(*game, *victim), 0);
}

TEST_F(AutopilotVictimTest, TheUnwatchedComeFirstThenTheNearest) {
    Crew("Alone", {3, 0, 0});
    Player_AI* pairA = Crew("PairA", {-1, 0, 0});
    Crew("PairB", {-1, 1, 0});
    Player_AI* hermit = Crew("Hermit", {-3.5f, -3, 0});
    Frames(1);
    struct Case {
        const char* what;
        Vec3 from;
        const Player_AI* current;
        const Player_AI* excluded;
        std::string expected;
    };
    const Case cases[] = {
        {"the pair is nearer but watched", {0, 0, 0}, nullptr, nullptr, "Alone"},
        {"of two alone, the nearer", {-2, -2, 0}, nullptr, nullptr, "Hermit"},
        {"the current one is kept against one a little nearer", {0, -1.5f, 0}, hermit, nullptr, "Hermit"},
        {"which wins without it", {0, -1.5f, 0}, nullptr, nullptr, "Alone"},
        {"but not against one much nearer", {2.5f, 0, 0}, hermit, nullptr, "Alone"},
        {"a watched current one is not kept", {0, 0, 0}, pairA, nullptr, "Alone"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameOf(Autopilot::BestVictim(*game, c.from, c.current, c.excluded)), c.expected) << c.what;
    }
    Player_AI* alone = game->playerAIs.front().Get();
    EXPECT_EQ(NameOf(Autopilot::BestVictim(*game, {0, 0, 0}, nullptr, alone)), "Hermit");
    // All in one huddle: the fewest watchers (PairB and Alone, two each), then the nearer of them.
    hermit->Object()->SetPosition({-1, -1, 0});
    alone->Object()->SetPosition({0, -1.5f, 0});
    EXPECT_EQ(NameOf(Autopilot::BestVictim(*game, {-0.9f, 0.2f, 0}, nullptr, nullptr)), "PairB");
    EXPECT_EQ(NameOf(Autopilot::BestVictim(*game, {0, -1, 0}, nullptr, nullptr)), "Alone");
}

TEST_F(AutopilotVictimTest, TheFinalKillNeedsNoCareAndTheDeadAreNoVictims) {
    Player_AI* first = Crew("First", {1, 0, 0});
    Player_AI* second = Crew("Second", {1.5f, 0, 0});
    Player_AI* third = Crew("Third", {5, 0, 0});
    Frames(1);
    EXPECT_EQ(Autopilot::LivingCrew(*game), 3);
    EXPECT_EQ(NameOf(Autopilot::BestVictim(*game, {0, 0, 0}, nullptr, nullptr)), "Third");
    // Two left: whoever kills one wins, so the watcher no longer counts.
    third->isDead = true;
    EXPECT_EQ(Autopilot::LivingCrew(*game), 2);
    EXPECT_EQ(Autopilot::Watchers(*game, *first), 0);
    EXPECT_EQ(NameOf(Autopilot::BestVictim(*game, {0, 0, 0}, nullptr, nullptr)), "First");
    first->isDead = true;
    second->isDead = true;
    EXPECT_EQ(Autopilot::BestVictim(*game, {0, 0, 0}, nullptr, nullptr), nullptr);
}
