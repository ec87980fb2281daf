// The match's set-up: the seat circle and the intro line-up, the roster a match builds when no
// lobby handed one over, and the intro and InitGame on a small match assembled in code with a real
// engine, a real store and real character components.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "app/Const.h"
#include "app/GameState.h"
#include "app/SharedData.h"
#include "characters/Player.h"
#include "characters/PlayerPreview.h"
#include "characters/Player_AI.h"
#include "characters/UpdateSortingLayer.h"
#include "match/AGameController.h"
#include "match/FollowPlayer.h"
#include "match/MatchActions.h"
#include "match/MatchIntro.h"
#include "match/MatchMeeting.h"
#include "match/VoteItem.h"
#include "match_fixture.h"
#include "platform/nav/Seeker.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/TextLabel.h"
#include "platform/store/Store.h"
#include "platform/time/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "roster/APrefs.h"
#include "roster/MatchSetup.h"

namespace fs = std::filesystem;

namespace {

// Used both to ask SeatPoint for seats and to check the starting points of a running match, so the
// controller has to lay its seats at this same distance.
constexpr float SEAT_RADIUS = 1.6f;  // the seat circle round the table

// Turns atan2's range of −180 to 180 into 0 to 360: −72 becomes 288. Values a hair below zero are
// left alone, so that rounding at seat 0 gives about 0 and not about 360.
float AngleOf(Vec3 p) {
    float degrees = std::atan2(p.y, p.x) * 180.0f / 3.14159265f;
    return degrees < -1e-3f ? degrees + 360.0f : degrees;
}

// ---------------------------------------------------------------------------------------------

struct SeatCase {
    int n;
    // Holds n angles, the k-th for seat k.
    std::vector<float> degrees;
};

TEST(MatchLayout, SeatsAreEvenlySpacedCounterClockwiseFromTheRight) {
    const SeatCase cases[] = {
        {5, {0, 72, 144, 216, 288}},
        {6, {0, 60, 120, 180, 240, 300}},
        {8, {0, 45, 90, 135, 180, 225, 270, 315}},
        {10, {0, 36, 72, 108, 144, 180, 216, 252, 288, 324}},
    };
    for (const SeatCase& c : cases) {
        for (int k = 0; k < c.n; ++k) {
            Vec3 p = AGameController::SeatPoint(k, c.n, SEAT_RADIUS);
            // Length and angle are checked apart: the first shows that the seat is on the circle,
            // the second that it is the right one in order.
            EXPECT_NEAR(p.Length(), 1.6f, 1e-5f) << "n=" << c.n << " k=" << k;
            EXPECT_NEAR(AngleOf(p), c.degrees[k], 1e-3f) << "n=" << c.n << " k=" << k;
            EXPECT_EQ(p.z, 0.0f);
        }
    }
    // Seat 0 lies exactly to the right of the centre, wherever the centre is.
    Vec3 first = AGameController::SeatPoint(0, 7, 1.6f, {2, -1, 0});
    // The centre is added to the seat's offset: 2 + 1.6 = 3.6, with y unchanged at −1.
    EXPECT_FLOAT_EQ(first.x, 3.6f);
    EXPECT_FLOAT_EQ(first.y, -1.0f);
}

struct PlaceCase {
    int i;
    // The expected size is given without a sign; the loop adds the mirroring from the place
    // number.
    float x, y, s;
};

TEST(MatchLayout, LineUpFansOutInMirroredPairs) {
    // Places pair up round place 0. The steps outward shrink, 120, 105, 90, 75 and 60, while each
    // pair sits 15 higher and is 0.04 smaller. Place 5, in the third pair, is at 120 + 105 + 90 =
    // 315 and 3·15 = 45, with size 0.50 − 0.12 = 0.38.
    const PlaceCase cases[] = {
        {0, 0, 0, 0.50f},     {1, 120, 15, 0.46f}, {2, -120, 15, 0.46f},  {3, 225, 30, 0.42f},
        {4, -225, 30, 0.42f}, {5, 315, 45, 0.38f}, {6, -315, 45, 0.38f},  {7, 390, 60, 0.34f},
        {8, -390, 60, 0.34f}, {9, 450, 75, 0.30f}, {10, -450, 75, 0.30f},
    };
    for (const PlaceCase& c : cases) {
        MatchIntro::LineupPlace place = MatchIntro::LineupPlaceAt(c.i);
        EXPECT_FLOAT_EQ(place.position.x, c.x) << "place " << c.i;
        EXPECT_FLOAT_EQ(place.position.y, c.y) << "place " << c.i;
        EXPECT_EQ(place.position.z, 0.0f);
        float mirror = c.i % 2 == 1 ? -1.0f : 1.0f;  // odd places face the other way
        // Only the x scale carries the sign: place 3 has −0.42 across and 0.42 up.
        EXPECT_NEAR(place.scale.x, mirror * c.s, 1e-6f) << "place " << c.i;
        EXPECT_NEAR(place.scale.y, c.s, 1e-6f) << "place " << c.i;
        EXPECT_EQ(place.scale.z, 1.0f);
    }
}

// ---------------------------------------------------------------------------------------------
// The roster rules, with a real store (match_fixture.h).

using MatchRoster = MatchStoreTest;

// Checks that no colour or hat is shared, and that computer entries stay off the last index of
// both tables. It can only hold if the tables have at least as many entries as the roster.
void ExpectLobbyRules(const std::vector<PlayerData>& roster, int colours, int hats) {
    std::set<int> usedColours, usedHats;
    for (size_t i = 0; i < roster.size(); ++i) {
        // insert reports false for a value already in the set, which marks a duplicate.
        EXPECT_TRUE(usedColours.insert(roster[i].colorIndex).second) << "colour shared by entry " << i;
        EXPECT_TRUE(usedHats.insert(roster[i].hatIndex).second) << "hat shared by entry " << i;
        // Entry 0 is the human, who may wear the last colour or hat. It is skipped only after its
        // look has joined the sets, so the crew still may not repeat it.
        if (i == 0) continue;
        EXPECT_GE(roster[i].colorIndex, 0);
        EXPECT_LT(roster[i].colorIndex, colours - 1) << "the last colour went to computer entry " << i;
        EXPECT_GE(roster[i].hatIndex, 0);
        EXPECT_LT(roster[i].hatIndex, hats - 1) << "the last hat went to computer entry " << i;
    }
}

TEST_F(MatchRoster, WithoutALobbyTheHumanWearsTheStoredLookAndTheCrewFreeOnes) {
    APrefs::SetColorIndex(11);  // the last colour: only the human may wear it
    APrefs::SetHatIndex(0);
    // The free looks are drawn at random, so several seeds are tried, and seeding makes a failure
    // repeatable.
    for (int seed : {1, 2, 3, 4, 5}) {
        Random::Seed(seed);
        std::vector<PlayerData> roster;
        // The nine crew members have room here: colours 0 to 10 are open to them, and hats 1 to
        // 10, since the human has hat 0 and hat 11 is kept back.
        MatchSetup::CompleteRoster(roster, 10, 12, 12);
        ASSERT_EQ(roster.size(), 10u);
        EXPECT_EQ(roster[0].colorIndex, 11);
        EXPECT_EQ(roster[0].hatIndex, 0);
        ExpectLobbyRules(roster, 12, 12);
    }
}

TEST_F(MatchRoster, AShortRosterKeepsItsEntriesAndIsToppedUp) {
    // Three entries are handed over and three more are needed; the added ones must also avoid the
    // looks already present.
    std::vector<PlayerData> roster{{2, 5}, {7, 1}, {3, 3}};
    MatchSetup::CompleteRoster(roster, 6, 12, 12);
    ASSERT_EQ(roster.size(), 6u);
    EXPECT_EQ(roster[0].colorIndex, 2);
    EXPECT_EQ(roster[1].colorIndex, 7);
    EXPECT_EQ(roster[2].hatIndex, 3);
    ExpectLobbyRules(roster, 12, 12);
    // A roster long enough is left as it is.
    std::vector<PlayerData> full(8, PlayerData{1, 1});
    // Eight entries are more than the five asked for, and none is cut off.
    MatchSetup::CompleteRoster(full, 5, 12, 12);
    EXPECT_EQ(full.size(), 8u);
}

TEST_F(MatchRoster, IndicesOutsideTheTablesAreHeldInside) {
    // Stored values are clamped, not wrapped: of 12 colours, 40 gives 11, and −3 as a hat gives 0.
    APrefs::SetColorIndex(40);
    APrefs::SetHatIndex(-3);
    std::vector<PlayerData> roster;
    MatchSetup::CompleteRoster(roster, 5, 12, 9);
    EXPECT_EQ(roster[0].colorIndex, 11);
    EXPECT_EQ(roster[0].hatIndex, 0);
    // Entries handed over are held inside the tables too. Both 12 and 9 are one past the end,
    // giving 11 and 8, and the −1 becomes 0.
    std::vector<PlayerData> handed{{12, 9}, {-1, 4}};
    MatchSetup::CompleteRoster(handed, 5, 12, 9);
    EXPECT_EQ(handed[0].colorIndex, 11);
    EXPECT_EQ(handed[0].hatIndex, 8);
    EXPECT_EQ(handed[1].colorIndex, 0);
    EXPECT_EQ(handed.size(), 5u);
}

TEST_F(MatchRoster, TablesTooSmallForTheRosterStillGiveValidIndices) {
    std::vector<PlayerData> roster;
    // Six entries cannot be unique with 3 colours and 2 hats, so only the range is checked; the
    // ban on the last index gives way here too.
    MatchSetup::CompleteRoster(roster, 6, 3, 2);
    ASSERT_EQ(roster.size(), 6u);
    for (const PlayerData& entry : roster) {
        EXPECT_GE(entry.colorIndex, 0);
        EXPECT_LT(entry.colorIndex, 3);
        EXPECT_GE(entry.hatIndex, 0);
        EXPECT_LT(entry.hatIndex, 2);
    }
    // With 0 and 1 taken only index 2 is left, and that is the last one, which PickFree never
    // hands out. The −1 means that nothing is free, and it must not be used as an index.
    EXPECT_EQ(MatchSetup::PickFree(3, {0, 1}), -1);
    EXPECT_EQ(MatchSetup::PickFree(0, {}), -1);
}

// ---------------------------------------------------------------------------------------------
// The intro and InitGame on the small match of match_fixture.h.

TEST_F(MatchInit, TheIntroRunsThreeAndAHalfSecondsBeforeAnyCharacterExists) {
    APrefs::SetNumPlayers(6);
    MakeMatch();
    Frames(1);  // the intro begins in the controller's first frame
    Ticks introStart = Time::now;
    // MakeMatch without an argument gives the impostor's intro; the line-up test passes true to
    // get the crew's.
    EXPECT_TRUE(introImpostor->ActiveSelf());
    EXPECT_FALSE(introCrewmate->ActiveSelf());
    EXPECT_TRUE(overlay->Object()->ActiveSelf());
    // Starts opaque, so the check below fails if the sample at 1.5 s is never taken.
    float clearest = 1;
    // The 5 s cap turns an intro that never ends into a failed check on its length instead of an
    // endless loop.
    while (!game->IsInitialized() && Time::now - introStart < SecondsToTicks(5)) {
        ASSERT_TRUE(engine->FindObjectsOfType<CPlayer>().empty())
            << "a character at " << Time::Seconds() << " s";
        Frames(1);
        // Comparing ticks for equality works because 1.5 s is a whole number of frames after the
        // start.
        if (Time::now - introStart == SecondsToTicks(1.5)) clearest = overlay->Alpha();
    }
    // Nothing walks the map for 3.5 s; then the whole roster is there at once, and the intro and
    // its overlay (faded in again from 3 s) are gone.
    EXPECT_EQ(Time::now - introStart, SecondsToTicks(3.5));
    EXPECT_EQ(engine->FindObjectsOfType<CPlayer>().size(), 6u);
    EXPECT_NEAR(clearest, 0.0f, 1e-4f);
    // The fade in has finished by the time the overlay is switched off, so its alpha stays at 1.
    EXPECT_NEAR(overlay->Alpha(), 1.0f, 1e-4f);
    EXPECT_FALSE(introImpostor->ActiveSelf());
    EXPECT_FALSE(overlay->Object()->ActiveSelf());
}

TEST_F(MatchInit, CharactersSitOnTheShuffledSeatCircleNamedAndPaced) {
    APrefs::SetNumPlayers(6);
    APrefs::SetPlayerSpeed(1.5f);
    // Six entries for six players, so nothing is drawn at random and the looks below can be
    // checked by index.
    GameState::playerDatas = {{4, 3}, {0, 1}, {1, 2}, {2, 4}, {3, 5}, {5, 6}};
    MakeMatch();
    RunIntro();

    ASSERT_EQ(game->numPlayers, 6);
    ASSERT_EQ(game->startingPoints.size(), 6u);
    // Seat k lies at 60·k degrees about the seat parent; the shuffled list holds each once.
    std::set<int> seatsTaken;
    for (const Vec3& p : game->startingPoints) {
        Vec3 d = p - seatCentre;
        EXPECT_NEAR(d.Length(), SEAT_RADIUS, 1e-4f);
        float k = AngleOf(d) / 60.0f;
        EXPECT_NEAR(k, std::round(k), 1e-3f);
        // An angle just under 360 would round to seat 6; the remainder folds it back to seat 0.
        seatsTaken.insert(static_cast<int>(std::lround(k)) % 6);
    }
    EXPECT_EQ(seatsTaken.size(), 6u);
    // The seat objects themselves stay in circle order; only the list of starting points is
    // shuffled.
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(
            Vec3::Distance(seats->Child(k)->Position(), AGameController::SeatPoint(k, 6, 1.6f, seatCentre)),
            0, 1e-5f);

    ASSERT_TRUE(game->player);
    Player* human = game->player.Get();
    EXPECT_EQ(human->Username(), "You");
    EXPECT_EQ(human->usernameText->text, "You");
    EXPECT_TRUE(human->isImpostor);
    EXPECT_EQ(human->colorIndex, 4);
    EXPECT_EQ(human->hatIndex, 3);
    EXPECT_EQ(human->material, materials[4].get());
    EXPECT_FLOAT_EQ(human->speedCoef, 1.5f);
    EXPECT_EQ(human->gameController.Get(), game);
    // The human takes the first entry of the shuffled list, and so a random seat; crew member i
    // takes entry i.
    EXPECT_EQ(human->startingPoint, game->startingPoints[0]);
    EXPECT_NEAR(Vec3::Distance(human->Object()->Position(), game->startingPoints[0]), 0, 1e-5f);
    // The follower's target is the human's light overlay, not the human itself.
    EXPECT_EQ(follow->target.Get(), human->lightOverlay.Get());

    ASSERT_EQ(game->playerAIs.size(), 5u);
    ASSERT_EQ(game->activePlayers.size(), 6u);
    EXPECT_EQ(game->activePlayers[0].Get(), human);
    for (int i = 1; i < 6; ++i) {
        // The human is in activePlayers but not in playerAIs, so roster entry i is crew member i −
        // 1.
        Player_AI* ai = game->playerAIs[i - 1].Get();
        ASSERT_TRUE(ai);
        EXPECT_EQ(game->activePlayers[i].Get(), ai);
        // Crew names come from the colour: entry 1 has colour 0 and is called "Colour0".
        EXPECT_EQ(ai->Username(), "Colour" + std::to_string(GameState::playerDatas[i].colorIndex));
        EXPECT_EQ(ai->hatIndex, GameState::playerDatas[i].hatIndex);
        EXPECT_FALSE(ai->isImpostor);
        EXPECT_FLOAT_EQ(ai->speedCoef, 1.5f);
        EXPECT_EQ(ai->startingPoint, game->startingPoints[i]);
        EXPECT_EQ(ai->limitTop.Get(), limits["Top"]);
        EXPECT_EQ(ai->limitLeft.Get(), limits["Left"]);
    }
    EXPECT_EQ(sorter->players.size(), 6u);
    EXPECT_TRUE(game->deadAIs.empty());
    EXPECT_FALSE(game->discussing);
    EXPECT_FALSE(game->gameCompleted);
}

TEST_F(MatchInit, VoteRowsBeyondTheRosterAreHiddenAndDropped) {
    APrefs::SetNumPlayers(5);
    MakeMatch();
    // Copied before the intro, which shortens the controller's list; the copy still reaches the
    // rows that are dropped.
    std::vector<Handle<VoteItem>> all = game->meeting->voteItems;
    RunIntro();
    ASSERT_EQ(game->meeting->voteItems.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(game->meeting->voteItems[i].Get(), all[i].Get()) << "row " << i << " kept its place";
        EXPECT_TRUE(all[i]->Object()->ActiveSelf());
    }
    for (int i = 5; i < 10; ++i) EXPECT_FALSE(all[i]->Object()->ActiveSelf()) << "row " << i;
}

TEST_F(MatchInit, EveryCrewMemberStartsWanderingAtItsOwnMomentWithinThreeSeconds) {
    APrefs::SetNumPlayers(8);
    MakeMatch();
    RunIntro();
    Ticks start = Time::now;
    // Keeps the first time a request was seen for a member; later walks do not overwrite it.
    std::map<Player_AI*, Ticks> asked;
    // A wander asks the character's path finder for a path, answered on a later frame: a request
    // still waiting at the end of a frame shows that FreeMove ran in it.
    while (Time::now - start <= SecondsToTicks(3) + FRAME_TICKS) {
        Frames(1);
        for (auto& h : game->playerAIs)
            if (h && !h->seeker->IsDone() && !asked.count(h.Get())) asked[h.Get()] = Time::now - start;
    }
    // Eight players are the human and seven crew members.
    EXPECT_EQ(asked.size(), 7u);
    // A set keeps equal times once, so its size is the number of different moments.
    std::set<Ticks> moments;
    for (auto& [ai, at] : asked) {
        EXPECT_LE(at, SecondsToTicks(3) + FRAME_TICKS) << ai->Username();
        moments.insert(at);
    }
    // Random delays may coincide, so the test asks only that not all of them do.
    EXPECT_GT(moments.size(), 1u) << "all seven set off in the same frame";
}

TEST_F(MatchInit, TheKillCountdownStartsAtTenAndCountsDownEachSecond) {
    APrefs::SetNumPlayers(5);
    MakeMatch();
    GameObject* textObject = engine->CreateObject("CoolDown");
    Label* text = textObject->AddComponent<Label>();
    // Attached before the intro runs, so that the first "10" is written to it when the countdown
    // starts.
    game->actions->killCoolDownText = text;
    RunIntro();
    EXPECT_EQ(game->GetKillCoolDown(), 10);
    EXPECT_EQ(text->text, "10");
    EXPECT_TRUE(textObject->ActiveSelf());
    Ticks start = Time::now;
    while (Time::now - start < SecondsToTicks(1)) Frames(1);
    EXPECT_EQ(game->GetKillCoolDown(), 9);
    EXPECT_EQ(text->text, "9");
    // The count holds while the human is in a vent; the step that fell due meanwhile is counted
    // as soon as the human is out.
    game->player->venting = true;
    // Timed afresh from the moment the human enters the vent.
    start = Time::now;
    while (Time::now - start < SecondsToTicks(3)) Frames(1);
    EXPECT_EQ(game->GetKillCoolDown(), 9);
    game->player->venting = false;
    Frames(1);
    // One step only, from 9 to 8: the three seconds in the vent are not all made up for
    // afterwards.
    EXPECT_EQ(game->GetKillCoolDown(), 8);
    while (game->GetKillCoolDown() > 0 && Time::now - start < SecondsToTicks(20)) Frames(1);
    EXPECT_EQ(game->GetKillCoolDown(), 0);
    EXPECT_EQ(text->text, "0");
    // At zero the text is written first and its object then hidden, so "0" is not left on the
    // screen.
    EXPECT_FALSE(textObject->ActiveSelf());
}

TEST_F(MatchInit, AMatchStartedWithoutALobbyDressesItsOwnRoster) {
    APrefs::SetNumPlayers(12);  // out of range: played as 10
    APrefs::SetColorIndex(7);
    APrefs::SetHatIndex(2);
    MakeMatch(true);
    RunIntro();
    ASSERT_EQ(game->numPlayers, 10);
    // The roster the match made for itself is written back to the shared list, with one entry for
    // each of the ten players.
    ASSERT_EQ(GameState::playerDatas.size(), 10u);
    ExpectLobbyRules(GameState::playerDatas, TABLE, TABLE);
    // The human's look is the stored one, not a random pick.
    EXPECT_EQ(game->player->colorIndex, 7);
    EXPECT_EQ(game->player->hatIndex, 2);
    EXPECT_EQ(game->player->Username(), "You");
    ASSERT_EQ(game->playerAIs.size(), 9u);
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ(game->playerAIs[i - 1]->colorIndex, GameState::playerDatas[i].colorIndex);
}

TEST_F(MatchInit, TheCrewIntroLinesUpTheRosterEachNewFigureBehind) {
    APrefs::SetNumPlayers(10);
    GameState::playerDatas.clear();
    // Colour i goes to entry i, so a figure's material tells which entry it shows.
    for (int i = 0; i < 10; ++i) GameState::playerDatas.push_back({i, i + 1});
    MakeMatch(true);
    Frames(1);
    EXPECT_TRUE(introCrewmate->ActiveSelf());
    EXPECT_FALSE(introImpostor->ActiveSelf());
    // An ASSERT, since the loop below reaches children by index up to 9.
    ASSERT_EQ(playerLine->ChildCount(), 10u);
    // Children run from the last created (drawn first, furthest back) to the first.
    for (int i = 0; i < 10; ++i) {
        // Figure 0 is therefore child 9, drawn last and in front, and figure 9 is child 0.
        GameObject* figure = playerLine->Child(9 - i);
        MatchIntro::LineupPlace place = MatchIntro::LineupPlaceAt(i);
        EXPECT_EQ(figure->localPosition, place.position) << "figure " << i;
        EXPECT_EQ(figure->localScale, place.scale) << "figure " << i;
        auto* preview = figure->GetComponent<PlayerPreview>();
        EXPECT_EQ(preview->sharedData.Get(), tables);
        EXPECT_EQ(preview->playerMainImage->material, materials[i].get()) << "figure " << i;
    }
}

}  // namespace
