// Play on the map, on a match built from the game's own templates: what the human can act on
// (strict ranges, ties to the earlier character), the three buttons and their keys, the kill
// countdown, the kill with its witnesses and the final kill, the human's report, a crew member
// noticing a body, and the human seen jumping into and out of vents.
#include <algorithm>
#include <cmath>

#include "characters/FinishJumpingVent.h"
#include "match/Arrow.h"
#include "match_play_fixture.h"
#include "platform/audio/Audio.h"
#include "platform/nav/Seeker.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"

namespace {

class MatchActionsTest : public MatchPlayTest {
protected:
    // Everybody of the crew far off the map's middle, out of every range, each on its own spot.
    void ParkCrew() {
        for (size_t i = 0; i < game->playerAIs.size(); ++i) Put(Crew(i), {40.0f + 5 * i, 40, 0});
    }
    // A crew member killed before the test begins, lying at `at`.
    Player_AI* Body(size_t crewIndex, Vec3 at) {
        Player_AI* body = Crew(crewIndex);
        game->MarkDead(body);
        body->OnDead();
        Put(body, at);
        return body;
    }
    bool Sprites(const Image* image, const char* name) const { return image->sprite == Sprite::Get(name); }
    // Runs frames until `done` holds, at most `seconds`; answers whether it held.
    template <class F>
    bool RunUntil(F done, float seconds) {
        Ticks until = Time::now + SecondsToTicks(seconds);
        while (!done()) {
            if (Time::now >= until) return false;
            Frames(1);
        }
        return true;
    }
    GameObject* FindRoot(const std::string& name) {
        for (SpriteRenderer* r : engine->FindObjectsOfType<SpriteRenderer>())
            if (r->Object()->name == name && !r->Object()->Parent()) return r->Object();
        return nullptr;
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Targeting

TEST_F(MatchActionsTest, RangesAreStrictAndATieGoesToTheEarlierCharacter) {
    MakeMatch(6, {{20, -20, 0}});
    ParkCrew();
    Player_AI* body = Body(4, {30, 0, 0});
    struct Case {
        const char* what;
        float distance;
        bool found;
    };
    const Case victims[] = {{"crew at 1.49", 1.49f, true}, {"crew at exactly 1.5", 1.5f, false}};
    for (const Case& c : victims) {
        SCOPED_TRACE(c.what);
        Put(Crew(0), {c.distance, 0, 0});
        Frames(1);
        EXPECT_EQ(actions->victim.Get(), c.found ? Crew(0) : nullptr);
    }
    Put(Crew(0), {40, 40, 0});
    const Case bodies[] = {{"body at 2.29", 2.29f, true}, {"body at exactly 2.3", 2.3f, false}};
    for (const Case& c : bodies) {
        SCOPED_TRACE(c.what);
        Put(body, {0, -c.distance, 0});
        Frames(1);
        EXPECT_EQ(actions->deadBody.Get(), c.found ? body : nullptr);
    }
    const Case ventsAt[] = {{"vent at 0.74", 0.74f, true}, {"vent at exactly 0.75", 0.75f, false}};
    for (const Case& c : ventsAt) {
        SCOPED_TRACE(c.what);
        Put(vents[0], {-c.distance, 0, 0});
        Frames(1);
        EXPECT_EQ(actions->vent.Get(), c.found ? vents[0] : nullptr);
    }
    // A body hidden by the match is never found, however near.
    Put(body, {0.3f, 0, 0});
    body->Object()->SetActive(false);
    Frames(1);
    EXPECT_EQ(actions->deadBody.Get(), nullptr);

    // Equally near, either way round: the one earlier in the living list wins.
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        Put(Crew(0), {side, 0, 0});
        Put(Crew(1), {-side, 0, 0});
        Put(Crew(2), {0, side, 0});
        Frames(1);
        EXPECT_EQ(actions->victim.Get(), Crew(0));
        EXPECT_EQ(actions->GetNearestPlayer(), Crew(0));
    }
}

TEST_F(MatchActionsTest, EquallyNearBodiesAndVentsGoToTheEarlierInTheirLists) {
    MakeMatch(6, {{0, 0.5f, 0}, {0, -0.5f, 0}});
    ParkCrew();
    Player_AI* earlier = Body(0, {1, 0, 0});
    Player_AI* later = Body(0, {-1, 0, 0});
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        Put(earlier, {side, 0, 0});
        Put(later, {-side, 0, 0});
        Put(vents[0], {0, side * 0.5f, 0});
        Put(vents[1], {0, -side * 0.5f, 0});
        Frames(1);
        EXPECT_EQ(actions->deadBody.Get(), earlier);
        EXPECT_EQ(actions->vent.Get(), game->vents[0].Get());
    }
}

TEST_F(MatchActionsTest, NearestAtAnyDistanceAndTheSeenInListOrder) {
    MakeMatch(6);
    ParkCrew();
    Put(Crew(3), {30, 0, 0});  // far beyond sight, but the nearest
    EXPECT_EQ(actions->GetNearestPlayer(), Crew(3));
    EXPECT_TRUE(actions->GetVisiblePlayers().empty());
    Put(Crew(2), {0, 2.29f, 0});
    Put(Crew(0), {-2.0f, 0, 0});
    Put(Crew(1), {2.3f, 0, 0});  // exactly at the edge of sight
    std::vector<Handle<Player_AI>> seen = actions->GetVisiblePlayers();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].Get(), Crew(0));
    EXPECT_EQ(seen[1].Get(), Crew(2));
}

// ---------------------------------------------------------------------------------------------
// Buttons and keys

TEST_F(MatchActionsTest, ButtonsFollowTargetsCountdownAndVentStates) {
    MakeMatch(6, {{0.5f, 0, 0}});
    ParkCrew();
    Body(4, {0, -1, 0});
    Put(Crew(0), {0, 1, 0});
    struct Case {
        const char* what;
        bool victimNear, countdownOver, venting, insideVent;
        bool kill, vent, report;
    };
    const Case cases[] = {
        {"victim, countdown running", true, false, false, false, false, true, true},
        {"victim, countdown over", true, true, false, false, true, true, true},
        {"no victim", false, true, false, false, false, true, true},
        {"jumping in", true, true, true, false, false, false, false},
        {"inside", true, true, true, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put(Crew(0), c.victimNear ? Vec3{0, 1, 0} : Vec3{0, 3, 0});
        if (c.countdownOver)
            EndCountdown();
        else
            actions->StartKillTimer(10);
        human->venting = c.venting;
        human->insideVent = c.insideVent;
        Frames(1);
        EXPECT_EQ(killButton->interactable, c.kill);
        EXPECT_TRUE(
            Sprites(actions->killButtonImage.Get(), c.kill ? "art/map_hud_kill" : "art/map_hud_kill_off"));
        EXPECT_EQ(ventButton->interactable, c.vent);
        EXPECT_TRUE(
            Sprites(actions->ventButtonImage.Get(), c.vent ? "art/map_hud_vent" : "art/map_hud_vent_off"));
        EXPECT_EQ(reportButton->Object()->ActiveSelf(), c.report);  // shown or hidden, never greyed
    }
    // No vent in range: the vent button is off even outside a vent.
    human->venting = human->insideVent = false;
    Put(vents[0], {0.8f, 0, 0});
    Frames(1);
    EXPECT_FALSE(ventButton->interactable);
    EXPECT_TRUE(Sprites(actions->ventButtonImage.Get(), "art/map_hud_vent_off"));
}

TEST_F(MatchActionsTest, EAndSpaceInOneFrameRunOnlyTheKill) {
    MakeMatch(6, {{0.3f, 0, 0}});
    ParkCrew();
    Put(Crew(0), {0.5f, 0, 0});
    EndCountdown();
    Frames(1);
    ASSERT_TRUE(killButton->interactable);
    ASSERT_TRUE(ventButton->interactable);
    Player_AI* victim = Crew(0);
    TapKeys({"E", "Space"});
    EXPECT_TRUE(victim->isDead);
    EXPECT_EQ(game->deadAIs.size(), 1u);
    EXPECT_FALSE(human->venting);
    // Space alone now takes the human into the vent (the kill is counting down again).
    TapKeys({"E", "Space"});
    EXPECT_EQ(game->deadAIs.size(), 1u);
    EXPECT_TRUE(human->venting);
    EXPECT_EQ(human->vent.Get(), vents[0]);
}

TEST_F(MatchActionsTest, HoldingEThroughTheCountdownKillsOnlyAtTheNextPress) {
    APrefs::SetKillCooldown(25);
    MakeMatch(6);
    ParkCrew();
    Put(Crew(0), {1, 0, 0});
    // Play starts at 10, whatever the stored setting.
    EXPECT_EQ(actions->GetKillCoolDown(), 10);
    Key("E", true);
    ASSERT_TRUE(RunUntil([&] { return actions->GetKillCoolDown() == 0; }, 11));
    Seconds(0.5f);
    EXPECT_TRUE(killButton->interactable);
    EXPECT_FALSE(Crew(0)->isDead);
    Key("E", false);
    Frames(1);
    EXPECT_FALSE(Crew(0)->isDead);
    Player_AI* victim = Crew(0);
    TapKeys({"E"});
    EXPECT_TRUE(victim->isDead);
    // After a kill the countdown is the stored setting.
    EXPECT_EQ(actions->GetKillCoolDown(), 25);
    EXPECT_EQ(actions->killCoolDownText->text, "25");
    EXPECT_TRUE(actions->killCoolDownText->Object()->ActiveSelf());
}

TEST_F(MatchActionsTest, RReportsOnlyWhileTheReportButtonShows) {
    MakeMatch(6);
    ParkCrew();
    Player_AI* body = Body(4, {0, 2.5f, 0});  // out of sight
    TapKeys({"R"});
    EXPECT_EQ(actions->selfReportTimes, 0);
    Put(body, {0, 2, 0});
    Frames(1);
    human->venting = true;  // hides the button from the next step on
    TapKeys({"R"});
    EXPECT_EQ(actions->selfReportTimes, 0);
    human->venting = false;
    Frames(1);
    TapKeys({"R"});
    EXPECT_EQ(actions->selfReportTimes, 1);
}

// ---------------------------------------------------------------------------------------------
// The kill

TEST_F(MatchActionsTest, AKillFlashesMovesTheHumanOntoTheBodyAndAlarmsWhoeverSeesItFromThere) {
    Audio::Init(TRICKSTERS_SOURCE_CONTENT, true);
    MakeMatch(7);
    ParkCrew();
    Player_AI* victim = Crew(0);
    Player_AI* leftBehind = Crew(1);
    Player_AI* ahead = Crew(2);
    Player_AI* beside = Crew(3);
    Player_AI* alreadySure = Crew(4);
    Put(victim, {1, 0, 0});          // the human lands at (1.1, 0.1)
    Put(leftBehind, {-1.5f, 0, 0});  // in sight before the kill, 2.6 away after it
    Put(ahead, {3.3f, 0.1f, 0});     // 3.3 away before, 2.2 after
    Put(beside, {1.1f, 1.1f, 0});
    Put(alreadySure, {1.1f, -0.9f, 0});
    alreadySure->voteValue = 80;
    EndCountdown();
    Frames(1);
    size_t plays = Audio::Plays().size();

    Pointer(RawInputKind::PointerDown, KILL_AT);
    Frames(1);
    Pointer(RawInputKind::PointerUp, KILL_AT);
    Frames(1);

    EXPECT_TRUE(victim->isDead);
    EXPECT_EQ(victim->anim->CurrentStateName(), "Dead");
    ASSERT_EQ(game->deadAIs.size(), 1u);
    EXPECT_EQ(game->deadAIs.back().Get(), victim);
    EXPECT_EQ(std::count(game->playerAIs.begin(), game->playerAIs.end(), Handle<Player_AI>(victim)), 0);
    EXPECT_EQ(std::count(game->activePlayers.begin(), game->activePlayers.end(), Handle<CPlayer>(victim)), 0);
    EXPECT_EQ(game->playerAIs.size(), 5u);
    EXPECT_NEAR(human->Object()->Position().x, 1.1f, 1e-5f);
    EXPECT_NEAR(human->Object()->Position().y, 0.1f, 1e-5f);
    // The flash stands over where the human struck from, for a tenth of a second.
    GameObject* flash = FindRoot("KillFlash");
    ASSERT_NE(flash, nullptr);
    EXPECT_NEAR(flash->Position().x, 0, 1e-5f);
    EXPECT_NEAR(flash->Position().y, 0.3f, 1e-5f);
    bool heard = false;
    for (size_t i = plays; i < Audio::Plays().size(); ++i)
        heard |= Audio::Plays()[i].name == "kill" && Audio::Plays()[i].source == human->Object()->Path();
    EXPECT_TRUE(heard);

    EXPECT_EQ(leftBehind->voteValue, 0);
    EXPECT_EQ(ahead->voteValue, 70);
    EXPECT_EQ(beside->voteValue, 70);
    EXPECT_EQ(alreadySure->voteValue, 80);
    EXPECT_EQ(game->playerAIs.back()->voteValue, 0);  // the one far away

    Seconds(0.2f);
    EXPECT_EQ(FindRoot("KillFlash"), nullptr);
    // The body stays where the human left it: the physics body went with the transform.
    EXPECT_NEAR(human->Object()->Position().x, 1.1f, 1e-4f);
    EXPECT_NEAR(human->Object()->Position().y, 0.1f, 1e-4f);
    EXPECT_FALSE(game->gameCompleted);
    Audio::Shutdown();
}

TEST_F(MatchActionsTest, TheKillThatLeavesOneCrewMemberWinsAfterTheMapDarkens) {
    MakeMatch(5);
    ParkCrew();
    Body(2, {30, 0, 0});
    Body(2, {32, 0, 0});  // the third of the crew, now second in the living list
    ASSERT_EQ(game->playerAIs.size(), 2u);
    Player_AI* victim = Crew(0);
    Player_AI* last = Crew(1);
    Put(victim, {1, 0, 0});
    Put(last, {0, 1, 0});  // sees the kill
    game->vents.push_back(engine->Instantiate("Vent", {1.1f, 0.5f, 0})->GetComponent<Vent>());
    EndCountdown();
    human->SetTrigger("walk");
    Frames(2);
    ASSERT_TRUE(human->IsWalking());
    human->rb->SetVelocity({2, 0});

    testing::internal::CaptureStderr();
    TapKeys({"E"});
    EXPECT_TRUE(victim->isDead);
    EXPECT_TRUE(game->gameCompleted);
    EXPECT_EQ(last->voteValue, 0);  // no suspicion for the winning kill
    EXPECT_TRUE(overlay->Object()->ActiveSelf());
    EXPECT_NEAR(overlay->Alpha(), 0, 1e-4f);
    Frames(1);
    EXPECT_EQ(human->rb->Velocity(), Vec2(0, 0));
    EXPECT_TRUE(human->IsIdle());
    Seconds(0.35f);
    EXPECT_GT(overlay->Alpha(), 0.2f);
    EXPECT_LT(overlay->Alpha(), 0.95f);
    // Nothing more is done on the map: no vent, no kill.
    TapKeys({"Space"});
    EXPECT_FALSE(human->venting);
    Seconds(0.25f);  // 0.65 s since the kill
    EXPECT_TRUE(overlay->Object()->ActiveSelf());
    std::string before = testing::internal::GetCapturedStderr();
    EXPECT_EQ(before.find("the match is won"), std::string::npos);
    testing::internal::CaptureStderr();
    Seconds(0.1f);
    std::string after = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(overlay->Object()->ActiveSelf());
    EXPECT_NE(after.find("the match is won"), std::string::npos);
    EXPECT_EQ(human->rb->Velocity(), Vec2(0, 0));
}

// ---------------------------------------------------------------------------------------------
// The human's report

struct SelfReportCase {
    int players;        // characters in the match
    int bodies;         // crew killed before the reports
    int reports;        // reports made in a row
    float expectation;  // the nearest crew member's suspicion after the last
};

void PrintTo(const SelfReportCase& c, std::ostream* out) {
    *out << c.players << " characters, " << c.bodies << " killed, " << c.reports << " reports";
}

class MatchSelfReport : public MatchActionsTest, public ::testing::WithParamInterface<SelfReportCase> {};

TEST_P(MatchSelfReport, TheNearestCrewMemberAtAnyDistanceSuspectsMoreWithEveryReport) {
    const SelfReportCase& c = GetParam();
    MakeMatch(c.players);
    ParkCrew();
    for (int i = 0; i < c.bodies; ++i) Body(0, {1.0f + i * 0.1f, 0, 0});
    Player_AI* nearest = Crew(1);
    Player_AI* next = Crew(0);
    Put(nearest, {10, 0, 0});  // far out of sight
    Put(next, {0, 10.5f, 0});
    Frames(1);
    ASSERT_TRUE(reportButton->Object()->ActiveSelf());
    for (int i = 0; i < c.reports; ++i) {
        // The key and the button make the same report.
        if (i % 2 == 0) {
            TapKeys({"R"});
        } else {
            Pointer(RawInputKind::PointerDown, REPORT_AT);
            Frames(1);
            Pointer(RawInputKind::PointerUp, REPORT_AT);
            Frames(1);
        }
    }
    EXPECT_EQ(actions->selfReportTimes, c.reports);
    EXPECT_NEAR(nearest->voteValue, c.expectation, 1e-3f);
    EXPECT_EQ(next->voteValue, 0);
}

INSTANTIATE_TEST_SUITE_P(Reports, MatchSelfReport,
                         ::testing::Values(SelfReportCase{6, 1, 1, 25.0f},            // 4 crew: 50/5 + 15
                                           SelfReportCase{8, 1, 2, 50.0f / 7 + 20},   // 6 crew, second report
                                           SelfReportCase{10, 1, 1, 50.0f / 9 + 15},  // 8 crew
                                           SelfReportCase{6, 1, 3, 50.0f / 5 + 25}));

TEST_F(MatchActionsTest, AReportWithoutABodyInSightDoesNothing) {
    MakeMatch(6);
    ParkCrew();
    Put(Crew(0), {1, 0, 0});
    game->ReportBody();
    EXPECT_EQ(actions->selfReportTimes, 0);
    EXPECT_EQ(Crew(0)->voteValue, 0);
}

// ---------------------------------------------------------------------------------------------
// A crew member noticing a body

TEST_F(MatchActionsTest, ABodyIsSuspiciousOnlyFreshWithTheHumanNearAndOutOfTheVents) {
    MakeMatch(6);
    ParkCrew();
    Player_AI* body = Body(4, {0, 0, 0});
    Player_AI* finder = Crew(0);
    struct Case {
        const char* what;
        float age;            // seconds since the death
        float humanDistance;  // from the body
        bool insideVent;
        float before, after;
    };
    const Case cases[] = {
        {"fresh, human close", 7.5f, 2.9f, false, 0, 60},
        {"fresh, already more suspicious", 1, 1, false, 75, 75},
        {"fresh, suspicion raised to 60", 1, 1, false, 30, 60},
        {"found 9 s after the kill", 9, 0.5f, false, 0, 0},
        {"human exactly 3 away", 1, 3, false, 0, 0},
        {"human hidden in a vent", 1, 0.5f, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        body->deadTime = Time::Seconds() - c.age;
        Put(human, {c.humanDistance, 0, 0});
        human->insideVent = c.insideVent;
        finder->voteValue = c.before;
        game->ObserveNearBody(finder, body);
        EXPECT_EQ(finder->voteValue, c.after);
    }
}

TEST_F(MatchActionsTest, ACrewMemberComingUponAFreshBodyBesideTheHumanSuspectsIt) {
    MakeMatch(6);
    ParkCrew();
    EndCountdown();
    Player_AI* victim = Crew(0);
    Player_AI* walker = Crew(1);
    Player_AI* second = Crew(2);
    Put(victim, {1, 0, 0});
    Frames(1);
    TapKeys({"E"});
    ASSERT_TRUE(victim->isDead);
    // 9 s later a crew member walks up, the human still beside the body: it is no longer fresh.
    Seconds(9);
    Put(walker, {1, 2, 0});
    Seconds(1.1f);  // the body check runs every second
    EXPECT_EQ(walker->voteValue, 0);
    // It is reported all the same, 0.6 to 1.5 s after it was seen.
    EXPECT_TRUE(RunUntil([&] { return walker->reportedBody.Get() == victim; }, 1.6f));

    // A fresh one, with the human standing by it; the old body is out of the way.
    Put(walker, {40, 40, 0});
    Put(victim, {30, 30, 0});
    Put(second, {1.2f, 0.1f, 0});
    EndCountdown();
    Frames(1);
    TapKeys({"E"});
    ASSERT_TRUE(second->isDead);
    Put(walker, {2.5f, 1, 0});  // 1.6 from the fresh body
    Seconds(1.1f);
    EXPECT_EQ(walker->voteValue, 60);
}

// ---------------------------------------------------------------------------------------------
// Vents

TEST_F(MatchActionsTest, WitnessesOfAJumpSuspectAndTheOneNearestTheTableGoesToCallAMeeting) {
    MakeMatch(7, {{0, 0, 0}});
    ParkCrew();
    Player_AI* farFromTable = Crew(0);  // 2 from the human, 2.36 from the table
    Player_AI* nearTable = Crew(1);     // 1.41 from the human, 1.03 from the table
    Player_AI* outOfSight = Crew(2);
    Put(farFromTable, {2, 0, 0});
    Put(nearTable, {-1, 1, 0});
    Put(outOfSight, {0, -2.4f, 0});
    Frames(1);
    ASSERT_TRUE(ventButton->interactable);

    TapKeys({"Space"});  // the human stands on the vent: straight in
    EXPECT_TRUE(human->venting);
    ASSERT_TRUE(RunUntil([&] { return nearTable->voteValue > 0; }, 0.2f));
    EXPECT_TRUE(human->IsJumping());
    EXPECT_FALSE(ventButton->interactable);  // off during the jump in
    Ticks seen = Time::now;
    EXPECT_EQ(farFromTable->voteValue, 70);
    EXPECT_EQ(nearTable->voteValue, 70);
    EXPECT_EQ(outOfSight->voteValue, 0);
    EXPECT_TRUE(nearTable->goingToEmergency);
    EXPECT_FALSE(farFromTable->goingToEmergency);

    // 0.6 to 1 s later it sets off for the seat nearest to it.
    Vec3 seat = game->startingPoints[0];
    for (const Vec3& s : game->startingPoints)
        if (Vec3::Distance(s, nearTable->Object()->Position()) <
            Vec3::Distance(seat, nearTable->Object()->Position()))
            seat = s;
    auto headsForTheSeat = [&] { return nearTable->seeker->LastPath().requestedTo == seat; };
    while (Time::now - seen < SecondsToTicks(0.55)) {
        ASSERT_FALSE(headsForTheSeat());
        Frames(1);
    }
    EXPECT_TRUE(RunUntil(headsForTheSeat, 0.5f));
    EXPECT_TRUE(RunUntil([&] { return nearTable->calledEmergency; }, 4));

    // Inside, the human is not seen; the vent button is on again.
    ASSERT_TRUE(RunUntil([&] { return human->insideVent; }, 1));
    Frames(1);
    EXPECT_TRUE(ventButton->interactable);
    farFromTable->voteValue = 0;
    nearTable->voteValue = 0;
    Seconds(0.5f);
    EXPECT_EQ(farFromTable->voteValue, 0);
    EXPECT_EQ(nearTable->voteValue, 0);

    // Jumping out is seen again; the one nearest the table is on its way already, so nobody else goes.
    TapKeys({"Space"});
    EXPECT_FALSE(human->insideVent);
    ASSERT_TRUE(RunUntil([&] { return farFromTable->voteValue > 0; }, 0.2f));
    EXPECT_EQ(farFromTable->voteValue, 70);
    EXPECT_FALSE(farFromTable->goingToEmergency);
    EXPECT_EQ(outOfSight->voteValue, 0);
    EXPECT_TRUE(RunUntil([&] { return !human->venting; }, 1));
    Seconds(2);
    EXPECT_FALSE(farFromTable->goingToEmergency);
}

TEST_F(MatchActionsTest, TheWalkToAVentIsNotSeenOnlyTheJump) {
    MakeMatch(6, {{1, 0, 0}});
    ParkCrew();
    Put(Crew(0), {0, 1.5f, 0});
    Put(human, {0.3f, 0, 0});
    Frames(1);
    game->Vent();
    EXPECT_TRUE(human->venting);
    EXPECT_FALSE(human->IsJumping());
    Seconds(0.15f);  // 0.55 to walk at 2.1 a second, jumping from 0.15 away
    EXPECT_EQ(Crew(0)->voteValue, 0);
    EXPECT_TRUE(RunUntil([&] { return Crew(0)->voteValue == 70; }, 0.4f));
    EXPECT_TRUE(human->IsJumping());
}

TEST_F(MatchActionsTest, ArrowsCarryTheHumanFromVentToVentAndTheLastVentLetsItOut) {
    // A hub with three neighbours; the east one leads on north.
    Audio::Init(TRICKSTERS_SOURCE_CONTENT, true);
    MakeMatch(6, {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}, {-2, -2, 0}, {3, 3, 0}});
    ParkCrew();
    Vent* hub = vents[0];
    Vent* east = vents[1];
    Vent* northEast = vents[4];
    hub->connectedVents = {east, vents[2], vents[3]};
    east->connectedVents = {hub, northEast};
    northEast->connectedVents = {east};
    Frames(1);
    auto ventSounds = [&](Vent* v) {
        int n = 0;
        for (const SoundPlay& play : Audio::Plays())
            n += play.name == "vent" && play.source == v->Object()->Path();
        return n;
    };
    TapKeys({"Space"});
    EXPECT_EQ(ventSounds(hub), 1);
    ASSERT_TRUE(RunUntil([&] { return human->insideVent; }, 1));
    ASSERT_EQ(hub->arrows.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        Vec3 target = hub->connectedVents[i]->Object()->Position();
        Vec3 along = target.Normalized();  // the hub is at the origin
        GameObject* arrow = hub->arrows[i].Get();
        SCOPED_TRACE(i);
        EXPECT_NEAR(arrow->Position().x, 0.7f * along.x, 1e-5f);
        EXPECT_NEAR(arrow->Position().y, 0.7f * along.y, 1e-5f);
        float radians = arrow->Rotation() * 3.14159265f / 180;
        EXPECT_NEAR(std::cos(radians), along.x, 1e-4f);
        EXPECT_NEAR(std::sin(radians), along.y, 1e-4f);
    }
    int countdown = actions->GetKillCoolDown();

    ClickWorld({0.7f, 0, 0});  // east
    EXPECT_EQ(human->vent.Get(), east);
    EXPECT_EQ(human->Object()->Position(), east->Object()->Position());
    EXPECT_TRUE(hub->arrows.empty());
    ASSERT_EQ(east->arrows.size(), 2u);
    ClickWorld({3, 0.7f, 0});  // and on north
    EXPECT_EQ(human->vent.Get(), northEast);
    EXPECT_EQ(human->Object()->Position(), northEast->Object()->Position());
    EXPECT_TRUE(east->arrows.empty());
    EXPECT_EQ(northEast->arrows.size(), 1u);
    Frames(1);
    EXPECT_EQ(actions->vent.Get(), northEast);
    EXPECT_TRUE(ventButton->interactable);

    // Out through the vent it stands on, by the button.
    Pointer(RawInputKind::PointerDown, VENT_AT);
    Frames(1);
    Pointer(RawInputKind::PointerUp, VENT_AT);
    Frames(1);
    EXPECT_FALSE(human->insideVent);
    EXPECT_TRUE(northEast->arrows.empty());
    EXPECT_TRUE(RunUntil([&] { return !human->venting; }, 1));
    EXPECT_EQ(human->Object()->Position(), northEast->Object()->Position());
    EXPECT_EQ(actions->GetKillCoolDown(), countdown);  // held all the while
    // Travelling plays nothing; the vent left by opens with its sound.
    EXPECT_EQ(ventSounds(hub), 1);
    EXPECT_EQ(ventSounds(east), 0);
    EXPECT_EQ(ventSounds(northEast), 1);
    Audio::Shutdown();
}

TEST_F(MatchActionsTest, NoVentActionDuringAMeetingOrWithoutAVent) {
    MakeMatch(6, {{0.3f, 0, 0}});
    ParkCrew();
    Frames(1);
    game->discussing = true;
    game->Vent();
    EXPECT_FALSE(human->venting);
    game->discussing = false;
    Put(vents[0], {5, 0, 0});
    Frames(1);
    game->Vent();  // nothing in reach: the human must not be left half in
    EXPECT_FALSE(human->venting);
}
