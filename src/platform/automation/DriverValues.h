// The value rules of the automation protocol, apart from the engine: how numbers the driver computes
// are written, how `until` compares, how seconds become frames and how the determinism hash is made.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/Registry.h"

namespace DriverValues {

// A float as the shortest text that reads back (1.25, never 1.2500000476837158).
Json Number(float value);
Json Vector(Vec2 v);
Json Vector(Vec3 v);
// [x, y, width, height]: the minimum corner and the size.
Json RectJson(Rect r);

// Frames that `seconds` of game time take at 60 frames per second, rounded up; a value meant to be
// whole (4.15 s is 249 frames, not 250 through 249.00000000000003) stays whole. Negative is zero.
long FramesFor(double seconds);

// Whether `actual OP expected` holds. Numbers compare numerically (an integer equals the same float);
// arrays and objects compare elementwise for == and !=, each number within `tolerance`. < and >
// take numbers only. False with `error` set for an unknown operator or operands it cannot order.
bool Compare(const Json& actual, const std::string& op, const Json& expected, double tolerance, bool& holds,
             std::string& error);

// 64-bit FNV-1a, continuing from `hash` (start with FNV_OFFSET).
constexpr uint64_t FNV_OFFSET = 0xcbf29ce484222325ull;
uint64_t Fnv1a(std::string_view bytes, uint64_t hash = FNV_OFFSET);
// Sixteen lower-case hex digits.
std::string Hex64(uint64_t value);

}  // namespace DriverValues
