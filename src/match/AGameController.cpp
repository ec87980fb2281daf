/*
 * Puts a match's characters on the map, keeps the lists of the living and the dead, and passes
 * other calls on to the components that carry out the match's phases. Starting completes the
 * shared roster and hands over to the intro, or goes straight to InitGame when there is none.
 * InitGame seats the human and the computer characters, and once they stand it starts the vent
 * watch and the kill timer. MarkDead later moves a computer character from the living lists to the
 * dead one. The registration at the end also shows the phases' own fields under this controller's
 * name.
 */
#include "match/AGameController.h"

#include <algorithm>
#include <cmath>

#include "app/Const.h"
#include "app/RateDialog.h"
#include "app/SharedData.h"
#include "characters/CPlayer.h"
#include "characters/Player.h"
#include "characters/PlayerPreview.h"
#include "characters/Player_AI.h"
#include "characters/UpdateSortingLayer.h"
#include "match/FollowPlayer.h"
#include "match/MatchActions.h"
#include "match/MatchEnd.h"
#include "match/MatchIntro.h"
#include "match/MatchMeeting.h"
#include "match/Vent.h"
#include "match/VoteItem.h"
#include "match/VoteOutcome.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/time/Random.h"
#include "platform/time/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "roster/MatchSettings.h"
#include "roster/MatchSetup.h"

namespace {

// The light overlay shrinks from the open to the closed scale, 5 to 2 in one second, both when the
// match begins and when EnableLightOverlayBack brings it back.
constexpr float LIGHT_OPEN_SCALE = 5;
constexpr float LIGHT_CLOSED_SCALE = 2;
constexpr float LIGHT_CLOSE_SECONDS = 1;
// World units between the human and the camera, measured in the plane.
constexpr float LIGHT_BACK_CAMERA_DISTANCE = 0.5f;

}  // namespace

// Seat k of n, counter-clockwise from the point to the right of the centre. With n = 4, seat 1 is
// at 360 * 1 / 4 = 90 degrees, straight above the centre by the radius, and seat 2 at 180 degrees
// is to its left. An n of zero or less gives the centre itself, which also keeps the division
// below from a zero.
Vec3 AGameController::SeatPoint(int k, int n, float radius, Vec3 centre) {
    if (n <= 0) return centre;
    // Straight from the angle rather than by repeated turns, so the last seat carries no drift.
    double degrees = 360.0 * k / n;
    double radians = degrees * 3.14159265358979323846 / 180.0;
    return centre + Vec3{static_cast<float>(radius * std::cos(radians)),
                         static_cast<float>(radius * std::sin(radians)), 0};
}

void AGameController::OnCreated() {
    BaseController::OnCreated();
    instance = this;
}

void AGameController::OnDestroyed() {
    // Another controller may have taken the static in its own OnCreated before this one goes;
    // clearing it without the test would lose that newer one.
    if (instance == this) instance = nullptr;
}

// Completes the roster before the intro runs, so the intro finds an entry for each character.
// Without a SharedData both table sizes are passed as 0.
void AGameController::OnStart() {
    numPlayers = MatchSettings::NumPlayers();
    int colorCount = sharedData ? static_cast<int>(sharedData->materials.size()) : 0;
    int hatCount = sharedData ? static_cast<int>(sharedData->hats.size()) : 0;
    MatchSetup::CompleteRoster(GameState::playerDatas, numPlayers, colorCount, hatCount);
    if (intro)
        intro->Run(this);
    else {
        Log::Error("match: the controller has no intro; play starts at once");
        InitGame();
    }
}

// Creates the match's characters once. It relies on CompleteRoster leaving at least numPlayers
// entries, since the roster and the seats are indexed up to numPlayers - 1 below, and on
// numPlayers being at least 1, since the human takes entry 0 of both.
void AGameController::InitGame() {
    // A second pass would create another set of characters and append them to activePlayers and to
    // the sorter's list, neither of which is emptied here.
    if (initialized) {
        Log::Warn("match: InitGame asked twice; the roster is already on the map");
        return;
    }
    initialized = true;
    Engine* engine = Engine::Current();
    numPlayers = MatchSettings::NumPlayers();
    float speed = MatchSettings::PlayerSpeed();
    int colorCount = sharedData ? static_cast<int>(sharedData->materials.size()) : 0;
    int hatCount = sharedData ? static_cast<int>(sharedData->hats.size()) : 0;
    // The stored number may have changed since the intro read it (the driver, a second window).
    MatchSetup::CompleteRoster(GameState::playerDatas, numPlayers, colorCount, hatCount);
    // A reference to the shared roster, not a copy: the looks read below are the ones the lobby
    // left, as completed just above.
    std::vector<PlayerData>& roster = GameState::playerDatas;

    // Seats: the first numPlayers children of the seat parent, on a circle about its origin.
    startingPoints.clear();
    // Adds one point for each k even where a seat is missing, so startingPoints ends with exactly
    // numPlayers entries and the indexing below stays in range.
    for (int k = 0; k < numPlayers; ++k) {
        GameObject* seat = startingPointsParent ? startingPointsParent->Child(k) : nullptr;
        if (!seat) {
            Log::Error("match: the seat parent has no child ", k, "; the seat is at the origin");
            startingPoints.push_back(SeatPoint(k, numPlayers, Const::STARTING_CIRCLE_RADIUS));
            continue;
        }
        // The circle is laid out in the parent's space and then read back in world space, so
        // moving the parent moves the characters' starts with it.
        seat->localPosition = SeatPoint(k, numPlayers, Const::STARTING_CIRCLE_RADIUS);
        startingPoints.push_back(seat->Position());
    }
    // The human takes entry 0, which before the shuffle is the seat at angle zero; shuffling gives
    // the human and the crew a different arrangement from match to match.
    Random::Shuffle(startingPoints);

    vents.clear();
    // The leading :: is needed because this class has a method named Vent, which hides the type of
    // that name inside its members.
    for (::Vent* v : engine->FindObjectsOfType<::Vent>()) vents.push_back(v);

    // The human, always the impostor.
    GameObject* human = engine->Instantiate(playerTemplate, startingPoints[0]);
    Player* p = human ? human->GetComponent<Player>() : nullptr;
    // A human that cannot be made is logged and the crew is still created; player then stays
    // unset, which is why EnableLightOverlayBack tests it.
    if (!p) {
        Log::Error("match: the template \"", playerTemplate, "\" gives no Player");
    } else {
        player = p;
        p->startingPoint = startingPoints[0];
        p->isImpostor = true;
        if (p->lightOverlay) {
            // Set wide open first, so that the tween has a larger scale to close from.
            p->lightOverlay->localScale = {LIGHT_OPEN_SCALE, LIGHT_OPEN_SCALE, 1};
            DoScale(p->lightOverlay.Get(), Vec3{LIGHT_CLOSED_SCALE, LIGHT_CLOSED_SCALE, 1},
                    LIGHT_CLOSE_SECONDS);
        }
        p->gameController = this;
        p->SetHat(roster[0].hatIndex);
        p->SetColor(roster[0].colorIndex);
        p->SetUsername("You");  // after SetColor, which names a character after its colour
        p->speedCoef = speed;
        // The follower is aimed at the human's light overlay, not at the character object itself.
        if (followPlayer) followPlayer->SetTarget(p->lightOverlay);
        if (updateSortingLayer) updateSortingLayer->players.push_back(Handle<CPlayer>(p));
        activePlayers.push_back(Handle<CPlayer>(p));
    }

    // The crew, each wandering off at its own moment.
    playerAIs.clear();
    // Starts at 1 because roster entry 0 and seat 0 are the human's; i picks both the look and the
    // shuffled seat.
    for (int i = 1; i < numPlayers; ++i) {
        GameObject* object = engine->Instantiate(aiTemplate, startingPoints[i]);
        Player_AI* ai = object ? object->GetComponent<Player_AI>() : nullptr;
        if (!ai) {
            Log::Error("match: the template \"", aiTemplate, "\" gives no Player_AI");
            // The remaining characters would come from the same template, so the first failure
            // ends the loop. Those already made stay in play.
            break;
        }
        ai->startingPoint = startingPoints[i];
        ai->isImpostor = false;
        ai->gameController = this;
        ai->SetHat(roster[i].hatIndex);
        ai->SetColor(roster[i].colorIndex);
        ai->speedCoef = speed;
        // The four limits are this controller's own fields, handed to the computer characters and
        // not to the human.
        ai->limitTop = limitTop;
        ai->limitBottom = limitBottom;
        ai->limitRight = limitRight;
        ai->limitLeft = limitLeft;
        if (updateSortingLayer) updateSortingLayer->players.push_back(Handle<CPlayer>(ai));
        playerAIs.push_back(ai);
        activePlayers.push_back(Handle<CPlayer>(ai));
        // With the delay drawn separately for each character, the crew does not set off in one
        // step.
        ai->Invoke([ai] { ai->FreeMove(); }, Random::Range(0.0f, FREE_MOVE_MAX_DELAY));
    }

    if (meeting) meeting->TrimVoteItems(numPlayers);
    // Comes last, when the characters and the vents are in their lists, so the vent watch and the
    // kill timer begin on a filled map.
    if (actions) {
        actions->StartObservingVenting();
        actions->StartKillTimer(MatchActions::START_KILL_COOLDOWN);
    }
}

// Takes a computer character out of both living lists and appends it to deadAIs. The character
// object itself is not destroyed here. A null, or a character no longer in playerAIs, changes
// nothing, so a repeated call cannot enter the same one twice. The human is not in playerAIs and
// so cannot be marked through this method.
void AGameController::MarkDead(Player_AI* ai) {
    auto living = std::find(playerAIs.begin(), playerAIs.end(), Handle<Player_AI>(ai));
    if (!ai || living == playerAIs.end()) return;
    playerAIs.erase(living);
    deadAIs.push_back(Handle<Player_AI>(ai));
    std::erase(activePlayers, Handle<CPlayer>(ai));
}

// --- the phases' work, by its names ---

Player_AI* AGameController::GetVictim() const {
    // The methods from here to ShowRateDialog hold no rules of their own: they forward to a phase
    // component when the scene has one. Without it a query answers null, 0 or an empty list and a
    // command does nothing, so callers need not test for the component but must accept those
    // answers.
    return actions ? actions->GetVictim() : nullptr;
}
::Vent* AGameController::GetVent() const {
    return actions ? actions->GetVent() : nullptr;
}
Player_AI* AGameController::GetBody() const {
    return actions ? actions->GetBody() : nullptr;
}
Player_AI* AGameController::GetNearestPlayer() const {
    return actions ? actions->GetNearestPlayer() : nullptr;
}
std::vector<Handle<Player_AI>> AGameController::GetVisiblePlayers() const {
    return actions ? actions->GetVisiblePlayers() : std::vector<Handle<Player_AI>>{};
}
int AGameController::GetKillCoolDown() const {
    // The 0 given without an actions component cannot be told apart from a cooldown that really
    // stands at 0.
    return actions ? actions->GetKillCoolDown() : 0;
}
void AGameController::SetKillCoolDown(int value) {
    if (actions) actions->SetKillCoolDown(value);
}
void AGameController::StartKillTimer(int time) {
    if (actions) actions->StartKillTimer(time);
}
void AGameController::Kill() {
    if (actions) actions->Kill();
}
void AGameController::ReportBody() {
    if (actions) actions->ReportBody();
}
// Unlike the version without arguments, which goes to the actions component, this one goes
// straight to the meeting with a named reporter. The body may be null: CallEmergency passes it so.
void AGameController::ReportBody(CPlayer* reporter, Player_AI* body) {
    if (meeting) meeting->ReportBody(reporter, body);
}
void AGameController::CallEmergency(Player_AI* caller) {
    // An emergency call takes the same path as a report, told apart by having no body.
    ReportBody(caller, nullptr);
}
void AGameController::ObserveNearBody(Player_AI* ai, Player_AI* body) {
    if (actions) actions->ObserveNearBody(ai, body);
}
void AGameController::Vent() {
    if (actions) actions->Vent();
}
void AGameController::ObserveVenting() {
    if (actions) actions->ObserveVenting();
}
std::vector<float> AGameController::GetVoteResult(float impostorValue) {
    return meeting ? meeting->GetVoteResult(impostorValue) : std::vector<float>{};
}
void AGameController::AddSmallAvatar(GameObject* parent, Material* material) {
    if (meeting) meeting->AddSmallAvatar(parent, material);
}
void AGameController::OnSkipVoteClick() {
    if (meeting) meeting->OnSkipVoteClick();
}
void AGameController::OnSkipOkClick() {
    if (meeting) meeting->OnSkipOkClick();
}
void AGameController::OnSkipCancelClick() {
    if (meeting) meeting->OnSkipCancelClick();
}
void AGameController::ShowAfterVoteScreen(CPlayer* rejectedPlayer, bool skip) {
    if (outcome) outcome->ShowAfterVoteScreen(rejectedPlayer, skip);
}
void AGameController::OnReportingComplete() {
    if (outcome) outcome->OnReportingComplete();
}
void AGameController::EndGame(bool isVictory) {
    if (ending) ending->EndGame(isVictory);
}
void AGameController::OnReplayClick() {
    if (ending) ending->OnReplayClick();
}
void AGameController::OnQuitClick() {
    if (ending) ending->OnQuitClick();
}
void AGameController::ShowRateDialog() {
    if (ending) ending->ShowRateDialog();
}

// A coroutine: it waits for the camera, then shows the human's light overlay again and shrinks it
// as at the start of the match.
Routine AGameController::EnableLightOverlayBack() {
    // The vision closes in again only once the camera has caught up with the human after a meeting.
    co_await Until([this] {
        Camera* camera = Camera::Main();
        // Ends the wait when there is nothing left to measure, which would otherwise hold the
        // routine for good. With the human gone the test below leaves; with just the camera
        // missing the overlay comes back at once.
        if (!player || !camera) return true;
        // Depth is left out, since a camera standing off from the plane of play would add its
        // distance to the gap. An offset of (0.3, 0.3) is about 0.42 long and ends the wait; (0.4,
        // 0.4) is about 0.57 and goes on waiting.
        Vec2 gap = player->Object()->Position().XY() - camera->Object()->Position().XY();
        return gap.Length() < LIGHT_BACK_CAMERA_DISTANCE;
    });
    // Tested again after the wait, because the human or the overlay may have gone while the
    // routine was suspended.
    if (!player || !player->lightOverlay) co_return;
    player->lightOverlay->SetActive(true);
    // The earlier closing left the overlay at the small scale; without this reset the tween would
    // run from 2 to 2 and show no motion.
    player->lightOverlay->localScale = {LIGHT_OPEN_SCALE, LIGHT_OPEN_SCALE, 1};
    DoScale(player->lightOverlay.Get(), Vec3{LIGHT_CLOSED_SCALE, LIGHT_CLOSED_SCALE, 1}, LIGHT_CLOSE_SECONDS);
}

// The quoted names are the ones used from outside the class, so a C++ member can be renamed freely
// as long as its string stays the same.
DECLARE_COMPONENT(AGameController) {
    using G = AGameController;
    t.Base<BaseController>();
    t.Field("playerTemplate", &G::playerTemplate);
    t.Field("aiTemplate", &G::aiTemplate);
    t.Field("startingPointsParent", &G::startingPointsParent);
    t.Field("updateSortingLayer", &G::updateSortingLayer);
    t.Field("followPlayer", &G::followPlayer);
    t.Field("limitTop", &G::limitTop);
    t.Field("limitBottom", &G::limitBottom);
    t.Field("limitRight", &G::limitRight);
    t.Field("limitLeft", &G::limitLeft);
    t.Field("sharedData", &G::sharedData);
    t.Field("intro", &G::intro);
    t.Field("actions", &G::actions);
    t.Field("meeting", &G::meeting);
    t.Field("outcome", &G::outcome);
    t.Field("ending", &G::ending);

    // The phases' fields, by the names the match's rules use.
    using I = MatchIntro;
    // Via names a handle of this controller and a field of the component behind it. The value
    // lives in the phase component, and this controller keeps no copy to hold in step.
    t.Via("introImpostor", &G::intro, &I::introImpostor);
    t.Via("introCrewmate", &G::intro, &I::introCrewmate);
    t.Via("introOverlay", &G::intro, &I::introOverlay);
    t.Via("impostorText", &G::intro, &I::impostorText);
    t.Via("crewmateText", &G::intro, &I::crewmateText);
    t.Via("belowCrewmateCover", &G::intro, &I::belowCrewmateCover);
    t.Via("introClip", &G::intro, &I::introClip);
    t.Via("lightBackImpostor", &G::intro, &I::lightBackImpostor);
    t.Via("lightBackCrewmate", &G::intro, &I::lightBackCrewmate);
    t.Via("playerPreview", &G::intro, &I::playerPreview);
    t.Via("playerPreviewTemplate", &G::intro, &I::playerPreviewTemplate);
    t.Via("playerLine", &G::intro, &I::playerLine);
    using A = MatchActions;
    t.Via("killButton", &G::actions, &A::killButton);
    t.Via("ventButton", &G::actions, &A::ventButton);
    t.Via("reportButton", &G::actions, &A::reportButton);
    t.Via("killCoolDownText", &G::actions, &A::killCoolDownText);
    t.Via("killButtonEnable", &G::actions, &A::killButtonEnable);
    t.Via("killButtonDisable", &G::actions, &A::killButtonDisable);
    t.Via("ventButtonEnable", &G::actions, &A::ventButtonEnable);
    t.Via("ventButtonDisable", &G::actions, &A::ventButtonDisable);
    t.Via("killButtonImage", &G::actions, &A::killButtonImage);
    t.Via("ventButtonImage", &G::actions, &A::ventButtonImage);
    t.Via("killFlashTemplate", &G::actions, &A::killFlashTemplate);
    t.Via("gameOverlay", &G::actions, &A::gameOverlay);
    t.Via("victim", &G::actions, &A::victim);
    t.Via("deadBody", &G::actions, &A::deadBody);
    t.Via("vent", &G::actions, &A::vent);
    // The field itself, reached directly; the property KillCoolDown further down differs by its
    // capital letter and goes through the getter and setter.
    t.Via("killCoolDown", &G::actions, &A::killCoolDown);
    t.Via("selfReportTimes", &G::actions, &A::selfReportTimes);
    using M = MatchMeeting;
    t.Via("report", &G::meeting, &M::report);
    t.Via("reportBodyImage", &G::meeting, &M::reportBodyImage);
    t.Via("callEmergency", &G::meeting, &M::callEmergency);
    t.Via("meetingCallerImage", &G::meeting, &M::meetingCallerImage);
    t.Via("meetingCallerHandImage", &G::meeting, &M::meetingCallerHandImage);
    t.Via("callEmergencyClip", &G::meeting, &M::callEmergencyClip);
    t.Via("chat", &G::meeting, &M::chat);
    t.Via("chatContent", &G::meeting, &M::chatContent);
    t.Via("voteItems", &G::meeting, &M::voteItems);
    t.Via("skipVoteOk", &G::meeting, &M::skipVoteOk);
    t.Via("skipVoteCancel", &G::meeting, &M::skipVoteCancel);
    t.Via("voteTimeText", &G::meeting, &M::voteTimeText);
    t.Via("smallAvatarTemplate", &G::meeting, &M::smallAvatarTemplate);
    t.Via("skipResultTr", &G::meeting, &M::skipResultTr);
    t.Via("voteResult", &G::meeting, &M::voteResult);
    t.Via("skipVoted", &G::meeting, &M::skipVoted);
    t.Via("voteTimer", &G::meeting, &M::voteTimer);
    using O = VoteOutcome;
    t.Via("afterVote", &G::outcome, &O::afterVote);
    t.Via("afterVoteMessageText", &G::outcome, &O::afterVoteMessageText);
    t.Via("afterVoteBelowText", &G::outcome, &O::afterVoteBelowText);
    t.Via("afterVotePlayerImage", &G::outcome, &O::afterVotePlayerImage);
    using E = MatchEnd;
    t.Via("endScreen", &G::ending, &E::endScreen);
    t.Via("victory", &G::ending, &E::victory);
    t.Via("defeat", &G::ending, &E::defeat);
    t.Via("endOverlay", &G::ending, &E::endOverlay);
    t.Via("victoryLightBack", &G::ending, &E::victoryLightBack);
    t.Via("defeatLightBack", &G::ending, &E::defeatLightBack);
    t.Via("defeatPlayerImage", &G::ending, &E::defeatPlayerImage);
    t.Via("victoryPlayerPreview", &G::ending, &E::victoryPlayerPreview);
    t.Via("rateDialog", &G::ending, &E::rateDialog);

    // Run-time state: the scene leaves it empty; the driver and the tests read it.
    t.Static("instance", &G::instance);
    t.Field("player", &G::player);
    t.Field("playerAIs", &G::playerAIs);
    t.Field("deadAIs", &G::deadAIs);
    t.Field("activePlayers", &G::activePlayers);
    t.Field("vents", &G::vents);
    t.Field("startingPoints", &G::startingPoints);
    t.Field("discussing", &G::discussing);
    t.Field("gameCompleted", &G::gameCompleted);
    t.Field("numPlayers", &G::numPlayers);
    t.Property("KillCoolDown", &G::GetKillCoolDown, &G::SetKillCoolDown);
    // Given a getter and no setter: the flag changes through InitGame, not by assignment from
    // outside.
    t.Property("initialized", &G::IsInitialized);
    t.Method("InitGame", &G::InitGame);
    t.Method("StartKillTimer", &G::StartKillTimer);
    t.Method("Kill", &G::Kill);
    // The cast picks one of the two overloads, which a bare &G::ReportBody could not do. Both are
    // registered under one name and differ in their number of arguments.
    t.Method("ReportBody", static_cast<void (G::*)()>(&G::ReportBody));
    t.Method("ReportBody", static_cast<void (G::*)(CPlayer*, Player_AI*)>(&G::ReportBody));
    t.Method("CallEmergency", &G::CallEmergency);
    t.Method("ObserveNearBody", &G::ObserveNearBody);
    t.Method("Vent", &G::Vent);
    t.Method("ObserveVenting", &G::ObserveVenting);
    t.Method("GetVoteResult", &G::GetVoteResult);
    t.Method("OnSkipVoteClick", &G::OnSkipVoteClick);
    t.Method("OnSkipOkClick", &G::OnSkipOkClick);
    t.Method("OnSkipCancelClick", &G::OnSkipCancelClick);
    t.Method("ShowAfterVoteScreen", &G::ShowAfterVoteScreen);
    t.Method("OnReportingComplete", &G::OnReportingComplete);
    t.Method("EndGame", &G::EndGame);
    t.Method("OnReplayClick", &G::OnReplayClick);
    t.Method("OnQuitClick", &G::OnQuitClick);
    t.Method("ShowRateDialog", &G::ShowRateDialog);
}
