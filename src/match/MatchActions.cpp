#include "match/MatchActions.h"

#include "characters/Player.h"
#include "characters/Player_AI.h"
#include "match/AGameController.h"
#include "match/Vent.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace {

template <class T>
void ShowObjectOf(const Handle<T>& component, bool shown) {
    if (component && component->Object()) component->Object()->SetActive(shown);
}

}  // namespace

AGameController* MatchActions::Game() const {
    return AGameController::instance.Get();
}

void MatchActions::OnUpdate() {
    // The per-frame targeting and keys come with the match rules.
}

Player_AI* MatchActions::GetVictim() const {
    return nullptr;
}
::Vent* MatchActions::GetVent() const {
    return nullptr;
}
Player_AI* MatchActions::GetBody() const {
    return nullptr;
}
Player_AI* MatchActions::GetNearestPlayer() const {
    return nullptr;
}
std::vector<Handle<Player_AI>> MatchActions::GetVisiblePlayers() const {
    return {};
}
void MatchActions::UpdateKillButton(bool) {}
void MatchActions::UpdateVentButton(bool) {}
void MatchActions::UpdateReportButton(bool) {}

void MatchActions::SetKillCoolDown(int value) {
    killCoolDown = value;
    if (!killCoolDownText) return;
    killCoolDownText->SetText(std::to_string(value));
    if (value == 0) ShowObjectOf(killCoolDownText, false);
}

Routine MatchActions::SetKillTimer(int time) {
    SetKillCoolDown(time);
    ShowObjectOf(killCoolDownText, true);
    while (killCoolDown > 0) {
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
    StopRoutine(killTimerHandle);
    killTimerHandle = StartRoutine(SetKillTimer(time));
}

void MatchActions::StopKillTimer() {
    StopRoutine(killTimerHandle);
}

void MatchActions::Kill() {
    Log::Info("match: kills are not made yet");
}
void MatchActions::ReportBody() {
    Log::Info("match: the human's reports are not made yet");
}
void MatchActions::Vent() {
    Log::Info("match: the vent action is not made yet");
}

void MatchActions::ObserveNearBody(Player_AI* ai, Player_AI* body) {
    Log::Info("match: ", ai ? ai->Username() : "nobody", " noticed the body of ",
              body ? body->Username() : "nobody", "; suspicion is not raised yet");
}

void MatchActions::ObserveVenting() {
    AGameController* game = Game();
    if (!game || !game->player) return;
    Player* p = game->player.Get();
    if (!p->venting || p->insideVent || !p->IsJumping()) return;
    if (!ventSightingNoted) Log::Info("match: the human was seen at a vent; witnesses are not judged yet");
    ventSightingNoted = true;
}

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
    t.Property("KillCoolDown", &A::GetKillCoolDown, &A::SetKillCoolDown);
    t.Field("selfReportTimes", &A::selfReportTimes);
    t.Method("Kill", &A::Kill);
    t.Method("ReportBody", &A::ReportBody);
    t.Method("Vent", &A::Vent);
    t.Method("StartKillTimer", &A::StartKillTimer);
}
