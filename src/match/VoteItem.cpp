#include "match/VoteItem.h"

#include "characters/CPlayer.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

DECLARE_COMPONENT(VoteItem) {
    t.Base<Component>();
    t.Field("avatar", &VoteItem::avatar);
    t.Field("votedIcon", &VoteItem::votedIcon);
    t.Field("usernameText", &VoteItem::usernameText);
    t.Field("buttonOk", &VoteItem::buttonOk);
    t.Field("buttonCancel", &VoteItem::buttonCancel);
    t.Field("deadMark", &VoteItem::deadMark);
    t.Field("resultTr", &VoteItem::resultTr);
    t.Field("speaker", &VoteItem::speaker);
    t.Field("player", &VoteItem::player);
    t.Field("voteTime", &VoteItem::voteTime);
    t.Field("voted", &VoteItem::voted);
    t.Field("votedme", &VoteItem::votedme);
    t.Field("playerVoteItem", &VoteItem::playerVoteItem);
}
