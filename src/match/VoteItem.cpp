/*
 * Handles a row's part in the vote: binding it to a character, opening its confirm buttons and
 * recording the human's choice. SetPlayer must run first, because it finds the human's row, whose
 * voted flag then gates the clicks on this one. A press toggles this row's buttons and closes the
 * others', and a confirmation marks the human's row while storing that voter in the chosen row's
 * votedme.
 */
#include "match/VoteItem.h"

#include "characters/CPlayer.h"
#include "match/AGameController.h"
#include "match/MatchMeeting.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace {

// Accepts a handle to an object or to a component; a component is shown or hidden by switching its
// whole object. An empty handle is ignored, so a row may lack some of its marks.
template <class T>
void Show(const Handle<T>& handle, bool shown) {
    if (!handle) return;
    if constexpr (std::is_same_v<T, GameObject>)
        handle->SetActive(shown);
    else if (handle->Object())
        handle->Object()->SetActive(shown);
}

template <class T>
bool Shown(const Handle<T>& handle) {
    return handle && handle->Object() && handle->Object()->ActiveSelf();
}

}  // namespace

void VoteItem::SetPlayer(CPlayer* character) {
    player = character;
    // False for a missing character as well as a dead one, so a row bound to nobody cannot be
    // pressed either.
    bool alive = character && !character->isDead;
    if (avatar) avatar->material = character ? character->material : nullptr;
    Show(votedIcon, false);
    if (usernameText) {
        usernameText->SetText(character ? character->Username() : std::string());
        usernameText->SetColor(character && character->isImpostor ? IMPOSTOR_NAME_COLOR : NAME_COLOR);
    }
    ShowConfirmButtons(false);
    if (auto* own = GetComponent<Button>()) own->SetInteractable(alive);
    Show(deadMark, character && character->isDead);
    GameObject* parent = Object()->Parent();
    GameObject* first = parent ? parent->Child(0) : nullptr;
    // A row without a parent acts as the human's own. If this ends up null, OnClick and OnOkClick
    // do nothing.
    playerVoteItem = first ? first->GetComponent<VoteItem>() : this;
    votedme.clear();
    voted = false;
    Show(speaker, false);
    if (resultTr)
        for (size_t i = 0; i < resultTr->ChildCount(); ++i) Engine::Current()->Destroy(resultTr->Child(i));
}

bool VoteItem::IsAlive() const {
    return player && !player->isDead;
}

void VoteItem::OnClick() {
    // The voted flag is read from the human's row but the life check is on this row's character: a
    // human who has yet to vote still cannot open the buttons of a dead character.
    if (!playerVoteItem || playerVoteItem->voted || !IsAlive()) return;
    // Closing the other rows first leaves this one as the only row that can be confirmed.
    for (VoteItem* row : Siblings())
        if (row != this) row->ShowConfirmButtons(false);
    ShowConfirmButtons(!ConfirmButtonsShown());
}

void VoteItem::OnOkClick() {
    // A vote already given (for a row, or a skip) cannot be given again through a button left open.
    if (!playerVoteItem || playerVoteItem->voted) return;
    // Two rows are involved: confirming on the third row sets voted on the first and raises
    // VotesReceived on the third by one.
    playerVoteItem->MarkVoted();
    votedme.push_back(playerVoteItem);
    ShowConfirmButtons(false);
    AGameController* game = AGameController::instance.Get();
    if (game && game->meeting) game->meeting->PlayClip(MatchMeeting::VOTE_CLIP);
}

void VoteItem::OnCancelClick() {
    ShowConfirmButtons(false);
}

void VoteItem::MarkVoted() {
    voted = true;
    Show(votedIcon, true);
}

void VoteItem::ShowConfirmButtons(bool shown) {
    Show(buttonOk, shown);
    Show(buttonCancel, shown);
}

bool VoteItem::ConfirmButtonsShown() const {
    return Shown(buttonOk);
}

std::vector<VoteItem*> VoteItem::Siblings() const {
    std::vector<VoteItem*> rows;
    GameObject* parent = Object()->Parent();
    // The method is const but hands out mutable rows, hence the cast. A row with no parent is its
    // own only sibling.
    if (!parent) return {const_cast<VoteItem*>(this)};
    for (size_t i = 0; i < parent->ChildCount(); ++i)
        if (auto* row = parent->Child(i)->GetComponent<VoteItem>()) rows.push_back(row);
    return rows;
}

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
    t.Property("votesReceived", &VoteItem::VotesReceived);
    t.Method("SetPlayer", &VoteItem::SetPlayer);
    t.Method("OnClick", &VoteItem::OnClick);
    t.Method("OnOkClick", &VoteItem::OnOkClick);
    t.Method("OnCancelClick", &VoteItem::OnCancelClick);
}
