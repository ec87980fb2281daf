// A meeting: its start (the announcement, the frozen map, everyone back on the seats), the voting
// panel with one row per character, the human's vote and skip, the crew's votes drawn from the vote
// table built from their suspicion, the countdown, the tally and the reveal of the votes, which
// hands the outcome to the ejection screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/time/Routine.h"

class AGameController;
class CPlayer;
class Image;
class Label;
class Material;
class Player_AI;
class VoteItem;

class MatchMeeting : public Component {
public:
    static constexpr int VOTE_SECONDS = 15;

    // --- set on the scene: the announcement ---
    Handle<GameObject> report;
    Handle<Image> reportBodyImage;
    Handle<GameObject> callEmergency;
    Handle<Image> meetingCallerImage, meetingCallerHandImage;
    std::string callEmergencyClip;
    // --- set on the scene: the voting panel ---
    Handle<GameObject> chat, chatContent;
    std::vector<Handle<VoteItem>> voteItems;
    Handle<GameObject> skipVoteOk, skipVoteCancel;
    Handle<Label> voteTimeText;
    std::string smallAvatarTemplate;
    Handle<GameObject> skipResultTr;

    // --- run-time state ---
    std::vector<float> voteResult;  // the vote table; empty when none
    std::vector<Handle<VoteItem>> skipVoted;
    int voteTimer = 0;
    RoutineHandle voteTimerHandle;

    // Drops the rows beyond the match's number of characters (they stay hidden).
    void TrimVoteItems(int numPlayers);

    // The meeting start: ignored during a meeting or after the final kill.
    void ReportBody(CPlayer* reporter, Player_AI* body);

    std::vector<float> GetVoteResult(float impostorValue);
    Routine SetVoteTimer(int time);
    Routine StartVoting();
    Routine ShowVoteResult(std::function<void()> onComplete);
    void AddSmallAvatar(GameObject* parent, Material* material);

    void OnSkipVoteClick();
    void OnSkipOkClick();
    void OnSkipCancelClick();

private:
    AGameController* Game() const;
};
