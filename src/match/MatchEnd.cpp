#include "match/MatchEnd.h"

#include "characters/PlayerPreview.h"
#include "match/AGameController.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

AGameController* MatchEnd::Game() const {
    return AGameController::instance.Get();
}

void MatchEnd::EndGame(bool) {
    Log::Info("match: the end screen is not made yet");
}
void MatchEnd::OnReplayClick() {}
void MatchEnd::OnQuitClick() {}
void MatchEnd::ShowRateDialog() {}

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
    t.Method("OnReplayClick", &E::OnReplayClick);
    t.Method("OnQuitClick", &E::OnQuitClick);
    t.Method("ShowRateDialog", &E::ShowRateDialog);
}
