#include "platform/render/ShapeRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderView.h"

namespace {

constexpr float TWO_PI = 6.28318530717958647692f;
constexpr float MIN_SCALE = 1e-6f;

// Points of the shape's edge in its object's space: four corners, or enough points round the
// ellipse that no facet shows at the size it is drawn.
std::vector<Vec3> EdgePoints(ShapeRenderer::Shape shape, float halfX, float halfY, int segments) {
    std::vector<Vec3> points;
    if (shape == ShapeRenderer::Shape::Box) {
        points = {{-halfX, halfY}, {halfX, halfY}, {halfX, -halfY}, {-halfX, -halfY}};
    } else {
        points.reserve(segments);
        for (int i = 0; i < segments; ++i) {
            float a = TWO_PI * i / segments;
            points.push_back({halfX * std::cos(a), halfY * std::sin(a)});
        }
    }
    return points;
}

void AddVertices(DrawItem& item, const std::vector<Vec2>& points, SDL_Color colour) {
    for (Vec2 p : points) item.vertices.push_back({{p.x, p.y}, colour, {0, 0}});
}

// The fan of a convex polygon whose points start at `first`.
void Fan(DrawItem& item, int first, int count) {
    for (int i = 1; i + 1 < count; ++i)
        item.indices.insert(item.indices.end(), {first, first + i, first + i + 1});
}

// The band between two polygons with matching points.
void Ring(DrawItem& item, int outer, int inner, int count) {
    for (int i = 0; i < count; ++i) {
        int j = (i + 1) % count;
        item.indices.insert(item.indices.end(),
                            {outer + i, outer + j, inner + j, outer + i, inner + j, inner + i});
    }
}

}  // namespace

void ShapeRenderer::Draw(const RenderView& view, DrawList& list) const {
    const GameObject* object = Object();
    Vec3 scale = object->LossyScale();
    float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    if (sx < MIN_SCALE || sy < MIN_SCALE) return;
    float halfX = std::fabs(size.x) / 2, halfY = std::fabs(size.y) / 2;
    if (halfX <= 0 || halfY <= 0 || color.a <= 0) return;

    int segments = 4;
    if (shape == Shape::Circle) {
        Vec2 centre = view.ToOutput(object->Position());
        float radius = 0;
        for (Vec3 axis : {Vec3{halfX, 0}, Vec3{0, halfY}})
            radius = std::max(radius, Vec2::Distance(view.ToOutput(object->TransformPoint(axis)), centre));
        segments = std::clamp(static_cast<int>(TWO_PI * radius / 6), 24, 160);  // facets of about 6 px
    }

    auto toOutput = [&](const std::vector<Vec3>& local) {
        std::vector<Vec2> out;
        out.reserve(local.size());
        for (Vec3 p : local) out.push_back(view.ToOutput(object->TransformPoint(p)));
        return out;
    };
    std::vector<Vec2> outer = toOutput(EdgePoints(shape, halfX, halfY, segments));
    if (!view.MayShow(outer.data(), outer.size())) return;

    // The outline's width is in world units, so in the object's own space it is thinner when scaled up.
    float width = std::max(0.0f, outlineWidth);
    float innerX = halfX - width / sx, innerY = halfY - width / sy;
    SDL_Color fill = ToSdl(color);
    SDL_Color line = ToSdl({outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * color.a});

    DrawItem item;
    item.order = sortingOrder;
    int n = static_cast<int>(outer.size());
    if (width <= 0) {
        AddVertices(item, outer, fill);
        Fan(item, 0, n);
    } else if (innerX <= 0 || innerY <= 0) {
        AddVertices(item, outer, line);  // narrower than its two borders: all outline
        Fan(item, 0, n);
    } else {
        std::vector<Vec2> inner = toOutput(EdgePoints(shape, innerX, innerY, segments));
        AddVertices(item, inner, fill);
        AddVertices(item, outer, line);
        AddVertices(item, inner, line);  // the band's own inner edge, so it does not blend into the fill
        Fan(item, 0, n);
        Ring(item, n, 2 * n, n);
    }
    list.Add(std::move(item));
}

DECLARE_COMPONENT(ShapeRenderer) {
    t.Base<Renderer>();
    t.Field("shape", &ShapeRenderer::shape);
    t.Field("size", &ShapeRenderer::size);
    t.Field("outlineColor", &ShapeRenderer::outlineColor);
    t.Field("outlineWidth", &ShapeRenderer::outlineWidth);
}
