/*
 * Copies an edge collider's points into a polygon collider on the same object. OnStart looks both
 * up, and Convert does the copy each time it is called.
 */
#include "puzzle/components/ConvertEdgeToPolygonCollider.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/PolygonCollider.h"

void ConvertEdgeToPolygonCollider::OnStart() {
    // Both handles are looked up again here, whatever they held before.
    edge = GetComponent<EdgeCollider>();
    poly = GetComponent<PolygonCollider>();
}

void ConvertEdgeToPolygonCollider::Convert() {
    // If either collider is absent, the call logs an error and leaves the polygon as it was.
    if (!edge || !poly) {
        Log::Error(Object()->Path(),
                   ": ConvertEdgeToPolygonCollider needs an EdgeCollider and a PolygonCollider");
        return;
    }
    poly->SetPath(0, edge->points);
}

DECLARE_COMPONENT(ConvertEdgeToPolygonCollider) {
    t.Base<Component>();
    t.Field("edge", &ConvertEdgeToPolygonCollider::edge);
    t.Field("poly", &ConvertEdgeToPolygonCollider::poly);
    t.Method("Convert", &ConvertEdgeToPolygonCollider::Convert);
}
