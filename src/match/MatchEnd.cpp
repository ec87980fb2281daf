/*
 * Opens the end screen on the winning or the losing side, gives it the human's look, and then
 * either asks for a rating or schedules an interstitial request. EndGame runs these steps in order
 * and reads the human and the remaining crew from the controller. A missing human costs only the
 * portrait, and a missing controller counts as no crew left. The replay and quit handlers then
 * load another scene.
 */
#include "match/MatchEnd.h"

#include "app/Const.h"
#include "app/Prefs.h"
#include "app/RateDialog.h"
#include "app/SceneFlow.h"
#include "characters/Player.h"
#include "characters/PlayerPreview.h"
#include "match/AGameController.h"
#include "monetization/Interstitials.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/services/TimeGate.h"
#include "platform/time/Tween.h"
#include "platform/ui/Image.h"

namespace {

void StretchX(const Handle<GameObject>& object, float x, float seconds) {
    if (!object) return;
    // The goal copies y and z from the current scale, so the object stretches sideways only.
    Vec3 to = object->localScale;
    to.x = x;
    DoScale(object.Get(), to, seconds).SetEase(Ease::OutSine);
}

}  // namespace

AGameController* MatchEnd::Game() const {
    return AGameController::instance.Get();
}

bool MatchEnd::MayAskForRating(int livingCrew) {
    // This only asks the gate. The period is used up by the Record call in AskForRatingOrBreak, so
    // a refused check costs nothing.
    return !Prefs::IsRated() && livingCrew <= Const::ASK_RATE_AI_LEFT &&
           TimeGate::Available(ASK_RATE_GATE, Const::ASK_RATE_PERIOD);
}

void MatchEnd::EndGame(bool isVictory) {
    SetActiveIfSet(endScreen, true);
    SetActiveIfSet(victory, isVictory);
    SetActiveIfSet(defeat, !isVictory);
    Audio::PlayEffect(isVictory ? VICTORY_SOUND : DEFEAT_SOUND);
    if (endOverlay) {
        // Switched on before it fades to 0, so the end screen emerges from under it.
        endOverlay->Object()->SetActive(true);
        DoFade(endOverlay.Get(), 0, OVERLAY_FADE_SECONDS);
    }
    // Both sides are prepared whatever the result, here and in ShowTheHuman; which one is shown
    // was settled above.
    StretchX(victoryLightBack, LIGHT_BACK_SCALE_X, LIGHT_BACK_SECONDS);
    StretchX(defeatLightBack, LIGHT_BACK_SCALE_X, LIGHT_BACK_SECONDS);
    ShowTheHuman();
    AskForRatingOrBreak();
}

void MatchEnd::ShowTheHuman() {
    AGameController* game = Game();
    Player* human = game ? game->player.Get() : nullptr;
    if (!human) {
        Log::Warn("match: the end screen has no human to show");
        return;
    }
    if (victoryPlayerPreview) {
        victoryPlayerPreview->SetColor(human->colorIndex);
        // A preview only ever adds a hat: clear both first, so the human's own hat alone is worn.
        for (auto& hat : {victoryPlayerPreview->hatFront, victoryPlayerPreview->hatBack})
            if (hat) hat->Object()->SetActive(false);
        victoryPlayerPreview->SetHat(human->hatIndex);
    }
    if (defeatPlayerImage) defeatPlayerImage->material = human->material;
}

void MatchEnd::AskForRatingOrBreak() {
    AGameController* game = Game();
    // MarkDead takes the dead out of playerAIs, so its size is the number still alive.
    int livingCrew = game ? static_cast<int>(game->playerAIs.size()) : 0;
    if (!rateDialog || !MayAskForRating(livingCrew)) {
        // The return below makes this an either-or: one end of a match brings the delayed request
        // or the rating dialog, not both.
        Invoke([] { Interstitials::RequestGated(); }, INTERSTITIAL_AFTER);
        return;
    }
    rateDialog->Show();
    // Recorded only after the dialog was shown, so an end screen without one leaves the gate open
    // for a later match.
    TimeGate::Record(ASK_RATE_GATE);
}

void MatchEnd::OnReplayClick() {
    SceneFlow::Load(SCENE_LOBBY);
    Interstitials::RequestGated();
}

void MatchEnd::OnQuitClick() {
    SceneFlow::Load(SCENE_HOME);
}

// Skips MayAskForRating and records nothing at the gate, so a call here does not postpone the next
// automatic question.
void MatchEnd::ShowRateDialog() {
    if (rateDialog)
        rateDialog->Show();
    else
        Log::Warn("match: the end screen has no rate dialog");
}

DECLARE_COMPONENT(MatchEnd) {
    using E = MatchEnd;
    t.Base<Component>();
    t.Field("endScreen", &E::endScreen);
    t.Field("victory", &E::victory);
    t.Field("defeat", &E::defeat);
    t.Field("endOverlay", &E::endOverlay);
    t.Field("victoryLightBack", &E::victoryLightBack);
    t.Field("defeatLightBack", &E::defeatLightBack);
    t.Field("defeatPlayerImage", &E::defeatPlayerImage);
    t.Field("victoryPlayerPreview", &E::victoryPlayerPreview);
    t.Field("rateDialog", &E::rateDialog);
    t.Method("EndGame", &E::EndGame);
    t.Method("OnReplayClick", &E::OnReplayClick);
    t.Method("OnQuitClick", &E::OnQuitClick);
    t.Method("ShowRateDialog", &E::ShowRateDialog);
}
