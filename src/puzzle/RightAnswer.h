// The way a level reports its right answer: Show puts the right-answer icon at `targetTransform`
// (when set) or at `targetPosition`, and solves the level at once. Once the level is solved it does
// nothing; it does not look at the input gate, so a level that paused input for its own animation
// can still finish. In data: { "type": "RightAnswer", "targetTransform": 12 }
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class RightAnswer : public Component {
public:
    Handle<GameObject> targetTransform;
    Vec3 targetPosition;

    void Show();
    // A level script's report: Show on the RightAnswer of the script's own object; a level without
    // one is a content fault, logged with the object's path.
    static void ShowOn(const Component* script);
};
