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

// A flat shape with a dark outline: enough to show a scene before its art exists.
class ShapeRenderer : public Renderer {
public:
    enum class Shape { Box, Circle };
    Shape shape = Shape::Box;
    Vec2 size{1, 1};  // world units, before the object's scale
    Color outlineColor{0.08f, 0.08f, 0.12f, 1};
    float outlineWidth = 0.05f;  // world units
};
