/*
 * Reduces the primary pointer to flat points with z at zero and measures the straight line between
 * them.
 */
#include "puzzle/TapTest.h"

#include <cmath>

#include "platform/input/Input.h"

namespace TapTest {

Vec3 PressPosition() {
    Touch pointer = Input::PrimaryPointer();
    return {pointer.pressPosition.x, pointer.pressPosition.y, 0};
}

Vec3 ReleasePosition() {
    Touch pointer = Input::PrimaryPointer();
    // Before the release, the current position stands in for the release point.
    Vec2 at = pointer.released ? pointer.releasePosition : pointer.position;
    return {at.x, at.y, 0};
}

bool IsTap(Vec3 begin, Vec3 end, float limitPixels) {
    float dx = end.x - begin.x, dy = end.y - begin.y, dz = end.z - begin.z;
    // A move of 6 by 8 pixels measures 10, so a limit of 10 rejects it.
    return std::sqrt(dx * dx + dy * dy + dz * dz) < limitPixels;
}

}  // namespace TapTest
