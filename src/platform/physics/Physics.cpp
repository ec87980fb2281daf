/*
 * Answers ray and point queries by syncing the Box2D world with the scene, then letting a callback
 * filter the fixtures Box2D offers. Both queries go through Hittable, which drops sensors,
 * fixtures whose collider is gone and layers outside the mask. Raycast asks SolidAt about its
 * origin before casting.
 */
#include "platform/physics/Physics.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

// A fixture a query may report: ours, solid, and on one of the mask's layers.
Collider* Hittable(b2Fixture* fixture, uint32_t layerMask) {
    if (fixture->IsSensor()) return nullptr;
    Collider* collider = PhysicsWorld::ColliderOf(fixture);
    if (!collider || !Physics::InMask(collider->Object()->layer, layerMask)) return nullptr;
    return collider;
}

class PointQuery : public b2QueryCallback {
public:
    PointQuery(b2Vec2 p, uint32_t m) : point(p), mask(m) {}
    bool ReportFixture(b2Fixture* fixture) override {
        Collider* c = Hittable(fixture, mask);
        if (c && fixture->TestPoint(point)) found = c;
        return found == nullptr;  // stop at the first
    }
    b2Vec2 point;
    uint32_t mask;
    Collider* found = nullptr;
};

class NearestHit : public b2RayCastCallback {
public:
    explicit NearestHit(uint32_t m) : mask(m) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider* c = Hittable(fixture, mask);
        if (!c) return -1;  // as if it were not there
        hit.collider = c;
        hit.point = {point.x, point.y};
        hit.normal = {normal.x, normal.y};
        hit.fraction = fraction;
        // Box2D reports fixtures in no set order; returning the fraction clips the ray there, so a
        // later report overwrites the hit only when it is no farther.
        return fraction;  // only nearer hits from now on
    }
    uint32_t mask;
    RaycastHit hit;
};

Collider* SolidAt(b2World* world, Vec2 point, uint32_t layerMask) {
    PointQuery query({point.x, point.y}, layerMask);
    // The box only gathers candidates; TestPoint decides on the exact point. Edge fixtures contain
    // no point, so chains are not found here.
    b2AABB box;
    box.lowerBound = {point.x - b2_linearSlop, point.y - b2_linearSlop};
    box.upperBound = {point.x + b2_linearSlop, point.y + b2_linearSlop};
    world->QueryAABB(&query, box);
    return query.found;
}

}  // namespace

RaycastHit Physics::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    b2World* world = PhysicsWorld::Get().World();
    Vec2 unit = direction.Normalized();
    if (!world || unit == Vec2{} || std::isnan(distance)) return {};
    PhysicsWorld::Get().Sync();
    // Box2D's ray cast passes over a solid shape that holds the ray's start, so that case is
    // settled first.
    if (Collider* inside = SolidAt(world, origin, layerMask)) return {inside, origin, -unit, 0, 0};
    // Infinity becomes 100000; fmin would do the same to NaN, hence the check above.
    float length = std::fmin(distance, MAX_RAY_LENGTH);
    if (!(length > 0)) return {};
    NearestHit callback(layerMask);
    Vec2 end = origin + unit * length;
    world->RayCast(&callback, {origin.x, origin.y}, {end.x, end.y});
    // Fraction 0.0001 of a 100000 ray is 10 units; a miss leaves 0.
    callback.hit.distance = callback.hit.fraction * length;
    return callback.hit;
}

Collider* Physics::OverlapPoint(Vec2 point, uint32_t layerMask) {
    b2World* world = PhysicsWorld::Get().World();
    if (!world) return nullptr;
    PhysicsWorld::Get().Sync();
    return SolidAt(world, point, layerMask);
}
