// What a vote decided: the ejection screen typing its message, the ejected character flying past,
// then the end of the match (the human ejected, or one crew member left) or the return to play.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/time/Routine.h"

class AGameController;
class CPlayer;
class Image;
class Label;

class VoteOutcome : public Component {
public:
    Handle<GameObject> afterVote;  // carries the full-screen image
    Handle<Label> afterVoteMessageText, afterVoteBelowText;
    Handle<Image> afterVotePlayerImage;

    void ShowAfterVoteScreen(CPlayer* rejectedPlayer, bool skip);
    Routine ShowMessageFx(std::string message);
    void OnReportingComplete();

private:
    AGameController* Game() const;
};
