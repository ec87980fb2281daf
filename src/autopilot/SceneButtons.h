// Finding the buttons the autopilot presses where the match's phases hold no reference to them:
// by the handler their click is bound to in the scene, or by their name under a known object.
// These walk a subtree, so they are for a scene's start or a phase's start, never every frame.
#pragma once

#include <string>

class Button;
class GameObject;
class Scene;

namespace SceneButtons {

// The first button below `root` (itself included, inactive ones too) whose click is bound to a
// handler named `method`.
Button* BoundTo(const GameObject* root, const std::string& method);
// The same over every root of a scene.
Button* BoundTo(const Scene& scene, const std::string& method);
// The button on the first object named `name` below `root` (depth first, itself included).
Button* Named(const GameObject* root, const std::string& name);

// The house advertisement's close button while the advertisement is on screen, else null. The
// advertisement lives on the app-wide services object, so the button is found once per run.
Button* ShownHouseAdClose();

}  // namespace SceneButtons
