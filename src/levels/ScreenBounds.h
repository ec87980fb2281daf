// The half-size of the main camera's view in world units, for levels that judge a position against
// the edges of the screen. The puzzle camera sits at the origin, so the screen spans -W..W, -H..H.
#pragma once

#include <optional>

#include "platform/core/Math.h"

namespace ScreenBounds {

// (half-width, half-height): the orthographic size times the aspect, and the orthographic size.
// None without a camera; the caller names itself in the error logged then.
std::optional<Vec2> HalfSize(const char* who);

}  // namespace ScreenBounds
