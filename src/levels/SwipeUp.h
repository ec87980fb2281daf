// The upward swipe that levels 86 and 100 wait for: the pointer has gone more than 0.5 world
// units from where it was pressed, in a direction that leans strictly less than `maxLeanDegrees`
// from straight up, to either side.
#pragma once

#include "platform/core/Math.h"

namespace SwipeUp {

constexpr float MIN_LENGTH = 0.5f;

// The signed angle, in degrees, from the swipe's direction (d.x, d.y) to straight up.
float LeanDegrees(Vec2 d);
bool Counts(Vec3 begin, Vec3 now, float maxLeanDegrees);

}  // namespace SwipeUp
