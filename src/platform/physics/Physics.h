// Queries against the physics world of the current scene: ray casts and point overlaps, filtered
// by a layer mask. A collider's layer is its own object's `layer` (0..31): bit `layer` of the mask
// lets it be hit. Triggers are never hit. Queries see the scene as it is now (the world syncs
// first), also between physics steps.
#pragma once

#include <cstdint>
#include <limits>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/physics/Collider.h"

struct RaycastHit {
    Handle<Collider> collider;  // null: nothing was hit
    Vec2 point;
    Vec2 normal;         // of the surface hit, pointing out of it
    float distance = 0;  // from the origin to `point`
    float fraction = 0;  // distance / the ray's length
    explicit operator bool() const { return static_cast<bool>(collider); }
};

class Physics {
public:
    static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;
    // Rays longer than this are cut to it: Box2D needs an end point.
    static constexpr float MAX_RAY_LENGTH = 100000;

    // The nearest solid collider along the ray. A ray that starts inside a collider hits it at once
    // (distance 0, the normal facing back along the ray). A zero direction hits nothing.
    static RaycastHit Raycast(Vec2 origin, Vec2 direction,
                              float distance = std::numeric_limits<float>::infinity(),
                              uint32_t layerMask = ALL_LAYERS);
    // A solid collider of the mask's layers that contains the point, or nullptr.
    static Collider* OverlapPoint(Vec2 point, uint32_t layerMask = ALL_LAYERS);

    static bool InMask(int layer, uint32_t layerMask) {
        return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1u) != 0;
    }
};
