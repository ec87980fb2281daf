// The base of everything drawn in the world: a colour, and a draw order (higher draws later, on
// top). Colliders take their object's draw order for picking, so what is seen on top is pressed first.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Renderer : public Component {
public:
    int sortingOrder = 0;
    Color color{1, 1, 1, 1};

    // The draw order of an object's renderer, or 0 when it has none.
    static int DrawOrderOf(const GameObject* object);
};

// ShapeRenderer has its own file; it stays reachable from here for the code that includes this one.
#include "platform/render/ShapeRenderer.h"
