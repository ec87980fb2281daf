// One row of the meeting's voting panel: a character's portrait, name and marks, the buttons that
// confirm or cancel a vote for it, and the votes it received. All rows sit under one parent that
// holds nothing else; its first child is the human's row.
#pragma once

#include <vector>

#include "platform/core/Component.h"

class Button;
class CPlayer;
class Image;
class Label;

class VoteItem : public Component {
public:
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
};
