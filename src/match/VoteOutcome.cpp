/*
 * Plays the ejection screen on a fixed timetable, then ends the match or hands control back.
 * ShowAfterVoteScreen resets the labels, applies the ejection, starts the typing routine and
 * schedules the flight and the next step, which run without waiting for one another. What comes
 * next is chosen at the start but carried out NEXT_STEP_AFTER seconds later. Only the Resume
 * outcome goes through CloseScreen, which fades the screen out and then calls OnReportingComplete
 * to restart play.
 */
#include "match/VoteOutcome.h"

#include <algorithm>

#include "characters/CPlayer.h"
#include "characters/Player_AI.h"
#include "match/AGameController.h"
#include "match/FollowPlayer.h"
#include "match/MatchActions.h"
#include "match/MatchEnd.h"
#include "match/MatchMeeting.h"
#include "monetization/Interstitials.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/TextRender.h"
#include "platform/time/Random.h"
#include "platform/time/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace {

// The ejected figure enters from the left edge, drifts across and leaves on the right while it
// makes one slow turn.
const Vec3 FLIGHT_START{-820, 17, 0};
constexpr float FLIGHT_ENTER_X = -200;
constexpr float FLIGHT_EXIT_X = 820;
constexpr float FLIGHT_ENTER_SECONDS = 0.3f;
constexpr float FLIGHT_CROSS_SECONDS = 4;
constexpr float FLIGHT_TURN_DEGREES = 360;

// Changes x alone: y and z are taken from where the object is at the moment of the call.
Tween MoveLocalX(GameObject* object, float x, float seconds) {
    Vec3 to = object->localPosition;
    to.x = x;
    return DoLocalMove(object, to, seconds);
}

}  // namespace

AGameController* VoteOutcome::Game() const {
    return AGameController::instance.Get();
}

// Reads each character's length from its lead byte, then shortens it if the bytes that follow do
// not belong to it. For "是 " the bytes E6 98 AF 20 give the ends 3 and 4. An empty text gives no
// ends.
std::vector<size_t> VoteOutcome::CharacterEnds(const std::string& text) {
    std::vector<size_t> ends;
    for (size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80           ? 1
                        : (lead >> 5) == 0x6  ? 2
                        : (lead >> 4) == 0xE  ? 3
                        : (lead >> 3) == 0x1E ? 4
                                              : 1;
        // A broken sequence still advances: each stray byte counts as one character.
        size_t end = std::min(i + length, text.size());
        // Stops at the first byte that is not a continuation byte. With E6 41 the lead announces
        // three bytes, but 41 starts a new character, so the ends are 1 and 2. Since end stays at
        // least i + 1, the outer loop cannot stall.
        for (size_t k = i + 1; k < end; ++k)
            if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) end = k;
        ends.push_back(end);
        i = end;
    }
    return ends;
}

VoteOutcome::Lines VoteOutcome::LinesFor(const std::string& ejectedName, bool ejectedIsImpostor) {
    // The match has a single impostor, so the number left is 0 once it is ejected and 1 otherwise.
    int impostorsLeft = ejectedIsImpostor ? 0 : 1;
    Lines lines{ejectedName, std::to_string(impostorsLeft)};
    lines.message.append(ejectedIsImpostor ? IS_TEXT : IS_NOT_TEXT).append(IMPOSTOR_TEXT);
    lines.below.append(REMAIN_TEXT);
    return lines;
}

VoteOutcome::Lines VoteOutcome::LinesForNobody(bool skip) {
    return {skip ? SKIPPED_TEXT : TIE_TEXT, ONE_IMPOSTOR_TEXT};
}

// A null rejectedPlayer means nobody was ejected, and only then does skip matter, to tell a skip
// from a tie. Nominal timetable: the flight starts at 0.5 s, typing at 2 s, and the next step
// comes at 6 s. A message of 20 characters is typed by 3 s, and the lower line pops up from 4.5 s
// to 4.9 s. Beyond about 42 characters the pop would run past the next step, so lengthen
// NEXT_STEP_AFTER along with longer texts or slower typing.
void VoteOutcome::ShowAfterVoteScreen(CPlayer* rejectedPlayer, bool skip) {
    AGameController* game = Game();
    Audio::PlayEffect(EJECT_SOUND);
    if (afterVote) {
        afterVote->SetActive(true);
        if (auto* back = afterVote->GetComponent<Image>()) {
            back->SetAlpha(0);
            DoFade(back, 1, SCREEN_FADE_SECONDS);
        }
    }
    // Scale zero hides the line until ShowMessageFx pops it up. Alpha has to be restored because
    // CloseScreen faded both labels to 0 after the previous vote.
    if (afterVoteBelowText) {
        afterVoteBelowText->Object()->localScale = {0, 0, 0};
        afterVoteBelowText->SetAlpha(1);
    }
    if (afterVoteMessageText) {
        afterVoteMessageText->SetText("");
        afterVoteMessageText->SetAlpha(1);
    }
    // Hidden until the flight starts, so the figure of an earlier ejection does not appear on a
    // skip or a tie.
    ShowObjectOf(afterVotePlayerImage, false);

    Lines lines = LinesForNobody(skip);
    bool impostorEjected = false;
    if (rejectedPlayer) {
        impostorEjected = rejectedPlayer->isImpostor;
        // Must come before the choice of the next step below, which counts playerAIs and has to
        // see the ejection already applied.
        if (!impostorEjected) EjectFromTheCrew(rejectedPlayer);
        lines = LinesFor(rejectedPlayer->Username(), impostorEjected);
        // The flight starts later, so it gets a handle it can test then, not a raw pointer to a
        // character that may be gone.
        Handle<CPlayer> ejected(rejectedPlayer);
        Invoke([this, ejected] { StartEjectionFlight(ejected); }, FLIGHT_AFTER);
    }
    if (afterVoteBelowText) {
        afterVoteBelowText->SetText(lines.below);
        CentreVisibleWords(afterVoteBelowText.Get(), lines.below, belowHome);
    }
    if (afterVoteMessageText) CentreVisibleWords(afterVoteMessageText.Get(), lines.message, messageHome);
    // Two typing routines at once would overwrite each other's text in the same label.
    StopRoutine(typing);
    typing = StartRoutine(ShowMessageFx(lines.message));

    // Decided now, on the roster as the vote left it.
    Next next = impostorEjected                         ? Next::Defeat
                : (game && game->playerAIs.size() == 1) ? Next::Victory
                                                        : Next::Resume;
    Invoke(
        [this, next] {
            // Looked up again instead of capturing game, since six seconds have passed since the
            // choice was made.
            AGameController* g = Game();
            if (next == Next::Resume)
                CloseScreen();
            else if (g)
                g->EndGame(next == Next::Victory);
        },
        NEXT_STEP_AFTER);
}

void VoteOutcome::CentreVisibleWords(Label* label, const std::string& text, LineHome& home) {
    // A centred label counts the trailing spaces that keep the typing going after the last word;
    // the line moves right by half their width so that the words themselves sit in the middle.
    RectTransform* rect = label->GetRectTransform();
    if (!rect) return;
    Vec2 at = rect->AnchoredPosition();
    // Keeps the x the scene gave the line, once. Later calls start from it, not from the already
    // shifted position: with 300 wide in all and 200 of words, each call gives home + 50, where
    // adding to the current x would drift to 100 on the second vote.
    if (!home.known) home = {true, at.x};
    size_t wordsEnd = text.find_last_not_of(' ');
    std::string words = wordsEnd == std::string::npos ? std::string() : text.substr(0, wordsEnd + 1);
    int whole = TextRender::Measure(text, label->fontSize, label->bold).x;
    int visible = TextRender::Measure(words, label->fontSize, label->bold).x;
    rect->SetAnchoredPosition({home.x + static_cast<float>(whole - visible) / 2, at.y});
}

void VoteOutcome::EjectFromTheCrew(CPlayer* ejected) {
    // No death animation and no body: the ejected crew member simply leaves the map.
    ejected->Object()->SetActive(false);
    ejected->isDead = true;
    AGameController* game = Game();
    if (auto* ai = dynamic_cast<Player_AI*>(ejected); ai && game)
        game->MarkDead(ai);
    else if (game)
        Log::Warn("match: an ejected character who is not the impostor is not a crew member");
}

void VoteOutcome::StartEjectionFlight(Handle<CPlayer> ejected) {
    if (!afterVotePlayerImage) return;
    GameObject* figure = afterVotePlayerImage->Object();
    figure->SetActive(true);
    if (ejected) afterVotePlayerImage->material = ejected->material;
    // The figure is reused for each ejection, so its pose is reset before the tweens start from
    // it.
    figure->localRotation = 0;
    figure->localPosition = FLIGHT_START;
    Handle<GameObject> flying(figure);
    // Two chained moves: a quick entry to x = -200 in 0.3 s, then a steady 1020 units in 4 s, or
    // 255 per second. The turn starts together with the entry and so ends 0.3 s before the figure
    // is out.
    MoveLocalX(figure, FLIGHT_ENTER_X, FLIGHT_ENTER_SECONDS).OnComplete([flying] {
        if (flying) MoveLocalX(flying.Get(), FLIGHT_EXIT_X, FLIGHT_CROSS_SECONDS).SetEase(Ease::Linear);
    });
    DoRotate(figure, FLIGHT_TURN_DEGREES, FLIGHT_CROSS_SECONDS).SetEase(Ease::OutSine);
}

// The message is taken by value because the coroutine outlives the caller's local Lines; a
// reference would dangle after the first wait.
Routine VoteOutcome::ShowMessageFx(std::string message) {
    co_await Wait(TYPE_AFTER);
    for (size_t end : CharacterEnds(message)) {
        if (afterVoteMessageText) afterVoteMessageText->SetText(message.substr(0, end));
        co_await Wait(TYPE_STEP);
    }
    co_await Wait(BELOW_AFTER_TYPING);
    if (afterVoteBelowText)
        DoScale(afterVoteBelowText->Object(), Vec3{1, 1, 1}, BELOW_POP_SECONDS).SetEase(Ease::OutBack);
}

void VoteOutcome::CloseScreen() {
    AGameController* game = Game();
    if (game && game->meeting && game->meeting->chat) game->meeting->chat->SetActive(false);
    if (afterVote)
        if (auto* back = afterVote->GetComponent<Image>()) DoFade(back, 0, SCREEN_FADE_SECONDS);
    if (afterVoteMessageText) DoFade(afterVoteMessageText.Get(), 0, SCREEN_FADE_SECONDS);
    if (afterVoteBelowText) DoFade(afterVoteBelowText.Get(), 0, SCREEN_FADE_SECONDS);
    Interstitials::RequestGated();
    // The object is switched off only once the fade has had its time, and play resumes after that,
    // so the characters do not start moving behind a visible screen.
    Invoke(
        [this] {
            if (afterVote) afterVote->SetActive(false);
            OnReportingComplete();
        },
        SCREEN_FADE_SECONDS);
}

void VoteOutcome::OnReportingComplete() {
    AGameController* game = Game();
    if (!game) return;
    if (game->meeting) game->meeting->voteResult.clear();
    game->discussing = false;

    FollowPlayer* follow = game->followPlayer.Get();
    // Falls back to the main camera's component when the controller has no follower set.
    if (!follow)
        if (Camera* camera = Camera::Main()) follow = camera->GetComponent<FollowPlayer>();
    if (follow) follow->SetEnabled(true);

    if (game->actions) {
        ShowObjectOf(game->actions->killButton, true);
        ShowObjectOf(game->actions->ventButton, true);
    }
    for (Handle<Player_AI>& ai : game->playerAIs) {
        if (!ai) continue;
        ai->voteValue = -1;
        // The callback runs after this loop has ended, so it holds its own handle instead of the
        // reference into playerAIs. The random delays keep the crew from all setting off at the
        // same moment.
        Handle<Player_AI> wanderer = ai;
        ai->Invoke(
            [wanderer] {
                if (wanderer) wanderer->FreeMove();
            },
            Random::Range(0.0f, AGameController::FREE_MOVE_MAX_DELAY));
    }
    game->StartRoutine(game->EnableLightOverlayBack());
    if (game->actions) game->actions->StartKillTimer(MatchActions::START_KILL_COOLDOWN);
}

DECLARE_COMPONENT(VoteOutcome) {
    t.Base<Component>();
    t.Field("afterVote", &VoteOutcome::afterVote);
    t.Field("afterVoteMessageText", &VoteOutcome::afterVoteMessageText);
    t.Field("afterVoteBelowText", &VoteOutcome::afterVoteBelowText);
    t.Field("afterVotePlayerImage", &VoteOutcome::afterVotePlayerImage);
    t.Method("ShowAfterVoteScreen", &VoteOutcome::ShowAfterVoteScreen);
    t.Method("OnReportingComplete", &VoteOutcome::OnReportingComplete);
}
