/*
 * Runs a meeting from the report to the outcome. ReportBody announces it, puts everyone back on
 * their starting points, stops the map and binds the rows; after PANEL_DELAY, OpenPanel starts two
 * routines side by side, the countdown and the voting. They share voteTimer, which SetVoteTimer
 * lowers and StartVoting polls. Votes gather in each row's votedme and in skipVoted until
 * CountVotes turns them into a verdict, and ShowVoteResult plays them back before the controller
 * shows the result. Row 0 is treated as the human's throughout, and the table in voteResult is
 * indexed by row as well.
 */
#include "match/MatchMeeting.h"

#include <algorithm>
#include <numeric>

#include "characters/CPlayer.h"
#include "characters/Player.h"
#include "characters/Player_AI.h"
#include "match/AGameController.h"
#include "match/FollowPlayer.h"
#include "match/MatchActions.h"
#include "match/Vent.h"
#include "match/VoteItem.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/nav/Seeker.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/TextLabel.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "platform/time/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace {

// The loop goes by index, so it reaches every child only while Destroy leaves the child list
// unchanged during the loop.
void DestroyChildren(GameObject* parent) {
    if (!parent) return;
    for (size_t i = 0; i < parent->ChildCount(); ++i) Engine::Current()->Destroy(parent->Child(i));
}

// Back to the idle pose at once. Idle has no way out on "idle", so the trigger is set only from a
// walk: left set on an idle character it would cut its next walk short. A character caught in or
// inside a vent has no trigger back to idle at all, so it is put there directly.
void StandIdle(CPlayer* character) {
    Animator* anim = character->anim.Get();
    if (!anim) return;
    anim->ResetTrigger("walk");
    if (character->IsWalking())
        character->SetTrigger("idle");
    else if (!character->IsIdle() && !anim->CurrentStateName().empty())
        anim->Play("Idle");
}

}  // namespace

AGameController* MatchMeeting::Game() const {
    return AGameController::instance.Get();
}

// Relies on the human being first in activePlayers, because PrepareVoting binds entry i to row i.
// StartVoting makes the same assumption when it lets computers vote from row 1 on.
VoteItem* MatchMeeting::HumanRow() const {
    return voteItems.empty() ? nullptr : voteItems.front().Get();
}

void MatchMeeting::PlayClip(const std::string& clip) {
    if (clip.empty()) return;
    if (auto* source = GetComponent<AudioSource>())
        source->PlayOneShot(clip);
    else
        Log::Warn("match: the controller has no AudioSource for the sound \"", clip, "\"");
}

// Goes from the back so that erasing a row does not shift those still to be visited. With 10 rows
// and 6 players, rows 9 down to 6 are hidden and dropped. Each is hidden before the erase, while
// its handle is still at hand.
void MatchMeeting::TrimVoteItems(int numPlayers) {
    for (int i = static_cast<int>(voteItems.size()) - 1; i >= numPlayers; --i) {
        if (voteItems[i] && voteItems[i]->Object()) voteItems[i]->Object()->SetActive(false);
        voteItems.erase(voteItems.begin() + i);
    }
}

// --- the meeting start ---

void MatchMeeting::ReportBody(CPlayer* caller, Player_AI* body) {
    AGameController* game = Game();
    if (!game || game->discussing || game->gameCompleted) return;
    game->discussing = true;
    reporter = caller;
    reportedBody = body;
    // OpenPanel reads this flag after the delay to know which of the two announcements to take
    // down.
    bodyReported = body != nullptr;
    Announce(caller, body);
    for (const Handle<Player_AI>& dead : game->deadAIs)
        if (dead) dead->Object()->SetActive(false);
    for (const Handle<Player_AI>& ai : game->playerAIs)
        if (ai) SeatCrewMember(ai.Get());
    if (game->player) SeatHuman(game->player.Get());
    FreezeMap();
    // PrepareVoting below still runs in this call, so the rows and the vote table are ready well
    // before the panel opens and the voting routine uses them.
    Invoke([this] { OpenPanel(); }, PANEL_DELAY);
    PrepareVoting(caller);
}

// A body decides the kind of announcement, whoever the caller is. An emergency without a caller is
// still announced, with the caller's images set to no material.
void MatchMeeting::Announce(CPlayer* caller, Player_AI* body) {
    if (body) {
        SetActiveIfSet(report, true);
        if (reportBodyImage) reportBodyImage->material = body->material;
        PlayClip(REPORT_CLIP);
        return;
    }
    SetActiveIfSet(callEmergency, true);
    Material* look = caller ? caller->material : nullptr;
    if (meetingCallerImage) meetingCallerImage->material = look;
    if (meetingCallerHandImage) meetingCallerHandImage->material = look;
    PlayClip(callEmergencyClip);
}

void MatchMeeting::SeatCrewMember(Player_AI* ai) {
    // The walk is a path tween; a path still being searched would start a new one on a later frame.
    Tweens::Get().KillObject(ai->Object()->Id());
    if (ai->seeker) ai->seeker->CancelCurrentPathRequest();
    StandIdle(ai);
    ai->Object()->SetPosition(ai->startingPoint);
    ai->needIdle = false;
    ai->goingToEmergency = false;
    ai->reachedDestination = false;
}

void MatchMeeting::SeatHuman(Player* human) {
    // Tweens are killed and the velocity is zeroed before the move; otherwise a movement still
    // under way would carry the human off the seat again.
    Tweens::Get().KillObject(human->Object()->Id());
    if (human->rb) human->rb->SetVelocity({0, 0});
    human->Object()->SetPosition(human->startingPoint);
    human->Object()->SetActive(true);
    StandIdle(human);
    if (human->lightOverlay) {
        // A scale tween still running on the overlay would overwrite the fixed scale set next, so
        // it is ended first.
        Tweens::Get().KillObject(human->lightOverlay->Id());
        human->lightOverlay->localScale = {LIGHT_OVERLAY_OPEN_SCALE, LIGHT_OVERLAY_OPEN_SCALE, 1};
        human->lightOverlay->SetActive(false);
    }
    if (human->insideVent) {
        if (human->vent) human->vent->RemoveDirections();
        human->insideVent = false;
    }
    // Hidden on the way into a vent; the human sits at the table by name like everyone else.
    if (human->usernameText) human->usernameText->Object()->SetActive(true);
    human->venting = false;
    human->needIdle = false;
}

void MatchMeeting::FreezeMap() {
    AGameController* game = Game();
    Camera* camera = Camera::Main();
    FollowPlayer* follow = camera ? camera->GetComponent<FollowPlayer>() : nullptr;
    // The main camera's own FollowPlayer comes first and the controller's handle is the fallback.
    // The camera is stopped even if there are no actions to freeze.
    if (!follow && game) follow = game->followPlayer.Get();
    if (follow) follow->SetEnabled(false);
    if (!game || !game->actions) return;
    game->actions->StopKillTimer();
    ShowObjectOf(game->actions->killButton, false);
    ShowObjectOf(game->actions->ventButton, false);
    // The countdown reads as part of the kill button; it shows again when the count starts anew.
    ShowObjectOf(game->actions->killCoolDownText, false);
}

void MatchMeeting::PrepareVoting(CPlayer* speakerCharacter) {
    AGameController* game = Game();
    if (!game) return;
    size_t living = game->activePlayers.size();
    for (size_t i = 0; i < living && i < voteItems.size(); ++i) {
        if (!voteItems[i]) continue;
        CPlayer* character = game->activePlayers[i].Get();
        voteItems[i]->SetPlayer(character);
        // The check on character keeps an empty row unmarked when the meeting has no speaker, as
        // two null pointers would compare equal.
        if (voteItems[i]->speaker)
            voteItems[i]->speaker->SetActive(character && character == speakerCharacter);
    }
    // The dead follow the living, the most recent death first.
    size_t dead = game->deadAIs.size();
    // With 4 living and 2 dead, k = 1 puts deadAIs[1] in row 4 and k = 2 puts deadAIs[0] in row 5.
    // Dead characters without a row are passed over.
    for (size_t k = 1; k <= dead; ++k) {
        size_t row = living - 1 + k;
        if (row >= voteItems.size() || !voteItems[row]) continue;
        voteItems[row]->SetPlayer(game->deadAIs[dead - k].Get());
    }
    DestroyChildren(skipResultTr.Get());
    // NO_SUSPICION is -1, so a voteValue of 0 already counts as suspicion and leads to
    // SuspicionTable. EvenTable is used only if no crew member has a value above -1.
    float highest = NO_SUSPICION;
    for (const Handle<Player_AI>& ai : game->playerAIs)
        if (ai) highest = std::max(highest, ai->voteValue);
    if (highest != NO_SUSPICION)
        GetVoteResult(highest);
    else
        voteResult = EvenTable(static_cast<int>(game->playerAIs.size()));
    tallied = false;
    ejected = nullptr;
    skipped = false;
}

// --- the vote table ---

std::vector<float> MatchMeeting::SuspicionTable(float impostorValue, int crew) {
    // Entry 0 is the human's row. An impostorValue of 60 with a crew of 4 gives 60, 5, 5, 5, 5:
    // half of the remaining 40 is spread over the crew and the other 20 is left for skips. The
    // early return avoids dividing by zero.
    std::vector<float> table{impostorValue};
    if (crew <= 0) return table;
    table.insert(table.end(), crew, (100 - impostorValue) / (2.0f * crew));
    return table;
}

std::vector<float> MatchMeeting::EvenTable(int crew) {
    // The entries add up to 50, so at least half of the draws end as skips. A crew of 4 gives five
    // entries of 10; a crew of 0 or less gives a single 50, and the divisor is never zero.
    int rows = std::max(crew, 0) + 1;
    return std::vector<float>(rows, 50.0f / rows);
}

std::vector<float> MatchMeeting::GetVoteResult(float impostorValue) {
    AGameController* game = Game();
    int crew = game ? static_cast<int>(game->playerAIs.size()) : 0;
    voteResult = SuspicionTable(impostorValue, crew);
    return voteResult;
}

// Takes the entries off r one by one until it is used up. On the table 60, 5, 5, 5, 5 with voter
// row 2, r = 63 leaves 3 after row 0 and lands on row 1, while r = 80 still has 5 left at the end
// and skips. The voter's own share thus adds to the chance of a skip.
int MatchMeeting::DrawVote(const std::vector<float>& table, int voterRow, float r) {
    for (int j = 0; j < static_cast<int>(table.size()); ++j) {
        if (j == voterRow) continue;  // no one votes for himself
        r -= table[j];
        if (r <= 0) return j;
    }
    return -1;
}

// --- the panel and the countdown ---

void MatchMeeting::OpenPanel() {
    SetActiveIfSet(bodyReported ? report : callEmergency, false);
    SetActiveIfSet(chat, true);
    if (chatContent) {
        chatContent->localPosition = {0, PANEL_SLIDE_FROM_Y, 0};
        DoLocalMove(chatContent.Get(), Vec3{0, 0, 0}, PANEL_SLIDE_SECONDS);
    }
    ShowSkipConfirm(false);
    // Routines left from an earlier meeting are stopped first; two countdowns at once would both
    // lower voteTimer, and two voting routines would both cast votes.
    StopRoutine(voteTimerHandle);
    voteTimerHandle = StartRoutine(SetVoteTimer(VOTE_SECONDS));
    StopRoutine(votingHandle);
    votingHandle = StartRoutine(StartVoting());
}

std::string MatchMeeting::CountdownText(int seconds) {
    if (seconds <= 0) return COUNTDOWN_ENDED;
    return COUNTDOWN_PREFIX + std::to_string(seconds) + COUNTDOWN_SUFFIX;
}

Routine MatchMeeting::SetVoteTimer(int time) {
    voteTimer = time;
    while (true) {
        // The label is set before the check for the end, so the final pass at 0 still shows
        // COUNTDOWN_ENDED.
        if (voteTimeText) voteTimeText->SetText(CountdownText(voteTimer));
        if (voteTimer <= 0) co_return;
        co_await Wait(1);
        voteTimer -= 1;
    }
}

// --- the vote ---

Routine MatchMeeting::StartVoting() {
    ejected = nullptr;
    skipped = false;
    tallied = false;
    skipVoted.clear();
    // The moments fall 2 to 10 seconds after the start, inside the 15 seconds of the countdown, so
    // the computers have normally all voted before time runs out. Row 0 gets a moment too, but the
    // loop below does not use it.
    for (const Handle<VoteItem>& row : voteItems)
        if (row && row->IsAlive())
            row->voteTime = Time::Seconds() + Random::Range(FIRST_VOTE_MIN, FIRST_VOTE_MAX);
    co_await Wait(VOTING_OPENS);
    while (true) {
        for (int i = 1; i < static_cast<int>(voteItems.size()); ++i) {
            VoteItem* row = voteItems[i].Get();
            if (row && row->IsAlive() && !row->voted && Time::Seconds() >= row->voteTime) CastComputerVote(i);
        }
        co_await Wait(VOTE_CHECK_PERIOD);
        if (voteTimer <= 0) {
            // Time is up: a human who never chose abstains.
            VoteItem* human = HumanRow();
            if (human && !human->voted) {
                // The abstention goes into skipVoted, so Tally weighs it like a chosen skip and
                // the reveal shows it among the skips.
                human->voted = true;
                skipVoted.push_back(human);
            }
            break;
        }
        if (EveryLivingRowVoted()) break;
    }
    CountVotes();
}

// The caller has checked that the row exists. A draw of -1, or one that lands on a row that is
// missing from the panel, is filed as a skip, so the vote is not lost.
void MatchMeeting::CastComputerVote(int row) {
    VoteItem* voter = voteItems[row].Get();
    voter->MarkVoted();
    int target = DrawVote(voteResult, row, Random::Range(0.0f, 100.0f));
    if (target >= 0 && target < static_cast<int>(voteItems.size()) && voteItems[target])
        voteItems[target]->votedme.push_back(voter);
    else
        skipVoted.push_back(voter);
    PlayClip(VOTE_CLIP);
}

// Missing and dead rows count as done, otherwise the vote could end only by the clock.
bool MatchMeeting::EveryLivingRowVoted() const {
    return std::all_of(voteItems.begin(), voteItems.end(),
                       [](const Handle<VoteItem>& row) { return !row || !row->IsAlive() || row->voted; });
}

// Returns row indices, not vote counts: 1, 3, 3 gives the order 1, 2, 0.
std::vector<int> MatchMeeting::RankRows(const std::vector<int>& votesReceived) {
    std::vector<int> order(votesReceived.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return votesReceived[a] > votesReceived[b]; });
    return order;
}

// The skip test comes first, so votes of 1 and 1 against 3 skips are a skip and not a tie. Votes
// of 3 and 1 with 2 skips eject the first row; 2 and 2 with 1 skip, or 2 and 1 with 2 skips, are
// ties. With no votes at all everything is 0, which is a tie too.
MatchMeeting::Verdict MatchMeeting::Tally(const std::vector<int>& votesReceived, int skips) {
    std::vector<int> order = RankRows(votesReceived);
    int top = order.empty() ? 0 : votesReceived[order[0]];
    int second = order.size() < 2 ? 0 : votesReceived[order[1]];
    if (top < skips) return {-1, true};
    if (top == second || top == skips) return {-1, false};
    return {order[0], false};
}

void MatchMeeting::CountVotes() {
    std::vector<int> received;
    // A missing row is entered as 0 instead of being left out, so that indices in received match
    // those in voteItems. An ejected row must have beaten the runner-up, so it is not a missing
    // one.
    for (const Handle<VoteItem>& row : voteItems) received.push_back(row ? row->VotesReceived() : 0);
    Verdict verdict = Tally(received, static_cast<int>(skipVoted.size()));
    ejected = verdict.ejectedRow >= 0 ? voteItems[verdict.ejectedRow]->player : Handle<CPlayer>();
    skipped = verdict.skip;
    tallied = true;
    Log::Info("match: the vote is counted: ",
              ejected ? ejected->Username() + " is ejected" : (skipped ? "skipped" : "a tie"));
    StopRoutine(revealHandle);
    // The callback reads ejected and skipped when the reveal ends, not now, so both must keep
    // their values until then. A skip and a tie both pass a null character; skipped tells them
    // apart.
    revealHandle = StartRoutine(ShowVoteResult([this] {
        AGameController* game = Game();
        if (game) game->ShowAfterVoteScreen(ejected.Get(), skipped);
    }));
}

// --- the reveal ---

Routine MatchMeeting::ShowVoteResult(std::function<void()> onComplete) {
    // Pass n shows the nth vote of every row and of the skips together. With 3 votes on one row
    // and 1 on another, passes 0 to 2 add avatars, and pass 3 adds none and ends the loop after
    // its wait. Votes beyond REVEAL_MAX_PASSES are counted but not shown. onComplete is taken by
    // value so that it outlives the caller's temporary across the waits.
    for (size_t pass = 0;; ++pass) {
        bool added = false;
        for (const Handle<VoteItem>& row : voteItems) {
            if (!row || row->votedme.size() <= pass) continue;
            const Handle<VoteItem>& voter = row->votedme[pass];
            // A voter that is gone still gets an avatar, without a material, so the number shown
            // matches the votes.
            AddSmallAvatar(row->resultTr.Get(), voter && voter->player ? voter->player->material : nullptr);
            added = true;
        }
        if (skipVoted.size() > pass) {
            const Handle<VoteItem>& voter = skipVoted[pass];
            AddSmallAvatar(skipResultTr.Get(), voter && voter->player ? voter->player->material : nullptr);
            added = true;
        }
        co_await Wait(REVEAL_STEP);
        if (!added || pass + 1 >= static_cast<size_t>(REVEAL_MAX_PASSES)) break;
    }
    if (onComplete) onComplete();
}

void MatchMeeting::AddSmallAvatar(GameObject* parent, Material* material) {
    if (!parent) return;
    GameObject* avatar = Engine::Current()->Instantiate(smallAvatarTemplate, parent);
    Image* image = avatar ? avatar->GetComponent<Image>() : nullptr;
    if (!image) {
        Log::Error("match: the small avatar template \"", smallAvatarTemplate, "\" gives no Image");
        return;
    }
    image->material = material;
}

// --- the human's skip ---

void MatchMeeting::ShowSkipConfirm(bool shown) {
    SetActiveIfSet(skipVoteOk, shown);
    SetActiveIfSet(skipVoteCancel, shown);
}

void MatchMeeting::OnSkipVoteClick() {
    VoteItem* human = HumanRow();
    if (!human || human->voted) return;
    // The skip button works as a toggle: a second click closes the confirmation. Without an OK
    // button to ask, it asks to show.
    ShowSkipConfirm(!(skipVoteOk && skipVoteOk->ActiveSelf()));
}

void MatchMeeting::OnSkipOkClick() {
    VoteItem* human = HumanRow();
    // The buttons close before the check, because time may have run out while they were open;
    // StartVoting has then already recorded the human as a skip, and a second entry would count
    // twice.
    ShowSkipConfirm(false);
    if (!human || human->voted) return;
    human->MarkVoted();
    skipVoted.push_back(human);
    // A row's confirm buttons left open would offer a second vote.
    for (const Handle<VoteItem>& row : voteItems)
        if (row) row->ShowConfirmButtons(false);
    PlayClip(VOTE_CLIP);
}

void MatchMeeting::OnSkipCancelClick() {
    ShowSkipConfirm(false);
}

// Run-time state such as voteResult, ejected and tallied is registered next to the scene
// references, while bodyReported and the routine handles are not.
DECLARE_COMPONENT(MatchMeeting) {
    using M = MatchMeeting;
    t.Base<Component>();
    t.Field("report", &M::report);
    t.Field("reportBodyImage", &M::reportBodyImage);
    t.Field("callEmergency", &M::callEmergency);
    t.Field("meetingCallerImage", &M::meetingCallerImage);
    t.Field("meetingCallerHandImage", &M::meetingCallerHandImage);
    t.Field("callEmergencyClip", &M::callEmergencyClip);
    t.Field("chat", &M::chat);
    t.Field("chatContent", &M::chatContent);
    t.Field("voteItems", &M::voteItems);
    t.Field("skipVoteOk", &M::skipVoteOk);
    t.Field("skipVoteCancel", &M::skipVoteCancel);
    t.Field("voteTimeText", &M::voteTimeText);
    t.Field("smallAvatarTemplate", &M::smallAvatarTemplate);
    t.Field("skipResultTr", &M::skipResultTr);
    t.Field("voteResult", &M::voteResult);
    t.Field("skipVoted", &M::skipVoted);
    t.Field("voteTimer", &M::voteTimer);
    t.Field("reporter", &M::reporter);
    t.Field("reportedBody", &M::reportedBody);
    t.Field("ejected", &M::ejected);
    t.Field("skipped", &M::skipped);
    t.Field("tallied", &M::tallied);
    t.Method("ReportBody", &M::ReportBody);
    t.Method("GetVoteResult", &M::GetVoteResult);
    t.Method("OnSkipVoteClick", &M::OnSkipVoteClick);
    t.Method("OnSkipOkClick", &M::OnSkipOkClick);
    t.Method("OnSkipCancelClick", &M::OnSkipCancelClick);
}
