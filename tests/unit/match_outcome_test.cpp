// What a vote decided and the end of the match, on the small match of match_fixture.h with its
// ejection screen and end screen built in code: the five outcomes' lines, the typing, the step at
// 6 s, the return to play, and the rating prompt's gate on a set wall clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/Prefs.h"
#include "app/RateDialog.h"
#include "characters/PlayerPreview.h"
#include "match/MatchEnd.h"
#include "match/VoteOutcome.h"
#include "match_fixture.h"
#include "monetization/Interstitials.h"
#include "platform/nav/Seeker.h"
#include "platform/store/Store.h"
#include "platform/time/WallClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace {

// Adds the vote outcome, the match end and their screens to the match that MatchInit assembles. A
// test calls StartMatch, thins the crew with LeaveCrewAlive if it needs to, opens the screen with
// ShowScreen and steps frames with RunUntil, whose times count from that opening. Tests of the end
// screen alone call EndGame directly and keep their own start time.
class MatchOutcome : public MatchInit {
protected:
    // The real clock comes back before the engine goes down, so a wall time set by one test or
    // table case does not reach the next.
    void TearDown() override {
        WallClock::UseRealClock();
        MatchInit::TearDown();
    }

    // A fresh engine and store, for the next case of a table.
    void Restart() {
        // gtest has already run SetUp when a test body starts, so the first case of a table
        // discards an engine it never used. gtest's own TearDown after the body pairs with the
        // last SetUp called here. Pointers into the previous match must not be used after this.
        TearDown();
        materials.clear();
        SetUp();
    }

    // A match of `players` characters in play, with the ejection and end screens wired as the
    // scene wires them.
    void StartMatch(int players) {
        // The count includes the human, so 5 gives four crew members. It has to be stored before
        // the match is made and its intro run.
        APrefs::SetNumPlayers(players);
        MakeMatch();
        RunIntro();
        // A failed ASSERT in a helper leaves only the helper; the calling test would go on.
        ASSERT_TRUE(game->IsInitialized());
        GameObject* o = game->Object();
        game->outcome = o->AddComponent<VoteOutcome>();
        game->ending = o->AddComponent<MatchEnd>();

        afterVote = engine->CreateObject("AfterVote");
        afterVote->AddComponent<Image>();
        afterVote->SetActive(false);
        message = engine->CreateObject("Message", afterVote)->AddComponent<Label>();
        below = engine->CreateObject("Below", afterVote)->AddComponent<Label>();
        flyer = engine->CreateObject("Ejected", afterVote)->AddComponent<Image>();
        // Hidden until the flight begins, so a test can tell that the outcome code switched it on.
        flyer->Object()->SetActive(false);
        game->outcome->afterVote = afterVote;
        game->outcome->afterVoteMessageText = message;
        game->outcome->afterVoteBelowText = below;
        game->outcome->afterVotePlayerImage = flyer;

        chat = engine->CreateObject("Chat");
        game->meeting->chat = chat;
        killButton = engine->CreateObject("Kill")->AddComponent<Button>();
        ventButton = engine->CreateObject("Vent")->AddComponent<Button>();
        game->actions->killButton = killButton;
        game->actions->ventButton = ventButton;

        endScreen = engine->CreateObject("EndScreen");
        endScreen->SetActive(false);
        victory = engine->CreateObject("Victory", endScreen);
        defeat = engine->CreateObject("Defeat", endScreen);
        // Both halves start hidden; whichever is active later was chosen by the end of the match.
        victory->SetActive(false);
        defeat->SetActive(false);
        endOverlay = engine->CreateObject("Overlay", endScreen)->AddComponent<Image>();
        victoryLight = engine->CreateObject("LightBack", victory);
        defeatLight = engine->CreateObject("LightBack", defeat);
        defeatImage = engine->CreateObject("Figure", defeat)->AddComponent<Image>();
        preview = engine->Instantiate("TestPreview", victory)->GetComponent<PlayerPreview>();
        preview->sharedData = tables;
        GameObject* dialogObject = engine->CreateObject("RateDialog", endScreen);
        dialog = dialogObject->AddComponent<RateDialog>();
        dialog->content = engine->CreateObject("Content", dialogObject);
        dialog->overlay = engine->CreateObject("Dim", dialogObject)->AddComponent<Image>();
        // Starts closed, so an active dialog after EndGame means that the prompt came up.
        dialogObject->SetActive(false);
        MatchEnd* end = game->ending.Get();
        end->endScreen = endScreen;
        end->victory = victory;
        end->defeat = defeat;
        end->endOverlay = endOverlay;
        end->victoryLightBack = victoryLight;
        end->defeatLightBack = defeatLight;
        end->defeatPlayerImage = defeatImage;
        end->victoryPlayerPreview = preview;
        end->rateDialog = dialog;
        Frames(1);
    }

    // Puts crew members out of play, as kills would, until `alive` are left.
    void LeaveCrewAlive(size_t alive) {
        // Members are taken from the back, which keeps playerAIs[0], the one the tests eject, in
        // play. The loop ends because MarkDead takes the member out of playerAIs. With four crew
        // and `alive` 1 it runs three times; with `alive` at or above the present count it does
        // nothing.
        while (game->playerAIs.size() > alive) {
            Player_AI* ai = game->playerAIs.back().Get();
            ai->isDead = true;
            game->MarkDead(ai);
        }
    }

    // The time is noted before the call and no frame runs here, so the checks right after it see
    // the screen at 0 s.
    void ShowScreen(CPlayer* ejected, bool skip) {
        opened = Time::now;
        game->ShowAfterVoteScreen(ejected, skip);
    }
    // RunUntil compares against this, so its argument is a time since the opening and not a
    // further wait: RunUntil(0.5) followed by RunUntil(5.9) stops at 5.9 s. A time already past
    // runs no frame.
    Ticks SinceOpened() const { return Time::now - opened; }
    // Runs frames until `seconds` have passed since the screen opened.
    void RunUntil(double seconds) {
        while (SinceOpened() < SecondsToTicks(seconds)) Frames(1);
    }

    bool Shown(const GameObject* object) const { return object->ActiveSelf(); }

    // These pointers own nothing: the engine creates the objects, and StartMatch sets the pointers
    // anew for the match it builds. They are null before the first StartMatch.
    GameObject* afterVote = nullptr;
    Label* message = nullptr;
    Label* below = nullptr;
    Image* flyer = nullptr;
    GameObject* chat = nullptr;
    Button* killButton = nullptr;
    Button* ventButton = nullptr;
    GameObject* endScreen = nullptr;
    GameObject* victory = nullptr;
    GameObject* defeat = nullptr;
    Image* endOverlay = nullptr;
    GameObject* victoryLight = nullptr;
    GameObject* defeatLight = nullptr;
    Image* defeatImage = nullptr;
    PlayerPreview* preview = nullptr;
    RateDialog* dialog = nullptr;
    // Set only by ShowScreen; SinceOpened means nothing in a test that never opens the screen.
    Ticks opened = 0;
};

// The screen's texts, as the match's rules give them, spaces included.
const std::string IMPOSTOR = "内鬼       ";
// The number of impostors left is put in front: "0" after the human is ejected, "1" after a crew
// member is.
const std::string REMAIN = "内鬼还在     ";
const std::string ONE_LEFT = "1 个内鬼       ";
const std::string SKIPPED = "平安渡过                 ";
const std::string TIE = "平局                   ";

// Nobody stands for both a skip and a tie; the case's `skip` flag tells them apart.
enum class Ejected { Human, Crew, Nobody };
enum class Next { Defeat, Victory, Resume };

struct OutcomeCase {
    const char* what;
    // Counted before the ejection, so ejecting one of 2 leaves 1.
    size_t crewAlive;
    Ejected ejected;
    bool skip;
    Next next;
};

TEST_F(MatchOutcome, EachOutcomeTypesItsLinesAndLeadsToItsNextStep) {
    // The human's ejection means defeat however few crew are left. Ejecting a crew member wins
    // only if one remains: 2 − 1 = 1 is a victory, 3 − 1 = 2 plays on. The tie with two alive
    // resumes because nobody leaves.
    const OutcomeCase cases[] = {
        {"the human ejected", 4, Ejected::Human, false, Next::Defeat},
        {"the human ejected, one crew member alive", 1, Ejected::Human, false, Next::Defeat},
        {"a crew member ejected, two were alive", 2, Ejected::Crew, false, Next::Victory},
        {"a crew member ejected, three were alive", 3, Ejected::Crew, false, Next::Resume},
        {"skip", 4, Ejected::Nobody, true, Next::Resume},
        {"tie", 2, Ejected::Nobody, false, Next::Resume},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a new engine and store, the dead, the screens and the settings of the previous
        // case would carry over.
        Restart();
        StartMatch(5);
        LeaveCrewAlive(c.crewAlive);
        size_t crewBefore = game->playerAIs.size();
        CPlayer* ejected = nullptr;
        std::string expectedMessage, expectedBelow;
        switch (c.ejected) {
            case Ejected::Human:
                ejected = game->player.Get();
                expectedMessage = "You是 " + IMPOSTOR;
                expectedBelow = "0" + REMAIN;
                break;
            case Ejected::Crew:
                // The pointer is kept because the ejection takes this member out of playerAIs,
                // while the checks below still read its object.
                ejected = game->playerAIs[0].Get();
                // No space separates "was not" from the text after it; the expected string follows
                // the screen exactly.
                expectedMessage = ejected->Username() + " was not" + IMPOSTOR;
                expectedBelow = "1" + REMAIN;
                break;
            case Ejected::Nobody:
                // Both cases pass a null player, so only the skip flag can select the text.
                expectedMessage = c.skip ? SKIPPED : TIE;
                expectedBelow = ONE_LEFT;
                break;
        }
        // No meeting is run here, so the flag is raised by hand; the end of the case checks who
        // lowers it.
        game->discussing = true;
        ShowScreen(ejected, c.skip);
        EXPECT_TRUE(Shown(afterVote));
        // The upper line starts empty and is typed later, while the lower line already holds its
        // whole text.
        EXPECT_EQ(message->text, "");
        EXPECT_EQ(below->text, expectedBelow);

        // The ejected crew member leaves the map at once and is counted dead; the human stays.
        if (c.ejected == Ejected::Crew) {
            EXPECT_FALSE(Shown(ejected->Object()));
            EXPECT_TRUE(ejected->isDead);
            EXPECT_EQ(game->playerAIs.size(), crewBefore - 1);
            // An ASSERT, because back() on an empty vector is undefined.
            ASSERT_FALSE(game->deadAIs.empty());
            EXPECT_EQ(game->deadAIs.back().Get(), ejected);
            EXPECT_EQ(
                std::count(game->activePlayers.begin(), game->activePlayers.end(), Handle<CPlayer>(ejected)),
                0);
        } else {
            EXPECT_EQ(game->playerAIs.size(), crewBefore);
            // Five players make four crew, so the dead are just those LeaveCrewAlive put out: with
            // one alive, 4 − 1 = 3.
            EXPECT_EQ(game->deadAIs.size(), 4 - crewBefore);
        }
        if (c.ejected == Ejected::Human) {
            EXPECT_TRUE(Shown(ejected->Object()));
        }

        // The ejected figure flies in from the left half a second in, in the ejected one's colour.
        RunUntil(0.5);
        if (c.ejected != Ejected::Nobody) {
            EXPECT_TRUE(Shown(flyer->Object()));
            EXPECT_EQ(flyer->material, ejected->material);
        }
        // By the timing of the typing test, a message of n characters has its lower line settled
        // at 2 + 0.05·n + 1.9 s. At 5.9 s that holds for up to 40 characters.
        RunUntil(5.9);
        EXPECT_EQ(message->text, expectedMessage);
        EXPECT_FLOAT_EQ(below->Object()->localScale.x, 1.0f);
        EXPECT_FALSE(Shown(endScreen));

        // One frame short of 6 s, which pins the step to its exact frame together with the next
        // check.
        RunUntil(6 - 1.0 / 60);
        EXPECT_FALSE(Shown(endScreen)) << "before 6 s";
        RunUntil(6);
        EXPECT_EQ(Shown(endScreen), c.next != Next::Resume);
        EXPECT_EQ(Shown(victory), c.next == Next::Victory);
        EXPECT_EQ(Shown(defeat), c.next == Next::Defeat);
        RunUntil(6.5 - 1.0 / 60);
        EXPECT_EQ(game->discussing, true) << "play resumes at 6.5 s, not before";
        RunUntil(6.5);
        if (c.next == Next::Resume) {
            // On a resume the chat closes along with the screen; StartMatch left it open.
            EXPECT_FALSE(Shown(afterVote));
            EXPECT_FALSE(Shown(chat));
            EXPECT_FALSE(game->discussing);
        } else {
            // The end screen is final: the meeting is never over.
            EXPECT_TRUE(game->discussing);
            EXPECT_TRUE(Shown(afterVote));
        }
    }
}

TEST_F(MatchOutcome, TheMessageIsTypedOneCharacterAtATimeAndTheLowerLinePopsAfterIt) {
    StartMatch(5);
    ShowScreen(nullptr, false);  // a tie: 21 characters, two ideographs and 19 spaces
    // Builds the expected text by hand because an ideograph takes several bytes in UTF-8, so
    // cutting TIE by bytes would split one. The guard on n keeps n − 2 from going negative and
    // turning into a huge length.
    auto typed = [](int n) {
        std::string text;
        if (n >= 1) text += "平";
        if (n >= 2) text += "局";
        if (n > 2) text += std::string(n - 2, ' ');
        return text;
    };
    int shownBefore = 0;
    while (SinceOpened() < SecondsToTicks(2)) {
        ASSERT_EQ(message->text, "") << "typing before 2 s, at " << TicksToSeconds(SinceOpened());
        Frames(1);
    }
    // From 2 s on, a character every 0.05 s: character n appears 2 + 0.05·(n − 1) s in.
    for (int n = 1; n <= 21; ++n) {
        // Due times are worked out from the start in whole ticks, so no error adds up: character 1
        // is due at 2 s and character 21 at 2 + 20·0.05 = 3 s.
        Ticks due = SecondsToTicks(2) + (n - 1) * SecondsToTicks(0.05);
        while (SinceOpened() < due) {
            // Until its due time the text must still be the previous prefix, which catches a
            // character that comes early.
            ASSERT_EQ(message->text, typed(shownBefore));
            Frames(1);
        }
        ASSERT_EQ(message->text, typed(n)) << n << " characters at " << TicksToSeconds(SinceOpened()) << " s";
        shownBefore = n;
    }
    // The lower line stays folded until 2 + 0.05·21 + 1.5 = 4.55 s, then pops with an overshoot.
    float largest = 0;
    while (SinceOpened() < SecondsToTicks(4.55)) {
        ASSERT_EQ(below->Object()->localScale.x, 0.0f) << "at " << TicksToSeconds(SinceOpened()) << " s";
        Frames(1);
    }
    // The pop starts at 4.55 s with a scale of zero, so growth is looked for one frame later.
    Frames(1);
    EXPECT_GT(below->Object()->localScale.x, 0.0f);
    while (SinceOpened() < SecondsToTicks(4.95)) {
        // The overshoot passes within the 0.4 s of the pop, so the largest scale is gathered frame
        // by frame.
        largest = std::max(largest, below->Object()->localScale.x);
        Frames(1);
    }
    EXPECT_GT(largest, 1.0f);
    EXPECT_FLOAT_EQ(below->Object()->localScale.x, 1.0f);
    EXPECT_EQ(message->text, TIE);
}

TEST_F(MatchOutcome, TheEjectedFigureCrossesTheScreenTurningOnce) {
    StartMatch(5);
    Player_AI* ejected = game->playerAIs[0].Get();
    ShowScreen(ejected, false);
    GameObject* figure = flyer->Object();
    figure->localRotation = 90;  // left over from an earlier ejection
    RunUntil(0.5);
    // The start is set outright, hence the exact comparison; the positions on the way are
    // interpolated and get a tolerance.
    EXPECT_EQ(figure->localPosition, (Vec3{-820, 17, 0}));
    EXPECT_EQ(figure->localRotation, 0.0f);
    RunUntil(0.8);
    // A quick entry first: from −820 to −200 in 0.3 s.
    EXPECT_NEAR(figure->localPosition.x, -200, 1e-3f);
    RunUntil(2.8);  // half way through the 4 s linear crossing
    // The crossing runs from −200 at 0.8 s to 820 at 4.8 s, so its middle is −200 + 1020 / 2 =
    // 310.
    EXPECT_NEAR(figure->localPosition.x, 310, 1e-2f);
    RunUntil(4.5);
    EXPECT_FLOAT_EQ(figure->localRotation, 360.0f);  // one whole turn, not wrapped to 0
    RunUntil(4.8);
    EXPECT_FLOAT_EQ(figure->localPosition.x, 820.0f);
    EXPECT_EQ(figure->localPosition.y, 17.0f);
}

TEST_F(MatchOutcome, AfterAResumeTheCrewForgetsItsSuspicionAndTheCountdownRestartsAtTen) {
    StartMatch(6);
    game->discussing = true;
    game->meeting->voteResult = {0.2f, 0.3f, 0.5f};
    // The timer is stopped before the count is set to 3, so a running countdown cannot alter it.
    // This and the lines below put the state out of order, so that the checks after 6.5 s can only
    // pass if the resume restores it.
    game->actions->StopKillTimer();
    game->SetKillCoolDown(3);
    killButton->Object()->SetActive(false);
    ventButton->Object()->SetActive(false);
    follow->SetEnabled(false);
    for (auto& ai : game->playerAIs) ai->voteValue = 0.8f;
    ShowScreen(nullptr, true);
    RunUntil(6.5);

    EXPECT_FALSE(game->discussing);
    EXPECT_TRUE(game->meeting->voteResult.empty());
    EXPECT_TRUE(follow->Enabled());
    EXPECT_TRUE(Shown(killButton->Object()));
    EXPECT_TRUE(Shown(ventButton->Object()));
    // Exactly 10, since the first step down comes a second after the restart.
    EXPECT_EQ(game->GetKillCoolDown(), 10);
    ASSERT_EQ(game->playerAIs.size(), 5u);
    for (auto& ai : game->playerAIs) EXPECT_EQ(ai->voteValue, -1.0f) << ai->Username();

    Ticks countdownStart = Time::now;
    while (Time::now - countdownStart < SecondsToTicks(1)) Frames(1);
    // A count that stayed at 10 would mean the value was reset but the timer never started again.
    EXPECT_LT(game->GetKillCoolDown(), 10);
}

TEST_F(MatchOutcome, TheEndScreenShowsTheHumanAndStretchesBothLights) {
    // Set before the match is built, which takes its looks from here. Entry 0 is the human: colour
    // 4, hat 3.
    GameState::playerDatas = {{4, 3}, {0, 1}, {1, 2}, {2, 4}, {3, 5}};
    StartMatch(5);
    // Made opaque by hand so that the fade to 0 can be seen.
    endOverlay->SetAlpha(1);
    game->EndGame(true);
    EXPECT_TRUE(Shown(endScreen));
    EXPECT_TRUE(Shown(victory));
    EXPECT_FALSE(Shown(defeat));
    EXPECT_TRUE(Shown(endOverlay->Object()));
    EXPECT_EQ(preview->playerMainImage->material, materials[4].get());
    // A hat may show on its back image or its front one, so either will do.
    EXPECT_TRUE(preview->hatBack->Object()->ActiveSelf() || preview->hatFront->Object()->ActiveSelf());
    // The defeat figure is dressed too, although this is a victory and its half stays hidden.
    EXPECT_EQ(defeatImage->material, game->player->material);
    Ticks start = Time::now;
    while (Time::now - start < SecondsToTicks(1)) Frames(1);
    EXPECT_FLOAT_EQ(endOverlay->Alpha(), 0.0f);
    while (Time::now - start < SecondsToTicks(1.5)) Frames(1);
    EXPECT_FLOAT_EQ(victoryLight->localScale.x, 6.0f);
    // The hidden half's light is stretched as well; only the width grows, from 1 to 6.
    EXPECT_FLOAT_EQ(defeatLight->localScale.x, 6.0f);
    EXPECT_FLOAT_EQ(victoryLight->localScale.y, 1.0f);
}

// --- the rating prompt ------------------------------------------------------------------------

struct PromptCase {
    const char* what;
    bool rated;
    bool isVictory;
    // Handed to LeaveCrewAlive. Eight players give seven crew, so 7 puts nobody out.
    size_t crewAlive;
    bool prompts;
};

TEST_F(MatchOutcome, TheRatingPromptComesOnlyWhenNotRatedAndFewCrewAreLeft) {
    // The first two cases differ only in the rating, the third and fourth only in the crew count,
    // which puts the limit for a defeat between three and four.
    const PromptCase cases[] = {
        {"rated, victory with one crew member left", true, true, 1, false},
        {"victory with one crew member left", false, true, 1, true},
        {"defeat with three crew alive", false, false, 3, true},
        {"defeat with four crew alive", false, false, 4, false},
        {"defeat with seven crew alive", false, false, 7, false},
    };
    for (const PromptCase& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        // Has to follow Restart, whose TearDown goes back to the real clock.
        WallClock::Set(1'800'000'000);
        StartMatch(8);
        if (c.rated) Prefs::SetRated();
        LeaveCrewAlive(c.crewAlive);
        // Only the growth from this value is checked, so earlier loads do not matter.
        int loadsBefore = Interstitials::Demo()->LoadsRequested();
        game->EndGame(c.isVictory);
        EXPECT_EQ(dialog->Object()->ActiveSelf(), c.prompts);
        // The time of asking is stored only when the prompt really appears; a refused one leaves
        // no trace.
        EXPECT_EQ(Store::HasKey("ask_rate_time"), c.prompts);
        // Without a prompt, the break asks for an interstitial 0.8 s later (none is loaded in a
        // test, so the request starts a load).
        Ticks start = Time::now;
        while (Time::now - start < SecondsToTicks(0.8) - FRAME_TICKS) Frames(1);
        EXPECT_EQ(Interstitials::Demo()->LoadsRequested(), loadsBefore);
        Frames(1);
        // The prompt takes the place of the interstitial, so no load is requested after it.
        EXPECT_EQ(Interstitials::Demo()->LoadsRequested(), loadsBefore + (c.prompts ? 0 : 1));
    }
}

TEST_F(MatchOutcome, AfterAPromptTheNextWaitsThreeHours) {
    const double start = 1'800'000'000;
    WallClock::Set(start);
    StartMatch(5);
    // One crew member left and no rating given: the time since the last prompt is all that can
    // refuse.
    LeaveCrewAlive(1);
    struct Step {
        double at;  // seconds after the first prompt
        bool prompts;
    };
    // Three hours are 10800 s, and the limit itself counts as long enough: 10799 is refused, 10800
    // is not. The refused tries at 60 and 10799 do not restart the wait, or 10800 would fail. The
    // last step shows that the second prompt starts a new wait.
    const Step steps[] = {{0, true}, {60, false}, {10799, false}, {10800, true}, {10800 + 10799, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        WallClock::Set(start + s.at);
        // Closed by hand, or the dialog left open by an earlier step would pass for a new prompt.
        dialog->Object()->SetActive(false);
        game->EndGame(true);
        EXPECT_EQ(dialog->Object()->ActiveSelf(), s.prompts);
    }
}

TEST_F(MatchOutcome, TheRateButtonOfTheEndScreenOpensTheDialogEvenAfterRating) {
    StartMatch(5);
    // Being rated keeps EndGame from prompting, so the dialog can only come from the direct call
    // below, which has no such gate.
    Prefs::SetRated();
    game->EndGame(true);
    EXPECT_FALSE(dialog->Object()->ActiveSelf());
    game->ShowRateDialog();
    EXPECT_TRUE(dialog->Object()->ActiveSelf());
}

}  // namespace
