#include "levels/SwipeUp.h"

#include <cmath>

namespace SwipeUp {

float LeanDegrees(Vec2 d) {
    // atan2(cross, dot) of d and (0, 1): 0 straight up, positive when d leans right.
    return std::atan2(d.x, d.y) * 180.0f / 3.14159265358979f;
}

bool Counts(Vec3 begin, Vec3 now, float maxLeanDegrees) {
    Vec2 d{now.x - begin.x, now.y - begin.y};
    if (!(d.Length() > MIN_LENGTH)) return false;
    float lean = LeanDegrees(d);
    return lean > -maxLeanDegrees && lean < maxLeanDegrees;
}

}  // namespace SwipeUp
