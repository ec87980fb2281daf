/*
 * Judges a drop by the distance between this object and target. A release runs CheckComplete when
 * autoCheckOnMouseUp is set; otherwise it has to be called. A near drop glides to destination,
 * shows the right answer if asked and fires onComplete, while a far one may show the wrong answer.
 */
#include "puzzle/components/DropCheckComplete.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/time/Tween.h"
#include "puzzle/components/PuzzleInput.h"

namespace {

// A tween may end a rounding error away from its goal, so arrival is tested by distance and not by
// equality.
constexpr float ARRIVED_DISTANCE = 0.001f;

// The channels of the moves: a successful drop stops them, the go-back glide of the same release
// among them, and leaves the other tweens running (a picked piece settling back to its size, a
// colour, a turn).
constexpr const char* TRANSFORM_CHANNELS[] = {"position", "position.x", "position.y", "localPosition"};

}  // namespace

void DropCheckComplete::OnPointerPressed() {
    mouseDown = true;
    mouseUp = false;
}

void DropCheckComplete::OnPointerReleased() {
    mouseDown = false;
    mouseUp = true;
    if (autoCheckOnMouseUp) CheckComplete();
}

void DropCheckComplete::CheckComplete() {
    if (!target) {
        Log::Error("DropCheckComplete: ", Object()->Path(), " has no target");
        return;
    }
    // Depth counts as well: a piece 0.3 off in x and 0.4 off in z measures 0.5, which misses a
    // minDistance of 0.5 because the test is strict.
    float distance = Vec3::Distance(Object()->Position(), target->Position());
    if (distance < minDistance) {
        GlideToDestination();
        if (showRightAnswer) PuzzleInput::ShowFeedback(Object(), "RightAnswer");
        // Invoked when the glide has been started, not when it ends, so listeners may find the
        // piece still on its way.
        onComplete.Invoke();
    } else if (showWrongAnswer) {
        PuzzleInput::ShowFeedback(Object(), "WrongAnswer");
    }
}

void DropCheckComplete::GlideToDestination() {
    // Without a destination no tween is stopped or started, and the drop still counts as a
    // success.
    if (!destination) return;
    for (const char* channel : TRANSFORM_CHANNELS) Tweens::Get().KillTarget(Object()->Id(), channel);
    Vec3 to = destination->Position();
    to.z = Object()->Position().z;
    DoMove(Object(), to, moveTime).SetEase(Ease::Linear);
}

bool DropCheckComplete::IsInDestination() const {
    // The answer is no until a release has set mouseUp, so a piece merely carried across the
    // destination does not count.
    if (!mouseUp || !destination) return false;
    return Vec3::Distance(Object()->Position(), destination->Position()) < ARRIVED_DISTANCE;
}

DECLARE_COMPONENT(DropCheckComplete) {
    t.Base<Component>();
    t.Field("target", &DropCheckComplete::target);
    t.Field("minDistance", &DropCheckComplete::minDistance);
    t.Field("destination", &DropCheckComplete::destination);
    t.Field("moveTime", &DropCheckComplete::moveTime);
    t.Field("showRightAnswer", &DropCheckComplete::showRightAnswer);
    t.Field("showWrongAnswer", &DropCheckComplete::showWrongAnswer);
    t.Field("autoCheckOnMouseUp", &DropCheckComplete::autoCheckOnMouseUp);
    t.Field("mouseDown", &DropCheckComplete::mouseDown);
    t.Field("mouseUp", &DropCheckComplete::mouseUp);
    t.Field("onComplete", &DropCheckComplete::onComplete);
    t.Method("CheckComplete", &DropCheckComplete::CheckComplete);
    t.Method("IsInDestination", &DropCheckComplete::IsInDestination);
}
