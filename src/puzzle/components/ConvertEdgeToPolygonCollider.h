// Turns the outline drawn as the object's edge collider into the first path of its polygon
// collider, so a shape traced as a line becomes a solid area (a level closes a drawn loop).
#pragma once

#include "platform/core/Component.h"

class EdgeCollider;
class PolygonCollider;

class ConvertEdgeToPolygonCollider : public Component {
public:
    Handle<EdgeCollider> edge;
    Handle<PolygonCollider> poly;

    void OnStart() override;
    // Copies the edge's points, in order, as path 0 of the polygon.
    void Convert();
};
