// The question label of the puzzle screen (tagged "QuestionText") made draggable by a level: the
// level adds a UIDragManager to it and, when the level goes while the screen stays, takes it off
// again and puts the label back where and as big as it was.
#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

class GameObject;
class UIDragManager;

class QuestionDrag {
public:
    // Finds the label and makes it draggable; nullptr (and an error naming `who`) when the screen
    // has none.
    UIDragManager* Attach(const char* who);
    // Takes the drag off and restores the label's position and scale.
    void Detach();
    GameObject* Label() const { return label.Get(); }

private:
    Handle<GameObject> label;
    Handle<UIDragManager> drag;
    Vec2 anchored;
    Vec3 scale{1, 1, 1};
};
