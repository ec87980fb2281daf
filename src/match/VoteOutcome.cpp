#include "match/VoteOutcome.h"

#include "characters/CPlayer.h"
#include "match/AGameController.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

AGameController* VoteOutcome::Game() const {
    return AGameController::instance.Get();
}

void VoteOutcome::ShowAfterVoteScreen(CPlayer*, bool) {
    Log::Info("match: the ejection screen is not made yet");
}
Routine VoteOutcome::ShowMessageFx(std::string) {
    co_return;
}
void VoteOutcome::OnReportingComplete() {}

DECLARE_COMPONENT(VoteOutcome) {
    t.Base<Component>();
    t.Field("afterVote", &VoteOutcome::afterVote);
    t.Field("afterVoteMessageText", &VoteOutcome::afterVoteMessageText);
    t.Field("afterVoteBelowText", &VoteOutcome::afterVoteBelowText);
    t.Field("afterVotePlayerImage", &VoteOutcome::afterVotePlayerImage);
}
