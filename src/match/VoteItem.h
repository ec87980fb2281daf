// One row of the meeting's voting panel: a character's portrait, name and marks, the buttons that
// confirm or cancel a vote for it, and the votes it received. All rows sit under one parent that
// holds nothing else; its first child is the human's row.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Button;
class CPlayer;
class Image;
class Label;

class VoteItem : public Component {
public:
    // The human's name stands out in red on the light row; everyone else's is near-black ink.
    static constexpr Color IMPOSTOR_NAME_COLOR{0xE5 / 255.0f, 0x48 / 255.0f, 0x4D / 255.0f, 1};
    static constexpr Color NAME_COLOR{0x1B / 255.0f, 0x1B / 255.0f, 0x2A / 255.0f, 1};

    Handle<Image> avatar;
    Handle<GameObject> votedIcon;
    Handle<Label> usernameText;
    Handle<Button> buttonOk, buttonCancel;
    Handle<GameObject> deadMark;
    Handle<GameObject> resultTr;  // one small avatar per vote received
    Handle<GameObject> speaker;   // marks who started the meeting
    Handle<CPlayer> player;
    float voteTime = 0;
    bool voted = false;
    std::vector<Handle<VoteItem>> votedme;
    Handle<VoteItem> playerVoteItem;

    // Binds the row to a character for this meeting and clears what the last meeting left on it.
    void SetPlayer(CPlayer* character);
    bool IsAlive() const;
    int VotesReceived() const { return static_cast<int>(votedme.size()); }

    // The human presses the row, then confirms or cancels a vote for it.
    void OnClick();
    void OnOkClick();
    void OnCancelClick();

    // Marks the row's owner as having voted or skipped.
    void MarkVoted();
    void ShowConfirmButtons(bool shown);
    bool ConfirmButtonsShown() const;
    // The rows beside this one under the same parent, this one included, in panel order.
    std::vector<VoteItem*> Siblings() const;
};
