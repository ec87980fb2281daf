/*
 * Adds up rubbing time until the god and the choices group are shown, then reacts to what the
 * player does with them. The god's active state decides what CheckComplete answers, while
 * ChoiceClick sends a choice on a tween that ends in ChoiceArrived. Once the last choice has
 * arrived, Restore puts everything back for another try. OnStart must have found the setup
 * complete, as the later steps use the handles without testing them.
 */
#include "levels/Level45.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/time/Time.h"
#include "platform/time/Tween.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/WrongAnswer.h"

void Level45::OnStart() {
    bool complete = god && choices && choiceListObj.size() == static_cast<size_t>(CHOICES) &&
                    std::all_of(choiceListObj.begin(), choiceListObj.end(), [](auto& c) { return bool(c); });
    if (!complete) {
        Log::Error("Level45: ", Object()->Path(), " needs a god, a choices group and exactly ", CHOICES,
                   " choices (has ", choiceListObj.size(), "); the lamp stays shut");
        refused = true;
        return;
    }
    choicePositions.clear();
    // Kept in the order of choiceListObj, because Restore pairs the two lists by index.
    for (auto& choice : choiceListObj) choicePositions.push_back(choice->Position());
}

void Level45::OnMouseDrag() {
    if (refused) return;
    dragTime += Time::deltaTime;
    if (dragTime > SUMMON_TIME) {
        god->SetActive(true);
        choices->SetActive(true);
    }
}

void Level45::CheckComplete() {
    if (refused) return;
    if (god->ActiveSelf()) {
        RightAnswer::ShowOn(this);
    } else if (auto* wrong = GetComponent<WrongAnswer>()) {
        wrong->Show();
    }
}

void Level45::ChoiceClick(GameObject* choice) {
    if (refused || !choice) return;
    if (std::find(choiceListObj.begin(), choiceListObj.end(), Handle<GameObject>(choice)) ==
        choiceListObj.end()) {
        Log::Error("Level45: ", choice->Path(), " is not one of the level's choices");
        return;
    }
    Handle<GameObject> handle = choice;
    // The move takes time, so the callback holds handles and does nothing if either object has
    // gone by then.
    Handle<Level45> self = this;
    // A second click on a moving choice replaces its tween instead of running two on one position.
    Tweens::Get().KillTarget(choice->Id(), "position");
    DoMove(choice, god->Position(), CHOICE_MOVE_TIME).OnComplete([self, handle] {
        if (self && handle) self->ChoiceArrived(handle.Get());
    });
}

void Level45::ChoiceArrived(GameObject* choice) {
    choice->SetActive(false);
    // Any choice still active ends the check here, so only the last arrival brings the wrong
    // answer.
    for (auto& c : choiceListObj)
        if (c->ActiveSelf()) return;
    WrongAnswer::ShowOn(this);
    Invoke([this] { Restore(); }, RESTORE_DELAY);
}

void Level45::Restore() {
    god->SetActive(false);
    choices->SetActive(false);
    for (size_t i = 0; i < choiceListObj.size(); ++i) {
        choiceListObj[i]->SetPosition(choicePositions[i]);
        choiceListObj[i]->SetActive(true);
    }
    // Without this the next short stroke would bring the god out again at once.
    dragTime = 0;
}

DECLARE_COMPONENT(Level45) {
    t.Base<Component>();
    t.Field("god", &Level45::god);
    t.Field("choices", &Level45::choices);
    t.Field("choiceListObj", &Level45::choiceListObj);
    t.Field("dragTime", &Level45::dragTime);
    t.Field("choicePositions", &Level45::choicePositions);
    t.Method("OnMouseDrag", &Level45::OnMouseDrag);
    t.Method("CheckComplete", &Level45::CheckComplete);
    t.Method("ChoiceClick", &Level45::ChoiceClick);
}
