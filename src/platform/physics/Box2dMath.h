#pragma once
// Conversions between the engine's vectors and Box2D's, for the files that talk to the world.

#include <box2d/box2d.h>

#include "platform/core/Math.h"

inline b2Vec2 ToBox2d(Vec2 v) {
    return {v.x, v.y};
}

inline Vec2 FromBox2d(b2Vec2 v) {
    return {v.x, v.y};
}
