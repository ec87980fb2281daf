// Any simple polygon (convex or not) in its object's local space, given as one or more outlines
// ("paths"); path 0 is `points`. A path that is not a simple polygon is reported in the log; the
// pointer still tests it (even-odd) but the physics world leaves it out.
#pragma once

#include <vector>

#include "platform/physics/Collider.h"

class PolygonCollider : public Collider {
public:
    // Outlines a collider may have; more is a fault of its data (reported), never an allocation.
    static constexpr int MAX_PATHS = 64;

    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    std::vector<std::vector<Vec2>> morePaths;  // paths 1 and up, rarely needed

    int PathCount() const { return 1 + static_cast<int>(morePaths.size()); }
    // Keeps 1 to MAX_PATHS paths; a count outside that is reported and clamped.
    void SetPathCount(int count);
    std::vector<Vec2> GetPath(int index) const;
    // Replaces path `index`; index == PathCount() adds a path.
    void SetPath(int index, std::vector<Vec2> path);

    ColliderShape WorldShape() const override;
    void OnCreated() override;

private:
    void ReportIfInvalid(int index) const;
};
