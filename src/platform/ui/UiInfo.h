// What the automation driver's `find` tells of an interface element: where it is on the screen, the
// text it shows, how opaque it is and whether it takes input, each where it applies (nullopt or false
// elsewhere). They read the rectangles of the last layout pass.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Registry.h"

class GameObject;

namespace UiInfo {

// The element's rectangle on the screen (reference pixels, the bounds of its corners), when it has
// one in an active canvas.
bool ScreenRect(const GameObject& object, Rect& out);
// The screen point of the element's pivot.
bool ScreenPoint(const GameObject& object, Vec2& out);
// A label's or an input field's text.
std::optional<std::string> Text(const GameObject& object);
// The graphic's alpha times the groups above it (and 45 % under a disabled button); for an element
// without a graphic, the groups' alpha.
std::optional<float> Alpha(const GameObject& object);
// Whether a button, toggle or input field takes input (its flag, its groups, enabled, shown); for a
// group, whether the groups allow it.
std::optional<bool> Interactable(const GameObject& object);

// Adds "screen", "rect", "text", "alpha" and "interactable" to a find entry, where they apply.
void Describe(const GameObject& object, Json& entry);

}  // namespace UiInfo
