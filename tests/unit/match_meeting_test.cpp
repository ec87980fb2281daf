// Meetings: the tally, the vote table and a computer's draw from it as plain rules, and the whole
// meeting on a small match made in code: the start that seats everybody, the panel with its
// countdown, the human's vote or skip, the crew's votes and the reveal of the votes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "characters/Player.h"
#include "characters/Player_AI.h"
#include "match/Vent.h"
#include "match_fixture.h"
#include "platform/nav/Seeker.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace {

// --- the rules on their own ----------------------------------------------------------------------

struct TallyCase {
    // Printed with a failed expectation, to tell which case of the loop broke.
    const char* what;
    std::vector<int> votes;  // per row, in panel order
    int skips;
    int ejectedRow;  // -1: nobody
    // True when the skips outnumber the top row. It is separate from ejectedRow because a tie also
    // ejects nobody: 3 votes against 3 skips gives -1 with skip false.
    bool skip;
};

TEST(MeetingRules, TheTallyEjectsOnlyAClearTopAboveTheSkips) {
    // The cases cover both sides of each border: skips above, equal to and below the top row, and
    // a top that is shared or clear. The last one ejects row 0, which must not be mistaken for
    // "nobody".
    const TallyCase cases[] = {
        {"everyone skips", {0, 0, 0, 0, 0}, 5, -1, true},
        {"more skips than the top", {2, 1, 0, 0, 0, 0}, 3, -1, true},
        {"one row with 3 votes and 3 skips", {0, 3, 0, 0, 0, 0, 0}, 3, -1, false},
        {"two rows with 2 each and 1 skip", {2, 0, 2, 0, 0}, 1, -1, false},
        {"a clear top", {1, 0, 3, 1, 0}, 1, 2, false},
        {"the human voted out", {4, 1, 0, 0, 0}, 0, 0, false},
    };
    for (const TallyCase& c : cases) {
        MatchMeeting::Verdict v = MatchMeeting::Tally(c.votes, c.skips);
        EXPECT_EQ(v.ejectedRow, c.ejectedRow) << c.what;
        EXPECT_EQ(v.skip, c.skip) << c.what;
    }
}

TEST(MeetingRules, RowsWithEqualVotesKeepTheirPanelOrder) {
    // Rows 1, 3 and 5 hold 2 votes, rows 0 and 2 hold 1 and row 4 none. Groups go from most votes
    // to fewest, and inside a group the lower row comes first.
    EXPECT_EQ(MatchMeeting::RankRows({1, 2, 1, 2, 0, 2}), (std::vector<int>{1, 3, 5, 0, 2, 4}));
    EXPECT_EQ(MatchMeeting::RankRows({0, 0, 0, 0}), (std::vector<int>{0, 1, 2, 3}));
    // Long enough that a sort which does not keep the order of equals would show it.
    std::vector<int> votes, expected;
    // Rows 0, 3, 6 and so on up to 39 get 2 votes, which makes 14 rows, and the other 26 get 1.
    // The loop below collects the expected order in two passes, the 2s before the 1s.
    for (int i = 0; i < 40; ++i) votes.push_back(i % 3 == 0 ? 2 : 1);
    for (int want : {2, 1})
        for (int i = 0; i < 40; ++i)
            if (votes[i] == want) expected.push_back(i);
    EXPECT_EQ(MatchMeeting::RankRows(votes), expected);
}

TEST(MeetingRules, TheVoteTableSharesOutTheSuspicion) {
    // No suspicion recorded with 4 crew left: 50 / 5 for each of the five living rows.
    EXPECT_EQ(MatchMeeting::EvenTable(4), (std::vector<float>{10, 10, 10, 10, 10}));
    // Suspicion 70 with 3 crew left: the human 70, each crew member (100 - 70) / 6.
    std::vector<float> table = MatchMeeting::SuspicionTable(70, 3);
    // Three crew members and the human make four entries. The size is asserted because the lines
    // below index into the table.
    ASSERT_EQ(table.size(), 4u);
    EXPECT_FLOAT_EQ(table[0], 70);
    for (int j = 1; j < 4; ++j) EXPECT_FLOAT_EQ(table[j], 5) << "entry " << j;
}

// The voter is an index into the table, and its own entry is passed over. r is a point on the
// scale from 0 to 100 along which the remaining entries are laid end to end.
struct DrawCase {
    int voter;
    float r;
    int row;  // -1: a skip
};

TEST(MeetingRules, AComputerDrawLeavesOutItsOwnEntry) {
    const std::vector<float> even{10, 10, 10, 10, 10};
    // Voter 1 walks entries 0, 2, 3, 4; r landing exactly on a boundary stays in the entry it ends.
    const DrawCase evenCases[] = {
        {1, 0, 0},      {1, 10, 0},   {1, 10.5f, 2}, {1, 20, 2}, {1, 30, 3},  {1, 40, 4},
        {1, 40.5f, -1}, {1, 100, -1}, {4, 35, 3},    {4, 40, 3}, {4, 41, -1},
    };
    // With voter 1, r = 10.5 is past the first 10, entry 1 is not counted, and so row 2 owns the
    // stretch up to 20. The four remaining entries end at 40, and anything beyond is a skip. Voter
    // 4 leaves out the last entry, so 35 and 40 both land on row 3.
    for (const DrawCase& c : evenCases)
        EXPECT_EQ(MatchMeeting::DrawVote(even, c.voter, c.r), c.row) << "voter " << c.voter << " r " << c.r;
    const std::vector<float> suspicious{70, 5, 5, 5};
    // Without entry 2 the stretches end at 70 for row 0, 75 for row 1 and 80 for row 3. That is
    // why 76 goes to row 3 and 80.5 is a skip.
    const DrawCase suspiciousCases[] = {{2, 70, 0}, {2, 72, 1}, {2, 75, 1},
                                        {2, 76, 3}, {2, 80, 3}, {2, 80.5f, -1}};
    for (const DrawCase& c : suspiciousCases)
        EXPECT_EQ(MatchMeeting::DrawVote(suspicious, c.voter, c.r), c.row)
            << "voter " << c.voter << " r " << c.r;
}

TEST(MeetingRules, DrawsFromTheGameGeneratorMatchTheTableShares) {
    // With the even table of 4 crew a crew member skips its own 10 and so skips with 60 %.
    Random::Seed(7);
    const std::vector<float> even{10, 10, 10, 10, 10};
    const int draws = 20000;
    std::vector<int> landed(5, 0);
    int skips = 0;
    for (int i = 0; i < draws; ++i) {
        // Row 2 is the voter. Its four possible targets cover 40 of the 100 points, and a negative
        // answer counts as a skip.
        int row = MatchMeeting::DrawVote(even, 2, Random::Range(0.0f, 100.0f));
        if (row < 0)
            ++skips;
        else
            ++landed[row];
    }
    // Exact, unlike the shares below: the voter's own entry is left out of the walk, so no draw
    // can land on it.
    EXPECT_EQ(landed[2], 0) << "a crew member voted for itself";
    // With 20000 draws the share of skips scatters by about 0.0035, so a margin of 0.02 is wide
    // enough for chance and still shows a wrong table. For the single rows the scatter is about
    // 0.002 against a margin of 0.01.
    EXPECT_NEAR(skips / double(draws), 0.6, 0.02);
    for (int j : {0, 1, 3, 4}) EXPECT_NEAR(landed[j] / double(draws), 0.1, 0.01) << "row " << j;
}

TEST(MeetingRules, TheCountdownReadsSecondsThenTheEnd) {
    // The texts are compared byte for byte, including the full-width colon and the two spaces
    // before the number. Zero is a case of its own with no number in it.
    EXPECT_EQ(MatchMeeting::CountdownText(15), "倒计时：  15s");
    EXPECT_EQ(MatchMeeting::CountdownText(1), "倒计时：  1s");
    EXPECT_EQ(MatchMeeting::CountdownText(0), "Vote Ended");
}

// --- a meeting on a small match ------------------------------------------------------------------

class Meeting : public MatchInit {
protected:
    // The chip is the small avatar that the reveal puts under a row. Its Image matters, because a
    // test reads the voter's material from it.
    void SetUp() override {
        MatchInit::SetUp();
        WriteFile("templates/TestChip.json",
                  R"({"object":{"name":"Chip","components":[{"type":"RectTransform"},{"type":"Image"}]}})");
    }

    // The match with the meeting's panel and announcement wired as the scene does.
    void MakeMeetingMatch(int players) {
        // The count includes the human and is stored before MakeMatch activates the controller, so
        // the match is set up with this number of players.
        APrefs::SetNumPlayers(players);
        MakeMatch();
        MatchMeeting* m = game->meeting.Get();
        // With a null parent the object stands on its own at the top level. `shown` is the
        // object's own flag, so a shown child of a hidden panel appears together with the panel.
        auto child = [&](GameObject* parent, const char* name, bool shown) {
            GameObject* o = engine->CreateObject(name, parent);
            o->SetActive(shown);
            return o;
        };
        // Panel and announcements start hidden, so a test that finds one active knows that the
        // meeting opened it. This wiring happens after the controller was activated but before
        // RunIntro runs the frames.
        m->report = child(nullptr, "Report", false);
        m->reportBodyImage = child(m->report.Get(), "Body", true)->AddComponent<Image>();
        m->callEmergency = child(nullptr, "CallEmergency", false);
        m->meetingCallerImage = child(m->callEmergency.Get(), "Caller", true)->AddComponent<Image>();
        m->meetingCallerHandImage = child(m->callEmergency.Get(), "Hand", true)->AddComponent<Image>();
        m->chat = child(nullptr, "Chat", false);
        m->chatContent = child(m->chat.Get(), "Content", true);
        m->voteTimeText = child(m->chatContent.Get(), "Timer", true)->AddComponent<Label>();
        m->skipVoteOk = child(m->chatContent.Get(), "SkipOk", false);
        m->skipVoteCancel = child(m->chatContent.Get(), "SkipCancel", false);
        m->skipResultTr = child(m->chatContent.Get(), "SkipResult", true);
        m->smallAvatarTemplate = "TestChip";
        // The rows were already handed to the meeting by MakeMatch; here they get their parts. The
        // Button goes on the row's own object, where the body report test looks it up, while the
        // confirm and cancel buttons are hidden children.
        for (const Handle<VoteItem>& row : m->voteItems) {
            GameObject* o = row->Object();
            o->AddComponent<Button>();
            row->avatar = child(o, "Avatar", true)->AddComponent<Image>();
            row->votedIcon = child(o, "Voted", false);
            row->usernameText = child(o, "Name", true)->AddComponent<Label>();
            row->buttonOk = child(o, "Ok", false)->AddComponent<Button>();
            row->buttonCancel = child(o, "Cancel", false)->AddComponent<Button>();
            row->deadMark = child(o, "Dead", false);
            row->resultTr = child(o, "Result", true);
            row->speaker = child(o, "Speaker", false);
        }
        killButton = child(nullptr, "KillButton", true)->AddComponent<Button>();
        ventButton = child(nullptr, "VentButton", true)->AddComponent<Button>();
        game->actions->killButton = killButton;
        game->actions->ventButton = ventButton;
        game->actions->killCoolDownText = child(nullptr, "KillCoolDown", true)->AddComponent<Label>();
        RunIntro();
        // One player is the human, the rest are computers. A failed ASSERT in a helper leaves just
        // the helper, so the test would go on after it.
        ASSERT_EQ(static_cast<int>(game->playerAIs.size()), players - 1);
    }

    MatchMeeting* Meet() { return game->meeting.Get(); }
    // Rows count in panel order, living characters first and the dead behind them. The index
    // therefore belongs to another character once somebody has died.
    VoteItem* Row(int i) { return Meet()->voteItems[i].Get(); }
    // Crew members count without the human. While everybody lives, Crew(i) sits in Row(i + 1),
    // because the human takes row 0.
    Player_AI* Crew(int i) { return game->playerAIs[i].Get(); }

    // Runs frames until `done` holds or `seconds` of game time have passed; answers whether it held.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        Ticks end = Time::now + SecondsToTicks(seconds);
        while (!done() && Time::now < end) Frames(1);
        return done();
    }
    // Stops at the first frame on or after the deadline, so the time can run over by part of a
    // frame. Checks after it need a little room around the moment they look for.
    void RunSeconds(float seconds) {
        Ticks end = Time::now + SecondsToTicks(seconds);
        while (Time::now < end) Frames(1);
    }
    // From the meeting start to the panel's opening.
    void OpenPanel() {
        ASSERT_TRUE(RunUntil([&] { return Meet()->chat->ActiveSelf(); }, 1.5f));
    }
    // Counts repeats instead of just looking for a row, which is how the tests notice a vote that
    // was entered twice.
    int Count(const std::vector<Handle<VoteItem>>& rows, VoteItem* row) {
        return static_cast<int>(std::count(rows.begin(), rows.end(), Handle<VoteItem>(row)));
    }

    Button* killButton = nullptr;
    Button* ventButton = nullptr;
};

TEST_F(Meeting, TheStartSeatsEveryoneFreezesTheMapAndAnnouncesTheCaller) {
    MakeMeetingMatch(6);
    RunSeconds(3.5f);  // everyone has set off
    Player_AI* caller = Crew(1);
    // A second crew member is put in the middle of an errand, so the checks below can show that
    // the meeting cancels the errand of someone who is not the caller.
    Player_AI* walker = Crew(2);
    walker->goingToEmergency = true;
    walker->needIdle = true;
    walker->FreeMove();  // a path request still waiting for its answer
    // Makes sure the path is still pending. If it had already been answered, the later check on
    // the seeker would pass without proving anything.
    ASSERT_FALSE(walker->seeker->IsDone());
    int countdown = game->GetKillCoolDown();
    // No frame runs between this call and the checks that follow, so they cover what the call
    // itself does at once.
    game->CallEmergency(caller);

    EXPECT_TRUE(game->discussing);
    EXPECT_TRUE(Meet()->callEmergency->ActiveSelf());
    EXPECT_FALSE(Meet()->report->ActiveSelf());
    EXPECT_EQ(Meet()->meetingCallerImage->material, caller->material);
    EXPECT_EQ(Meet()->meetingCallerHandImage->material, caller->material);
    EXPECT_FALSE(follow->Enabled());
    EXPECT_FALSE(killButton->Object()->ActiveSelf());
    EXPECT_FALSE(ventButton->Object()->ActiveSelf());
    EXPECT_FALSE(game->actions->killCoolDownText->Object()->ActiveSelf());
    EXPECT_FALSE(walker->goingToEmergency);
    EXPECT_FALSE(walker->needIdle);
    EXPECT_TRUE(walker->seeker->IsDone()) << "a pending path would set the walk off again";
    // The rows: living first in roster order, the caller marked as the speaker.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Row(i)->player.Get(), game->activePlayers[i].Get()) << "row " << i;
        // The caller is Crew(1), and with the human at roster place 0 that is place 2.
        EXPECT_EQ(Row(i)->speaker->ActiveSelf(), i == 2) << "row " << i;
        EXPECT_EQ(Row(i)->usernameText->text, game->activePlayers[i]->Username());
        // The human's name in action red (#E5484D), every other name near-black.
        Color name = Row(i)->usernameText->color;
        if (i == 0)
            EXPECT_EQ(name, (Color{0xE5 / 255.0f, 0x48 / 255.0f, 0x4D / 255.0f, 1}));
        else
            EXPECT_LT(std::max({name.r, name.g, name.b}), 0.2f) << "row " << i;
        EXPECT_EQ(name.a, 1) << "row " << i;
    }
    // Three seconds reach past the announcement and into the vote, long enough for a character
    // that was still walking to have left its seat.
    RunSeconds(3);
    // Nobody walks off the seats during the meeting, and the kill countdown holds.
    for (const Handle<CPlayer>& c : game->activePlayers)
        EXPECT_NEAR(Vec3::Distance(c->Object()->Position(), c->startingPoint), 0, 1e-5f) << c->Username();
    EXPECT_EQ(game->GetKillCoolDown(), countdown);
    EXPECT_FALSE(Meet()->callEmergency->ActiveSelf()) << "the panel replaces the announcement";
}

TEST_F(Meeting, ABodyReportShowsTheBodyAndTheDeadFollowTheLivingLatestFirst) {
    MakeMeetingMatch(7);
    Player_AI* first = Crew(0);
    Player_AI* second = Crew(3);
    // The order of these calls is the order of the deaths. The body reported below is the later
    // one.
    game->MarkDead(first);
    first->OnDead();
    game->MarkDead(second);
    second->OnDead();
    game->ReportBody(Crew(1), second);
    EXPECT_TRUE(Meet()->report->ActiveSelf());
    EXPECT_FALSE(Meet()->callEmergency->ActiveSelf());
    EXPECT_EQ(Meet()->reportBodyImage->material, second->material);
    EXPECT_FALSE(first->Object()->ActiveSelf());
    EXPECT_FALSE(second->Object()->ActiveSelf());
    // 5 living rows, then the latest death, then the earlier one.
    EXPECT_EQ(Row(5)->player.Get(), second);
    EXPECT_EQ(Row(6)->player.Get(), first);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Row(i)->deadMark->ActiveSelf(), i >= 5) << "row " << i;
        EXPECT_EQ(Row(i)->GetComponent<Button>()->interactable, i < 5) << "row " << i;
    }
    // A dead row cannot be pressed.
    OpenPanel();
    // The panel is open and the human has not voted, so the only thing that can keep the buttons
    // closed is that the row belongs to a dead character.
    Row(6)->OnClick();
    EXPECT_FALSE(Row(6)->buttonOk->Object()->ActiveSelf());
}

TEST_F(Meeting, AMeetingRequestDuringAMeetingOrAfterTheFinalKillIsIgnored) {
    MakeMeetingMatch(5);
    game->CallEmergency(Crew(0));
    Player_AI* body = Crew(3);
    // This character has not been marked dead. That does not matter here, because the request has
    // to be dropped before the body plays a part.
    game->ReportBody(Crew(2), body);
    EXPECT_EQ(Meet()->reporter.Get(), Crew(0));
    EXPECT_FALSE(Meet()->report->ActiveSelf()) << "the second request announced a body";
    // The speaker mark stays with Crew(0) in row 1 and does not move to Crew(2) in row 3.
    EXPECT_TRUE(Row(1)->speaker->ActiveSelf());
    EXPECT_FALSE(Row(3)->speaker->ActiveSelf());

    // The running meeting is switched off by hand, so the completed game is the one reason left to
    // refuse the next request.
    game->discussing = false;
    game->gameCompleted = true;
    // The first meeting left this announcement on. It is hidden so that the check at the end shows
    // what the second call did.
    Meet()->callEmergency->SetActive(false);
    game->CallEmergency(Crew(1));
    EXPECT_FALSE(game->discussing);
    EXPECT_FALSE(Meet()->callEmergency->ActiveSelf());
}

TEST_F(Meeting, AComputerReportPullsTheHumanOutOfAVent) {
    MakeMeetingMatch(5);
    Player* human = game->player.Get();
    Vent* vent = engine->CreateObject("Vent")->AddComponent<Vent>();
    // A handle is used because it tests false once its object has been destroyed, where a plain
    // pointer would dangle.
    Handle<GameObject> arrow = engine->CreateObject("Arrow");
    vent->arrows.push_back(arrow);
    // The state of a human inside a vent is set by hand, away from the seat and with an overlay
    // scale other than the one expected later, so every value has to change to pass.
    human->Object()->SetPosition({3, 2, 0});
    human->vent = vent;
    human->venting = true;
    human->insideVent = true;
    human->needIdle = true;
    human->lightOverlay->localScale = {2, 2, 1};
    game->MarkDead(Crew(3));
    // Crew(3) is the one character marked dead, so it is entry 0 of the dead list.
    game->ReportBody(Crew(0), game->deadAIs[0].Get());
    // One frame passes before the checks, which gives the removal of the arrows time to take
    // effect.
    Frames(1);
    EXPECT_FALSE(human->insideVent);
    EXPECT_FALSE(human->venting);
    EXPECT_FALSE(human->needIdle);
    EXPECT_TRUE(vent->arrows.empty());
    EXPECT_FALSE(arrow) << "the arrows are gone";
    EXPECT_TRUE(human->Object()->ActiveSelf());
    EXPECT_NEAR(Vec3::Distance(human->Object()->Position(), human->startingPoint), 0, 1e-5f);
    EXPECT_EQ(human->lightOverlay->localScale, (Vec3{5, 5, 1}));
    EXPECT_FALSE(human->lightOverlay->ActiveSelf());
}

TEST_F(Meeting, TheTableComesFromTheLargestSuspicionOrSharesFiftyEvenly) {
    MakeMeetingMatch(5);
    // A value of -1 stands for no suspicion. With all four crew members at -1 the table is 50 / 5
    // = 10 for each of five living rows.
    for (const Handle<Player_AI>& ai : game->playerAIs) ai->voteValue = -1;
    game->CallEmergency(Crew(0));
    EXPECT_EQ(Meet()->voteResult, (std::vector<float>{10, 10, 10, 10, 10}));

    // Ends the first meeting by hand, since a request during a meeting would be ignored.
    game->discussing = false;
    game->MarkDead(Crew(3));
    // Two different values show that the largest counts: the human gets 70, not the sum or the
    // mean. Three crew members remain after the death, so each of them gets (100 - 70) / 6 = 5.
    Crew(0)->voteValue = 30;
    Crew(2)->voteValue = 70;
    game->CallEmergency(Crew(1));
    ASSERT_EQ(Meet()->voteResult.size(), 4u);
    EXPECT_FLOAT_EQ(Meet()->voteResult[0], 70);
    for (int j = 1; j < 4; ++j) EXPECT_FLOAT_EQ(Meet()->voteResult[j], 5);
}

TEST_F(Meeting, TheCountdownRunsFifteenSecondsAndTheSilentHumanAbstainsOnce) {
    MakeMeetingMatch(5);
    game->CallEmergency(Crew(0));
    OpenPanel();
    // The content starts 1000 units below its place and has slid up to it 0.3 s later.
    EXPECT_EQ(Meet()->chatContent->localPosition, (Vec3{0, -1000, 0}));
    EXPECT_FALSE(Meet()->skipVoteOk->ActiveSelf());
    EXPECT_EQ(Meet()->voteTimeText->text, "倒计时：  15s");
    RunSeconds(0.3f);
    EXPECT_NEAR(Meet()->chatContent->localPosition.y, 0, 1e-4f);
    // Together with the 0.3 s above this makes 14 s, so one second is left on the clock.
    RunSeconds(13.7f);
    EXPECT_EQ(Meet()->voteTimeText->text, "倒计时：  1s");
    EXPECT_FALSE(Meet()->tallied) << "the vote ended before the time while the human had not voted";
    // This completes the 15 s. The count itself follows a little later and is given another 0.6 s.
    RunSeconds(1);
    EXPECT_EQ(Meet()->voteTimeText->text, "Vote Ended");
    ASSERT_TRUE(RunUntil([&] { return Meet()->tallied; }, 0.6f));
    EXPECT_TRUE(Row(0)->voted);
    EXPECT_EQ(Count(Meet()->skipVoted, Row(0)), 1);
    // Every crew member voted once: for a row or as a skip.
    int cast = static_cast<int>(Meet()->skipVoted.size()) - 1;
    // The human's own abstention was taken off the skips above. What remains there plus the votes
    // in the rows must be one vote for each of the four computers.
    for (int i = 0; i < 5; ++i) cast += Row(i)->VotesReceived();
    EXPECT_EQ(cast, 4);
}

// The vote ends as soon as every living character has voted: a dead one has no vote to wait for.
TEST_F(Meeting, TheVoteEndsOnceEveryLivingCharacterHasVoted) {
    MakeMeetingMatch(6);
    Player_AI* dead = Crew(2);
    game->MarkDead(dead);
    dead->OnDead();
    game->ReportBody(Crew(0), dead);
    OpenPanel();
    // The human is done at once, so the end of the vote depends on the computers alone.
    Meet()->OnSkipVoteClick();
    Meet()->OnSkipOkClick();
    // Each computer votes 2 to 10 s into the vote, so the count comes well before the 15 s are up.
    ASSERT_TRUE(RunUntil([&] { return Meet()->tallied; }, 11.5f));
    // Time left on the clock proves that the vote ended because everybody had voted. Five of the
    // six characters are alive, so rows 0 to 4 carry a vote.
    EXPECT_GT(Meet()->voteTimer, 0);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Row(i)->voted) << "row " << i;
}

TEST_F(Meeting, AfterTheHumanVotedNothingElseCounts) {
    MakeMeetingMatch(5);
    game->CallEmergency(Crew(0));
    OpenPanel();
    // A press on a row opens its confirm buttons and casts nothing yet. The vote is cast by
    // OnOkClick.
    Row(2)->OnClick();
    EXPECT_TRUE(Row(2)->buttonOk->Object()->ActiveSelf());
    EXPECT_TRUE(Row(2)->buttonCancel->Object()->ActiveSelf());
    Row(3)->OnClick();  // another row closes the first one's buttons
    EXPECT_FALSE(Row(2)->buttonOk->Object()->ActiveSelf());
    EXPECT_TRUE(Row(3)->buttonOk->Object()->ActiveSelf());
    Row(3)->OnClick();  // and a second press closes its own
    EXPECT_FALSE(Row(3)->buttonOk->Object()->ActiveSelf());
    // The press before closed the buttons, so a third one is needed to open them again for the
    // confirmation.
    Row(3)->OnClick();
    Row(3)->OnOkClick();
    EXPECT_TRUE(Row(0)->voted);
    EXPECT_TRUE(Row(0)->votedIcon->ActiveSelf());
    // The whole list can be compared because no frame has run since the panel opened, so no
    // computer has voted yet.
    EXPECT_EQ(Row(3)->votedme, (std::vector<Handle<VoteItem>>{Row(0)}));
    EXPECT_FALSE(Row(3)->buttonOk->Object()->ActiveSelf());

    Row(1)->OnClick();
    EXPECT_FALSE(Row(1)->buttonOk->Object()->ActiveSelf());
    // Calling the handler directly gets past the hidden button. It must refuse by itself, and the
    // same goes for OnSkipOkClick below.
    Row(1)->OnOkClick();
    EXPECT_TRUE(Row(1)->votedme.empty());
    Meet()->OnSkipVoteClick();
    EXPECT_FALSE(Meet()->skipVoteOk->ActiveSelf());
    Meet()->OnSkipOkClick();
    ASSERT_TRUE(RunUntil([&] { return Meet()->tallied; }, 17));
    EXPECT_EQ(Count(Meet()->skipVoted, Row(0)), 0);
    // The computers' votes differ from run to run, so the human's row is counted across all five
    // lists. One hit means that the later attempts added nothing.
    int fromHuman = 0;
    for (int i = 0; i < 5; ++i) fromHuman += Count(Row(i)->votedme, Row(0));
    EXPECT_EQ(fromHuman, 1);
}

TEST_F(Meeting, TheHumanSkipsThroughTheConfirmButtons) {
    MakeMeetingMatch(5);
    game->CallEmergency(Crew(0));
    OpenPanel();
    Meet()->OnSkipVoteClick();
    EXPECT_TRUE(Meet()->skipVoteOk->ActiveSelf());
    EXPECT_TRUE(Meet()->skipVoteCancel->ActiveSelf());
    // Cancelling closes the buttons without casting a vote, so the skip can be chosen again right
    // after.
    Meet()->OnSkipCancelClick();
    EXPECT_FALSE(Meet()->skipVoteOk->ActiveSelf());
    Meet()->OnSkipVoteClick();
    Meet()->OnSkipOkClick();
    EXPECT_FALSE(Meet()->skipVoteOk->ActiveSelf());
    EXPECT_TRUE(Row(0)->voted);
    EXPECT_EQ(Count(Meet()->skipVoted, Row(0)), 1);
    // The 17 s cover the full countdown and the short wait after it, in case the vote runs to its
    // end.
    ASSERT_TRUE(RunUntil([&] { return Meet()->tallied; }, 17));
    EXPECT_EQ(Count(Meet()->skipVoted, Row(0)), 1) << "the skip was counted again at the end";
}

TEST_F(Meeting, AHumanWhoVotesInTheLastMomentIsNotCountedAgainWhenTimeIsUp) {
    MakeMeetingMatch(5);
    game->CallEmergency(Crew(0));
    OpenPanel();
    ASSERT_TRUE(RunUntil([&] { return Meet()->voteTimer == 1; }, 15));
    RunSeconds(0.7f);  // after the last check before the end, before the end itself
    ASSERT_FALSE(Meet()->tallied);
    Row(1)->OnClick();
    Row(1)->OnOkClick();
    ASSERT_TRUE(RunUntil([&] { return Meet()->tallied; }, 1));
    // The clock stands at 0, so this count came from the end of the time, the path on which a
    // silent human is entered as a skip.
    EXPECT_EQ(Meet()->voteTimer, 0);
    EXPECT_EQ(Count(Meet()->skipVoted, Row(0)), 0);
    EXPECT_EQ(Count(Row(1)->votedme, Row(0)), 1);
}

TEST_F(Meeting, TenVotesForTheHumanRevealNineAvatars) {
    MakeMeetingMatch(10);
    // Every crew member certain: the table gives the human all 100.
    for (const Handle<Player_AI>& ai : game->playerAIs) ai->voteValue = 100;
    game->CallEmergency(Crew(4));
    OpenPanel();
    // The human may vote for its own row, which a computer's draw leaves out. That makes the tenth
    // vote beside the nine from the crew.
    Row(0)->OnClick();
    Row(0)->OnOkClick();
    ASSERT_TRUE(RunUntil([&] { return Meet()->tallied; }, 12));
    EXPECT_EQ(Row(0)->VotesReceived(), 10);
    EXPECT_EQ(Meet()->ejected.Get(), game->player.Get());
    EXPECT_FALSE(Meet()->skipped);
    // One avatar every 0.4 s in the order the votes were cast, the ninth pass the last.
    RunSeconds(0.1f);
    EXPECT_EQ(Row(0)->resultTr->ChildCount(), 1u);
    // The first avatar carries the material of the first voter in the list, which ties the order
    // of the reveal to the order of the votes.
    EXPECT_EQ(Row(0)->resultTr->Child(0)->GetComponent<Image>()->material,
              Row(0)->votedme[0]->player->material);
    // The ninth avatar is due 3.2 s after the first and a tenth would follow at 3.6 s. After 4.1 s
    // in total a count of nine therefore means that the reveal has stopped.
    RunSeconds(4);
    EXPECT_EQ(Row(0)->resultTr->ChildCount(), 9u);
    for (int i = 1; i < 10; ++i) EXPECT_EQ(Row(i)->resultTr->ChildCount(), 0u) << "row " << i;
    EXPECT_EQ(Meet()->skipResultTr->ChildCount(), 0u);
}

TEST_F(Meeting, ANewMeetingClearsTheLastOnesVotes) {
    MakeMeetingMatch(5);
    for (const Handle<Player_AI>& ai : game->playerAIs) ai->voteValue = 100;
    game->CallEmergency(Crew(0));
    // The human stays silent, so the vote runs its full length: up to 1.5 s to the panel, 15 s of
    // countdown and the wait for the count fit into 20 s.
    ASSERT_TRUE(RunUntil([&] { return Meet()->tallied; }, 20));
    RunSeconds(2);
    // Without avatars on show from the first meeting, the check that they are cleared would prove
    // nothing.
    ASSERT_GT(Row(0)->resultTr->ChildCount(), 0u);
    game->discussing = false;
    game->CallEmergency(Crew(1));
    // A frame passes so that the removed avatars are gone from the row before its children are
    // counted.
    Frames(1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(Row(i)->voted) << "row " << i;
        EXPECT_TRUE(Row(i)->votedme.empty()) << "row " << i;
        EXPECT_FALSE(Row(i)->votedIcon->ActiveSelf()) << "row " << i;
        EXPECT_EQ(Row(i)->resultTr->ChildCount(), 0u) << "row " << i;
    }
}

}  // namespace
