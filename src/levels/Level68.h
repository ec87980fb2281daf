// Level 68: a stick is held in the fire until it smokes, then brought to one of the two holes of
// the mouse's home: the smoke comes out of the other hole and the mouse there runs out. Checked on
// every frame. The cold stick glides back and shows a wrong icon when let go; once it smokes it
// stays where it is dropped and shows nothing. The smoke follows the stick on every frame, but the
// first mouse that ran out settles the answer.
#pragma once

#include "platform/core/Component.h"

class Level68 : public Component {
public:
    static constexpr float LIGHT_DISTANCE = 0.7f;
    static constexpr float HOLE_DISTANCE = 1.5f;
    static constexpr float RUN_DELAY = 0.5f;
    static constexpr float RUN_DISTANCE = 1.2f;
    static constexpr float RUN_SECONDS = 0.3f;
    static constexpr float RIGHT_DELAY = 0.8f;

    // --- set in the level ---
    Handle<GameObject> stick;  // draggable, with a DragManager and a WrongAnswerWhenMouseUp
    Handle<GameObject> fire;
    Handle<GameObject> stickSmoke;  // smoke at the stick's tip, hidden at first
    Handle<GameObject> smokeLeft;   // smoke at the left hole (its position is the hole), hidden at first
    Handle<GameObject> smokeRight;  // the same at the right hole
    Handle<GameObject> mouseLeft, mouseRight;

    // --- run-time state ---
    bool catched = false;

    void OnUpdate() override;

private:
    void Catch(Handle<GameObject> mouse, float dx);
};
