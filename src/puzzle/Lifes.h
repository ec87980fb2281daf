// A row of hearts for the levels that count failures. Its children, in order, are the hearts: a
// child's own picture is the full heart and the picture of the child's first child the empty one.
// `value` is not clamped: above the number of hearts all are full, at 0 or below all are empty.
// `onDead` is raised once, when a loss takes the last life.
//   { "type": "Lifes", "defaultValue": 3, "onDead": [{"target": 7, "method": "Show"}] }
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Lifes : public Component {
public:
    int32_t defaultValue = 0;
    Event<> onDead;
    int32_t value = 0;

    void OnStart() override;

    void SetValue(int32_t v);
    void Lost();
    void ResetLife();

private:
    static void ShowHeart(GameObject* heart, bool full);
};
