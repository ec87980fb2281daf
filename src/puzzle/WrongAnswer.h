// The way a level reports a wrong answer: while puzzle input is accepted, Show puts the
// wrong-answer icon (which plays its sound) at `targetTransform` or `targetPosition`. A wrong answer
// costs nothing and changes nothing else; the level goes on.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class WrongAnswer : public Component {
public:
    Handle<GameObject> targetTransform;
    Vec3 targetPosition;

    void Show();
    // A level script's report: Show on the WrongAnswer of the script's own object; a level without
    // one is a content fault, logged with the object's path.
    static void ShowOn(const Component* script);
};
