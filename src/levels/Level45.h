// Level 45: a genie sleeps in the lamp. Rubbing the lamp for more than a second in all (the drag
// relay calls OnMouseDrag once a frame; separate strokes add up) brings out the genie and three
// wishes. The level asks the player to free him: once he is out, CheckComplete solves it. Spending
// the wishes instead sends each to the genie; when the last one is gone the answer is wrong and,
// a second later, the genie and his wishes are back in the lamp.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

class GameObject;

class Level45 : public Component {
public:
    static constexpr float SUMMON_TIME = 1.0f;  // seconds of rubbing, strictly more
    static constexpr float CHOICE_MOVE_TIME = 1.0f;
    static constexpr float RESTORE_DELAY = 1.0f;
    static constexpr int CHOICES = 3;

    Handle<GameObject> god;
    Handle<GameObject> choices;
    std::vector<Handle<GameObject>> choiceListObj;
    float dragTime = 0;
    std::vector<Vec3> choicePositions;  // recorded before the first frame

    void OnStart() override;
    void OnMouseDrag();
    void CheckComplete();
    void ChoiceClick(GameObject* choice);

private:
    void ChoiceArrived(GameObject* choice);
    void Restore();
    bool refused = false;
};
