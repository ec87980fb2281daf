/*
 * Each frame of an initialized match, the nearest victim, vent and body are searched and stored,
 * the three buttons are set from the results, and the keys are read last, so a key obeys the
 * button state of the same frame. The actions then use the stored handles instead of searching
 * again. A kill moves the crew member to the dead through the controller, restarts the countdown,
 * and either ends the match or raises the suspicion of the witnesses. Vent jumps are watched apart
 * from the frame step, by a repeating timer.
 */
#include "match/MatchActions.h"

#include <algorithm>

#include "app/Const.h"
#include "characters/Player.h"
#include "characters/Player_AI.h"
#include "match/AGameController.h"
#include "match/Vent.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Sprite.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "platform/time/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "roster/MatchSettings.h"

namespace {

// Made once: the key queries take names.
const std::string KILL_KEY = "E";
const std::string VENT_KEY = "Space";
const std::string REPORT_KEY = "R";

bool IsUsable(const Handle<Button>& button) {
    return IsShown(button) && button->IsInteractable();
}

// An enabled or disabled action button: whether it takes presses, and its face.
void SetButtonState(const Handle<Button>& button, const Handle<Image>& image, bool enabled,
                    const Sprite* enabledFace, const Sprite* disabledFace) {
    if (button) button->SetInteractable(enabled);
    if (image) image->SetSprite(enabled ? enabledFace : disabledFace);
}

float DistanceBetween(const Component& a, const Component& b) {
    return Vec3::Distance(a.Object()->Position(), b.Object()->Position());
}

}  // namespace

AGameController* MatchActions::Game() const {
    return AGameController::instance.Get();
}

// --- the per-frame step ---

void MatchActions::OnUpdate() {
    AGameController* game = Game();
    // Until the match is initialized nothing here touches the buttons, so they stay as they were.
    if (!game || !game->IsInitialized() || !game->player) return;
    victim = GetVictim();
    UpdateKillButton(static_cast<bool>(victim));
    vent = GetVent();
    UpdateVentButton(static_cast<bool>(vent));
    deadBody = GetBody();
    UpdateReportButton(static_cast<bool>(deadBody));
    HandleKeys();
}

// With E and space pressed in the same frame and both buttons usable, only the kill runs. The
// report key needs just a shown button, because UpdateReportButton hides that button instead of
// disabling it.
void MatchActions::HandleKeys() {
    // The button's state is tested first: it is the cheaper test, and most frames it fails.
    if (IsUsable(killButton) && Input::GetKeyDown(KILL_KEY))
        Kill();
    else if (IsUsable(ventButton) && Input::GetKeyDown(VENT_KEY))
        Vent();
    else if (IsShown(reportButton) && Input::GetKeyDown(REPORT_KEY))
        ReportBody();
}

// --- searches ---

Player_AI* MatchActions::NearestLiving(const std::vector<Handle<Player_AI>>& candidates, Vec3 point,
                                       float range) {
    // Only a strictly nearer candidate replaces the best, so among equals the earlier one stays.
    Player_AI* best = nullptr;
    float bestDistance = FAR_AWAY;
    for (const Handle<Player_AI>& candidate : candidates) {
        if (!candidate || candidate->isDead) continue;
        float d = Vec3::Distance(point, candidate->Object()->Position());
        if (d < bestDistance) {
            best = candidate.Get();
            bestDistance = d;
        }
    }
    // Without a living candidate `best` is null, and so is the result. The limit itself is out of
    // range: with a range of 2, a crew member exactly 2 away gives null.
    return bestDistance < range ? best : nullptr;
}

Player_AI* MatchActions::GetVictim() const {
    AGameController* game = Game();
    if (!game || !game->player) return nullptr;
    return NearestLiving(game->playerAIs, game->player->Object()->Position(), Const::KILL_DISTANCE);
}

::Vent* MatchActions::GetVent() const {
    AGameController* game = Game();
    if (!game || !game->player) return nullptr;
    ::Vent* best = nullptr;
    float bestDistance = FAR_AWAY;
    for (const VentHandle& v : game->vents) {
        if (!v) continue;
        float d = DistanceBetween(*game->player, *v);
        if (d < bestDistance) {
            best = v.Get();
            bestDistance = d;
        }
    }
    // A vent 0.7 away is in reach, one at exactly 0.75 is not.
    return bestDistance < VENT_RANGE ? best : nullptr;
}

Player_AI* MatchActions::GetBody() const {
    AGameController* game = Game();
    if (!game || !game->player) return nullptr;
    // Bodies a meeting has cleared away, and the ejected, are hidden: they are never found.
    Player_AI* best = nullptr;
    float bestDistance = FAR_AWAY;
    for (const Handle<Player_AI>& body : game->deadAIs) {
        if (!body || !body->Object()->ActiveInHierarchy()) continue;
        float d = DistanceBetween(*game->player, *body);
        if (d < bestDistance) {
            best = body.Get();
            bestDistance = d;
        }
    }
    return bestDistance < Const::VISION ? best : nullptr;
}

// FAR_AWAY as the range lets any distance on the map through, so with a human present null means
// that playerAIs holds nobody alive.
Player_AI* MatchActions::GetNearestPlayer() const {
    AGameController* game = Game();
    if (!game || !game->player) return nullptr;
    return NearestLiving(game->playerAIs, game->player->Object()->Position(), FAR_AWAY);
}

// Visibility is distance alone: whatever stands between the two is not considered. The result is a
// separate list of handles, so later changes to playerAIs do not disturb a caller that loops over
// it.
std::vector<Handle<Player_AI>> MatchActions::GetVisiblePlayers() const {
    std::vector<Handle<Player_AI>> seen;
    AGameController* game = Game();
    if (!game || !game->player) return seen;
    for (const Handle<Player_AI>& ai : game->playerAIs)
        if (ai && !ai->isDead && DistanceBetween(*game->player, *ai) < Const::VISION) seen.push_back(ai);
    return seen;
}

// --- the buttons ---

void MatchActions::UpdateKillButton(bool hasVictim) {
    AGameController* game = Game();
    bool venting = game && game->player && game->player->venting;
    SetButtonState(killButton, killButtonImage, hasVictim && killCoolDown == 0 && !venting, killButtonEnable,
                   killButtonDisable);
}

void MatchActions::UpdateVentButton(bool hasVent) {
    // In when outside, out when inside; off during the jumps themselves.
    AGameController* game = Game();
    Player* p = game ? game->player.Get() : nullptr;
    // The blocked state is venting without insideVent. Vent() picks its direction by insideVent
    // alone, so a press let through then would call VentIn again.
    bool canUse = p && (!p->venting || p->insideVent);
    SetButtonState(ventButton, ventButtonImage, hasVent && canUse, ventButtonEnable, ventButtonDisable);
}

void MatchActions::UpdateReportButton(bool hasBody) {
    // Shown or hidden, never greyed out.
    AGameController* game = Game();
    bool venting = game && game->player && game->player->venting;
    ShowObjectOf(reportButton, hasBody && !venting);
}

// --- the kill countdown ---

void MatchActions::SetKillCoolDown(int value) {
    // The count is stored before the label is tested, so the countdown also works without one.
    // Reaching 0 hides the label, and SetKillTimer is what shows it again.
    killCoolDown = value;
    if (!killCoolDownText) return;
    killCoolDownText->SetText(std::to_string(value));
    if (value == 0) ShowObjectOf(killCoolDownText, false);
}

Routine MatchActions::SetKillTimer(int time) {
    SetKillCoolDown(time);
    ShowObjectOf(killCoolDownText, true);
    while (killCoolDown > 0) {
        // The second is waited first and venting is looked at afterwards. A vent trip that starts
        // and ends within that second costs nothing; one still going on delays the decrement until
        // it ends. SetKillTimer(10) therefore reaches 0 after ten seconds at the earliest.
        co_await Wait(1);
        // The count holds while the human is getting into, hiding in or climbing out of a vent.
        co_await Until([this] {
            AGameController* game = Game();
            return !game || !game->player || !game->player->venting;
        });
        SetKillCoolDown(killCoolDown - 1);
    }
}

void MatchActions::StartKillTimer(int time) {
    // The old countdown has to stop first: two running together would both take from the same
    // count, and it would fall twice as fast.
    StopRoutine(killTimerHandle);
    killTimerHandle = StartRoutine(SetKillTimer(time));
}

// The count and its label stay as they are. Stopped at 4, the kill button remains disabled until a
// new timer runs down or the count is set to 0.
void MatchActions::StopKillTimer() {
    StopRoutine(killTimerHandle);
}

// --- the actions ---

void MatchActions::RaiseSuspicion(Player_AI* ai, float value) {
    // Suspicion never drops during play.
    if (ai) ai->voteValue = std::max(ai->voteValue, value);
}

// The target is the victim stored by the latest OnUpdate, so whether it is still alive is tested
// again here. The countdown is kept by the button state, which the key goes through as well; this
// method does not consult it.
void MatchActions::Kill() {
    AGameController* game = Game();
    if (!game || game->discussing || game->gameCompleted) return;
    Player* p = game->player.Get();
    Player_AI* target = victim.Get();
    if (!p || !target || target->isDead) return;

    // The victim leaves playerAIs before anything else happens, so neither the crew count nor the
    // witness search below includes it.
    game->MarkDead(target);
    target->OnDead();
    Engine* engine = Engine::Current();
    // Made before the human is moved, so the flash appears just above the spot the kill was made
    // from, not above the landing.
    if (!killFlashTemplate.empty())
        if (GameObject* flash =
                engine->Instantiate(killFlashTemplate, p->Object()->Position() + KILL_FLASH_OFFSET))
            engine->Destroy(flash, KILL_FLASH_SECONDS);
    // The body follows its transform at once (no move through the world), so the witnesses
    // below are counted from where the human lands.
    Vec3 landing = target->Object()->Position() + KILL_LANDING_OFFSET;
    // The human keeps its own depth: a body at (2, 3) puts it at (2.1, 3.1) with z unchanged.
    landing.z = p->Object()->Position().z;
    p->Object()->SetPosition(landing);
    p->PlayKillSound();
    StartKillTimer(MatchSettings::KillCooldown());

    // One crew member left (none can only be a broken roster): the human has won.
    if (game->playerAIs.size() <= 1) {
        // With two crew members alive before the kill, one is left here. Play is over, so no
        // suspicion is raised.
        FinishMatch();
        return;
    }
    for (const Handle<Player_AI>& witness : GetVisiblePlayers())
        RaiseSuspicion(witness.Get(), WITNESS_SUSPICION);
}

void MatchActions::FinishMatch() {
    AGameController* game = Game();
    // Set before the fade starts, so Kill and Vent refuse to act while the map darkens.
    game->gameCompleted = true;
    if (Player* p = game->player.Get()) {
        if (p->rb) p->rb->SetVelocity({0, 0});
        p->SetTrigger("idle");
    }
    if (gameOverlay) {
        // Cleared before it is shown, so the darkening starts from a visible map whatever alpha
        // the overlay had.
        gameOverlay->SetAlpha(0);
        ShowObjectOf(gameOverlay, true);
        DoFade(gameOverlay.Get(), 1, FINAL_FADE_SECONDS);
    }
    // Waits as long as the fade lasts, so the end screen opens on a dark map. The callback looks
    // the controller up again instead of keeping `game`, which may be gone by then.
    Invoke(
        [this] {
            ShowObjectOf(gameOverlay, false);
            Log::Info("match: the last crew member is down; the match is won");
            if (AGameController* g = Game()) g->EndGame(true);
        },
        FINAL_FADE_SECONDS);
}

void MatchActions::ReportBody() {
    AGameController* game = Game();
    Player* p = game ? game->player.Get() : nullptr;
    if (!p || !deadBody) return;
    // The impostor reporting a body draws the attention of whoever stands nearest, more with
    // every report.
    if (p->isImpostor) {
        // Counted before the formula uses it, so the first report already adds one step.
        ++selfReportTimes;
        // With 4 crew members left, the first report gives 50 / 5 + 10 + 5 = 25 and a second one
        // 30. Fewer crew make the share larger, and the + 1 keeps the division valid when nobody
        // is left.
        float crew = static_cast<float>(game->playerAIs.size());
        float value = SELF_REPORT_SHARE / (crew + 1) + SELF_REPORT_BASE + SELF_REPORT_STEP * selfReportTimes;
        RaiseSuspicion(GetNearestPlayer(), value);
    }
    // Comes after the suspicion is raised, so the new value is in place when the report is
    // handled.
    game->ReportBody(p, deadBody.Get());
}

void MatchActions::Vent() {
    AGameController* game = Game();
    if (!game || game->discussing || game->gameCompleted) return;
    Player* p = game->player.Get();
    // Without a vent in reach the human would be left half in, unable to walk.
    if (!p || !vent) return;
    if (p->insideVent)
        p->VentOut(vent);
    else
        p->VentIn(vent);
}

void MatchActions::ObserveNearBody(Player_AI* ai, Player_AI* body) {
    AGameController* game = Game();
    Player* p = game ? game->player.Get() : nullptr;
    if (!ai || !body || !p || p->insideVent) return;
    if (DistanceBetween(*p, *body) >= BODY_NEAR_DISTANCE) return;
    // A body 7.9 seconds old with the human 2.9 away from it raises the finder to at least 60; at
    // 8 seconds, or at a distance of 3, nothing happens.
    if (Time::Seconds() - body->deadTime >= BODY_FRESH_SECONDS) return;
    RaiseSuspicion(ai, BODY_SUSPICION);
}

void MatchActions::ObserveVenting() {
    AGameController* game = Game();
    Player* p = game ? game->player.Get() : nullptr;
    // Only the jumps are seen: the walk to the vent is not suspicious, and inside it is hidden.
    if (!p || !p->venting || p->insideVent || !p->IsJumping()) return;
    std::vector<Handle<Player_AI>> witnesses = GetVisiblePlayers();
    for (const Handle<Player_AI>& witness : witnesses) RaiseSuspicion(witness.Get(), WITNESS_SUSPICION);
    // Chosen by the distance to the meeting table, not to the human, from the same list whose
    // suspicion was just raised.
    Player_AI* caller = NearestLiving(witnesses, EMERGENCY_POINT, FAR_AWAY);
    // One witness on its way is enough: later sightings send nobody else while it walks.
    if (!caller || caller->goingToEmergency) return;
    // Set now, not when the walk starts: the watch looks every 0.03 seconds and would otherwise
    // queue the same witness again and again during the delay of 0.6 to 1 second.
    caller->goingToEmergency = true;
    // A handle can be tested when the delay is over, which a raw pointer could not.
    Handle<Player_AI> sent = caller;
    caller->Invoke(
        [sent] {
            if (sent) sent->GotoEmergency();
        },
        Random::Range(EMERGENCY_DELAY_MIN, EMERGENCY_DELAY_MAX));
}

// The first look is immediate and the timer adds the later ones. Each call starts another timer,
// so one call serves the whole match.
void MatchActions::StartObservingVenting() {
    ObserveVenting();
    InvokeRepeating([this] { ObserveVenting(); }, OBSERVE_VENTING_PERIOD, OBSERVE_VENTING_PERIOD);
}

DECLARE_COMPONENT(MatchActions) {
    using A = MatchActions;
    t.Base<Component>();
    t.Field("killButton", &A::killButton);
    t.Field("ventButton", &A::ventButton);
    t.Field("reportButton", &A::reportButton);
    t.Field("killCoolDownText", &A::killCoolDownText);
    t.Field("killButtonEnable", &A::killButtonEnable);
    t.Field("killButtonDisable", &A::killButtonDisable);
    t.Field("ventButtonEnable", &A::ventButtonEnable);
    t.Field("ventButtonDisable", &A::ventButtonDisable);
    t.Field("killButtonImage", &A::killButtonImage);
    t.Field("ventButtonImage", &A::ventButtonImage);
    t.Field("killFlashTemplate", &A::killFlashTemplate);
    t.Field("gameOverlay", &A::gameOverlay);
    t.Field("victim", &A::victim);
    t.Field("deadBody", &A::deadBody);
    t.Field("vent", &A::vent);
    t.Field("killCoolDown", &A::killCoolDown);
    // Writing this property runs the setter and so updates the label; writing the killCoolDown
    // field changes the count alone.
    t.Property("KillCoolDown", &A::GetKillCoolDown, &A::SetKillCoolDown);
    t.Field("selfReportTimes", &A::selfReportTimes);
    t.Method("Kill", &A::Kill);
    t.Method("ReportBody", &A::ReportBody);
    t.Method("Vent", &A::Vent);
    t.Method("StartKillTimer", &A::StartKillTimer);
}
