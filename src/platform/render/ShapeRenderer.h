// A flat shape with a dark outline: boxes and circles for scenes, props and stand-ins.
//
// A shape fills its size exactly; its outline lies inside that edge, `outlineWidth` world units wide
// whatever the object's scale, so what is seen matches the collider that is pressed. The renderer's
// alpha fades the outline with the fill.
#pragma once

#include "platform/render/Renderer.h"

class DrawList;
struct RenderView;

class ShapeRenderer : public Renderer {
public:
    enum class Shape { Box, Circle };
    Shape shape = Shape::Box;
    Vec2 size{1, 1};  // world units, before the object's scale
    Color outlineColor{0.08f, 0.08f, 0.12f, 1};
    float outlineWidth = 0.05f;  // world units

    void Draw(const RenderView& view, DrawList& list) const;
};
