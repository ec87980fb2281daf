#include "match/MatchMeeting.h"

#include "characters/CPlayer.h"
#include "characters/Player_AI.h"
#include "match/AGameController.h"
#include "match/VoteItem.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

AGameController* MatchMeeting::Game() const {
    return AGameController::instance.Get();
}

void MatchMeeting::TrimVoteItems(int numPlayers) {
    for (int i = static_cast<int>(voteItems.size()) - 1; i >= numPlayers; --i) {
        if (voteItems[i] && voteItems[i]->Object()) voteItems[i]->Object()->SetActive(false);
        voteItems.erase(voteItems.begin() + i);
    }
}

void MatchMeeting::ReportBody(CPlayer* reporter, Player_AI* body) {
    Log::Info("match: ", reporter ? reporter->Username() : "nobody", " asked for a meeting",
              body ? " over the body of " + body->Username() : std::string(), "; meetings are not held yet");
}

std::vector<float> MatchMeeting::GetVoteResult(float) {
    return voteResult;
}
Routine MatchMeeting::SetVoteTimer(int) {
    co_return;
}
Routine MatchMeeting::StartVoting() {
    co_return;
}
Routine MatchMeeting::ShowVoteResult(std::function<void()>) {
    co_return;
}
void MatchMeeting::AddSmallAvatar(GameObject*, Material*) {}
void MatchMeeting::OnSkipVoteClick() {}
void MatchMeeting::OnSkipOkClick() {}
void MatchMeeting::OnSkipCancelClick() {}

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
    t.Method("OnSkipVoteClick", &M::OnSkipVoteClick);
    t.Method("OnSkipOkClick", &M::OnSkipOkClick);
    t.Method("OnSkipCancelClick", &M::OnSkipCancelClick);
}
