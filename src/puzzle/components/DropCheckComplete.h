// Decides, when a dragged piece is released, whether it lies close enough to its target: then it
// glides onto `destination` (when set), shows the right answer and raises `onComplete`; otherwise
// it may show the wrong answer. The feedback components (RightAnswer, WrongAnswer) sit on the same
// object and make their own input tests, so a release is recorded and tested even while puzzle
// input is paused.
//
// Beside a DragManager that glides back at the release, put this component after it: the glide
// back is then stopped by a successful drop, which stays at its destination.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class DropCheckComplete : public Component {
public:
    Handle<GameObject> target;       // the point the piece must come near
    float minDistance = 0;           // success below this distance, so 0 never succeeds
    Handle<GameObject> destination;  // where a successful piece glides, keeping its own z
    float moveTime = 0.2f;
    bool showRightAnswer = true;
    bool showWrongAnswer = false;
    bool autoCheckOnMouseUp = true;
    bool mouseDown = false;
    bool mouseUp = false;
    Event<> onComplete;

    void OnPointerPressed() override;
    void OnPointerReleased() override;

    // The success test, now: at every release, or when a level script asks.
    void CheckComplete();
    // Released, and the glide onto the destination has arrived.
    bool IsInDestination() const;

private:
    void GlideToDestination();
};
