// What the puzzle's interaction components share besides the controller's `interactable` flag
// (PuzzleHost::Interactable): the pointer's world point, and the feedback components' `Show` on a
// piece's own object. The feedback components are reached by their registered names, as a scene binding
// reaches them, so a piece needs nothing but the components placed beside it.
#pragma once

#include <optional>

#include "platform/core/Math.h"

class GameObject;

namespace PuzzleInput {

// A screen point (reference pixels) as the main camera sees it, at depth 0, so that an offset
// from it keeps an object's own z; none without a camera.
std::optional<Vec3> WorldPoint(Vec2 screen);

// Calls the handler `Show` of the component registered as `typeName` on the object. A piece whose
// content asks for feedback it does not carry gets an error in the log, and nothing else happens.
void ShowFeedback(GameObject* object, const char* typeName);

}  // namespace PuzzleInput
