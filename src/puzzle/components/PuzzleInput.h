// What the puzzle's interaction components share: whether puzzle input is accepted now (the
// controller's `interactable` flag), the pointer's world point, and the feedback components'
// `Show` on a piece's own object.
//
// The controller plugs its flag in with SetInteractableReader when it comes up and takes it out
// when it goes; with no reader (a level object on its own, before a controller exists) input is
// accepted. The feedback components are reached by their registered names, as a scene binding
// reaches them, so a piece needs nothing but the components placed beside it.
#pragma once

#include <functional>
#include <optional>

#include "platform/core/Math.h"

class GameObject;

namespace PuzzleInput {

bool Interactable();
// An empty reader takes the controller out: input is accepted again.
void SetInteractableReader(std::function<bool()> reader);

// A screen point (reference pixels) as the main camera sees it, at depth 0, so that an offset
// from it keeps an object's own z; none without a camera.
std::optional<Vec3> WorldPoint(Vec2 screen);

// Calls the handler `Show` of the component registered as `typeName` on the object. A piece whose
// content asks for feedback it does not carry gets an error in the log, and nothing else happens.
void ShowFeedback(GameObject* object, const char* typeName);

}  // namespace PuzzleInput
