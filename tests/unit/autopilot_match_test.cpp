// The autopilot in a match set up by the controller's own InitGame on the real templates, with a
// real grid, real physics and real buttons. The test plays the part of the match's rules only
// through what the rules own: it turns the kill button on when a crew member is in range, and
// shows a vote row's OK when the row is pressed. Everything the autopilot does goes through the
// pointer.
#include <optional>
#include <string>
#include <vector>

#include "app/Const.h"
#include "autopilot/Autopilot.h"
#include "characters_fixture.h"
#include "match/MatchActions.h"
#include "match/MatchMeeting.h"
#include "match/VoteItem.h"
#include "platform/nav/NavGrid.h"
#include "platform/nav/Seeker.h"
#include "platform/ui/Button.h"

namespace {

// The kill button's rule as the test plays it: on when some living crew member stands within
// KILL_DISTANCE of the human, whoever watches.
class KillRule : public Component {
public:
    AGameController* game = nullptr;
    Player_AI* InRange() const {
        if (!game || !game->player) return nullptr;
        for (const Handle<Player_AI>& ai : game->playerAIs)
            if (ai && Vec3::Distance(ai->Object()->Position(), game->player->Object()->Position()) < 1.5f)
                return ai.Get();
        return nullptr;
    }
    void OnUpdate() override {
        if (game && game->actions && game->actions->killButton)
            game->actions->killButton->interactable = InRange() != nullptr;
    }
};

class AutopilotMatchTest : public CharactersTest {
protected:
    void SetUp() override {
        CharactersTest::SetUp();
        stick = MakeJoystick();
        canvas = stick->Object()->Parent();
        auto* grid = engine->CreateObject("Grid")->AddComponent<NavGrid>();
        grid->origin = {-8, -6};
        grid->cellSize = 0.1f;
        grid->width = 160;
        grid->height = 120;

        GameObject* o = engine->CreateObject("GameController");
        o->SetActive(false);  // its own hooks stay off: the test starts play itself
        game = o->AddComponent<AGameController>();
        game->actions = o->AddComponent<MatchActions>();
        game->meeting = o->AddComponent<MatchMeeting>();
        game->playerTemplate = "Player";
        game->aiTemplate = "PlayerAI";
        game->sharedData = sharedData;
        game->startingPointsParent = engine->CreateObject("Seats");
        for (int i = 0; i < 10; ++i) engine->CreateObject("Seat", game->startingPointsParent.Get());
        game->actions->killButton = MakeButton("Kill", {700, -300});
        game->actions->killButton->interactable = false;
        BuildPanel();
        AGameController::instance = game;
        game->InitGame();
        // The crew stand where the test puts them.
        for (const Handle<Player_AI>& ai : game->playerAIs) ai->CancelAllInvokes();
        game->actions->killCoolDown = 0;

        GameObject* pilotObject = engine->CreateObject("Autopilot");
        pilotObject->AddComponent<Seeker>();
        pilot = pilotObject->AddComponent<Autopilot>();
        rule = engine->CreateObject("Rule")->AddComponent<KillRule>();
        rule->game = game;
        game->actions->killButton->onClick.AddListener([this] { OnKill(); });
    }
    void TearDown() override {
        AGameController::instance = nullptr;
        CharactersTest::TearDown();
    }

    Button* MakeButton(const std::string& name, Vec2 centre, GameObject* parent = nullptr) {
        GameObject* o = engine->CreateObject(name, parent ? parent : canvas);
        auto* rect = o->AddComponent<RectTransform>();
        rect->anchoredPosition = centre;
        rect->sizeDelta = {120, 80};
        o->AddComponent<Image>();
        return o->AddComponent<Button>();
    }

    // The voting panel: ten rows with their OK buttons, the skip button and its OK, hidden.
    void BuildPanel() {
        chat = engine->CreateObject("Chat", canvas);
        chat->AddComponent<RectTransform>()->sizeDelta = {1800, 1000};
        std::vector<Handle<VoteItem>> rows;
        for (int i = 0; i < 10; ++i) {
            Button* rowButton = MakeButton("Row" + std::to_string(i),
                                           {-600.0f + 300.0f * (i % 5), 300.0f - 200.0f * (i / 5)}, chat);
            auto* row = rowButton->Object()->AddComponent<VoteItem>();
            Button* ok = MakeButton("Ok", {0, -60}, rowButton->Object());
            ok->Object()->SetActive(false);
            row->buttonOk = ok;
            rowButton->onClick.AddListener([this, row] { OnRowPressed(row); });
            ok->onClick.AddListener([this, row] { OnVote(row); });
            rows.push_back(row);
        }
        game->meeting->voteItems = rows;
        game->meeting->chat = chat;
        Button* skip = MakeButton("Skip", {-200, -300}, chat);
        Button* skipOk = MakeButton("SkipOk", {0, -300}, chat);
        skipOk->Object()->SetActive(false);
        game->meeting->skipVoteOk = skipOk->Object();
        skip->onClick.AddListener([skipOk] { skipOk->Object()->SetActive(!skipOk->Object()->ActiveSelf()); });
        skipOk->onClick.AddListener([this] { OnVote(nullptr); });
        chat->SetActive(false);
    }

    // What the meeting's rules do with the presses, reduced to showing the OK and noting the vote.
    void OnRowPressed(VoteItem* row) {
        rowPresses.push_back(row);
        row->buttonOk->Object()->SetActive(!row->buttonOk->Object()->ActiveSelf());
    }
    void OnVote(VoteItem* row) {
        game->meeting->voteItems.front()->voted = true;
        votes.push_back(row);
    }
    void OnKill() {
        Player_AI* victim = rule->InRange();
        ASSERT_NE(victim, nullptr) << "kill pressed with no one in range";
        killedWatched.push_back(Autopilot::Watchers(*game, *victim) > 0);
        killed.push_back(victim);
        game->MarkDead(victim);
        victim->isDead = true;
        victim->Object()->SetActive(false);
    }
    // Puts every crew member but the first `alone` in a huddle at `huddle`, the rest far apart.
    void Place(Vec3 huddle, int alone) {
        for (size_t i = 0; i < game->playerAIs.size(); ++i) {
            Player_AI* ai = game->playerAIs[i].Get();
            if (static_cast<int>(i) < alone)
                ai->Object()->SetPosition({5.0f - 3.0f * static_cast<float>(i), 4, 0});
            else
                ai->Object()->SetPosition(
                    huddle + Vec3{0.3f * static_cast<float>(i % 3), 0.3f * static_cast<float>(i / 3), 0});
        }
    }
    void Meeting() {
        for (size_t i = 0; i < game->activePlayers.size(); ++i)
            game->meeting->voteItems[i]->player = game->activePlayers[i];
        game->discussing = true;
        chat->SetActive(true);
    }

    AnalogStick* stick = nullptr;
    GameObject* canvas = nullptr;
    GameObject* chat = nullptr;
    AGameController* game = nullptr;
    Autopilot* pilot = nullptr;
    KillRule* rule = nullptr;
    std::vector<Player_AI*> killed;
    std::vector<bool> killedWatched;
    std::vector<VoteItem*> rowPresses;
    std::vector<VoteItem*> votes;
};

}  // namespace

TEST_F(AutopilotMatchTest, WalksToTheUnwatchedAndPressesKillOnlyWhenTheButtonIsOn) {
    ASSERT_TRUE(game->IsInitialized());
    ASSERT_GE(game->playerAIs.size(), 4u);
    Place({-5, -4, 0}, 1);  // one alone in the far corner, the rest together
    Player_AI* alone = game->playerAIs.front().Get();
    for (int frame = 0; frame < 60 * 15 && killed.empty(); ++frame) Frames(1);
    ASSERT_EQ(killed.size(), 1u);
    EXPECT_EQ(killed.front(), alone);
    EXPECT_FALSE(killedWatched.front());
    EXPECT_EQ(pilot->killPresses, 1);

    // The rest stand together: each is watched, so it waits, whatever the button says, until its
    // patience runs out half a minute after the countdown (here: the kill) and any victim will do.
    int frames = 0;
    while (frames < 60 * 45 && killed.size() == 1) {
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(killed.size(), 2u);
    EXPECT_TRUE(killedWatched.back());
    EXPECT_GE(frames, 60 * 29) << "a watched victim was killed before the half minute";
}

TEST_F(AutopilotMatchTest, VotesInAMeetingThroughTheRowOrSkipAndTheirOk) {
    rule->game = nullptr;  // no kills between the meetings
    game->actions->killButton->interactable = false;
    int rowVotes = 0, skips = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        votes.clear();
        rowPresses.clear();
        game->meeting->voteItems.front()->voted = false;
        for (const Handle<VoteItem>& row : game->meeting->voteItems)
            row->buttonOk->Object()->SetActive(false);
        game->meeting->skipVoteOk->SetActive(false);
        game->playerAIs.back()->isDead = round % 2 == 1;  // a dead crew member's row is never chosen
        Meeting();
        Seconds(Autopilot::VOTE_DELAY_MAX + 1);
        ASSERT_EQ(votes.size(), 1u) << "one vote per meeting";
        if (VoteItem* row = votes.front()) {
            ++rowVotes;
            ASSERT_EQ(rowPresses.size(), 1u);
            EXPECT_EQ(rowPresses.front(), row) << "the OK of the row it pressed";
            auto* ai = dynamic_cast<Player_AI*>(row->player.Get());
            ASSERT_NE(ai, nullptr) << "a vote for the human's own row";
            EXPECT_FALSE(ai->isDead);
        } else {
            ++skips;
            EXPECT_TRUE(rowPresses.empty());
        }
        // Once voted, nothing more is pressed in that meeting.
        int taps = pilot->Hand().Taps();
        Seconds(2);
        EXPECT_EQ(pilot->Hand().Taps(), taps);
        game->discussing = false;
        chat->SetActive(false);
        Frames(1);
    }
    EXPECT_GT(rowVotes, 0);
    EXPECT_GT(skips, 0);
    EXPECT_EQ(pilot->votesCast, 6);
}
