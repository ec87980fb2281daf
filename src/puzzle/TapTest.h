// Tells a tap from a drag for the tap-to-answer components: the primary pointer's press and release
// positions in screen pixels (reference resolution), and whether they lie closer than a limit.
#pragma once

#include "platform/core/Math.h"

namespace TapTest {

Vec3 PressPosition();
Vec3 ReleasePosition();
// True when the pointer moved less than `limitPixels` between `begin` and `end`: a move of exactly
// the limit is a drag.
bool IsTap(Vec3 begin, Vec3 end, float limitPixels);

}  // namespace TapTest
