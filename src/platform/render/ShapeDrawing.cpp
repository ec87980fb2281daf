/*
 * Clears the output to the main camera's background and draws the active shapes over it in one
 * geometry call. DrawScene gathers and sorts the shapes, DrawShape turns each into triangles in
 * output pixels, and Batch collects them until the single Flush. As they all share one vertex
 * list, the order in which triangles are appended decides which covers which.
 */
#include "platform/render/ShapeDrawing.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace {

constexpr float TWO_PI = 6.28318530717958647692f;
constexpr float MIN_SCALE = 1e-6f;

// Each channel is clamped to 0..1 and rounded, so 0.5 becomes 128 and a value beyond the range
// cannot wrap round in the byte.
SDL_Color ToSdl(Color c, float alpha) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha)};
}

// World to output pixels through the camera.
struct View {
    // Dereferenced without a test, so a View may be built only once a camera has been found.
    const Camera* camera;
    float pixelsPerReference;
    SDL_FPoint operator()(Vec3 world) const {
        Vec2 p = camera->WorldToScreen(world) * pixelsPerReference;
        return {p.x, p.y};
    }
};

class Batch {
public:
    void Triangle(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color colour) {
        for (SDL_FPoint p : {a, b, c}) vertices.push_back({p, colour, {0, 0}});
    }
    // The polygon's fan from its first point: the outline of a convex shape.
    void Convex(const std::vector<SDL_FPoint>& points, SDL_Color colour) {
        // Four points give the triangles 0 1 2 and 0 2 3. Fewer than three give none, and writing
        // i + 1 on the left keeps an empty list from underflowing size().
        for (size_t i = 1; i + 1 < points.size(); ++i) Triangle(points[0], points[i], points[i + 1], colour);
    }
    // The band between two polygons with matching points.
    void Ring(const std::vector<SDL_FPoint>& outer, const std::vector<SDL_FPoint>& inner, SDL_Color colour) {
        size_t n = outer.size();
        for (size_t i = 0; i < n; ++i) {
            // The last point joins up with the first, which closes the band. Both lists are
            // indexed by the same i and j, so `inner` must be as long as `outer`.
            size_t j = (i + 1) % n;
            Triangle(outer[i], outer[j], inner[j], colour);
            Triangle(outer[i], inner[j], inner[i], colour);
        }
    }
    void Flush(SDL_Renderer* renderer) {
        // With no texture and no index list, each three vertices in a row form one triangle in
        // their own colours.
        if (!vertices.empty())
            SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr,
                               0);
        vertices.clear();
    }

private:
    std::vector<SDL_Vertex> vertices;
};

// Points of the shape's edge in its object's space: four corners, or enough points round the
// ellipse that no facet shows at the size it is drawn.
std::vector<Vec3> EdgePoints(ShapeRenderer::Shape shape, float halfX, float halfY, int segments) {
    std::vector<Vec3> points;
    if (shape == ShapeRenderer::Shape::Box) {
        points = {{-halfX, -halfY}, {halfX, -halfY}, {halfX, halfY}, {-halfX, halfY}};
    } else {
        points.reserve(segments);
        for (int i = 0; i < segments; ++i) {
            float a = TWO_PI * i / segments;
            points.push_back({halfX * std::cos(a), halfY * std::sin(a)});
        }
    }
    return points;
}

void DrawShape(const ShapeRenderer& shape, const View& view, Batch& batch) {
    const GameObject* object = shape.Object();
    Vec3 scale = object->LossyScale();
    float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    // This also keeps the divisions by sx and sy below away from zero.
    if (sx < MIN_SCALE || sy < MIN_SCALE) return;
    float halfX = std::fabs(shape.size.x) / 2, halfY = std::fabs(shape.size.y) / 2;
    if (halfX <= 0 || halfY <= 0) return;

    int segments = 4;
    if (shape.shape == ShapeRenderer::Shape::Circle) {
        SDL_FPoint centre = view(object->Position());
        float radius = 0;
        // The longer of the two half axes, measured in output pixels, sets the segment count, so a
        // stretched ellipse is cut finely enough for its long side.
        for (Vec3 axis : {Vec3{halfX, 0}, Vec3{0, halfY}}) {
            SDL_FPoint rim = view(object->TransformPoint(axis));
            radius = std::max(radius, std::hypot(rim.x - centre.x, rim.y - centre.y));
        }
        // A radius of 100 px has a rim of about 628 px, which gives 104 segments.
        segments = std::clamp(static_cast<int>(TWO_PI * radius / 6), 24, 160);  // facets of about 6 px
    }

    // The outline's width is in world units, so in the object's own space it is thinner when scaled up.
    float width = std::max(0.0f, shape.outlineWidth);
    // With halfX 0.5, width 0.05 and a scale of 2, innerX is 0.475; the border of 0.025 is drawn
    // at twice that, 0.05 world units.
    float innerX = halfX - width / sx, innerY = halfY - width / sy;

    auto toOutput = [&](const std::vector<Vec3>& local) {
        std::vector<SDL_FPoint> out;
        out.reserve(local.size());
        for (Vec3 p : local) out.push_back(view(object->TransformPoint(p)));
        return out;
    };
    std::vector<SDL_FPoint> outer = toOutput(EdgePoints(shape.shape, halfX, halfY, segments));
    SDL_Color fill = ToSdl(shape.color, 1);
    SDL_Color line = ToSdl(shape.outlineColor, shape.color.a);

    if (width <= 0) {
        batch.Convex(outer, fill);
    } else if (innerX <= 0 || innerY <= 0) {
        batch.Convex(outer, line);  // narrower than its two borders: all outline
    } else {
        // The same segment count as the outer edge puts matching points at the same index, as Ring
        // needs. The fill stops at this edge, so a see-through outline does not show the fill
        // beneath it.
        std::vector<SDL_FPoint> inner = toOutput(EdgePoints(shape.shape, innerX, innerY, segments));
        batch.Convex(inner, fill);
        batch.Ring(outer, inner, line);
    }
}

}  // namespace

void ShapeDrawing::DrawScene(SDL_Renderer* renderer) {
    if (!renderer) return;
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(renderer, &outputW, &outputH);
    // Geometry without a texture takes the renderer's blend mode, so this is what makes the alpha
    // in the vertex colours count.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    Engine* engine = Engine::Current();
    const Camera* camera = engine ? Camera::Main() : nullptr;
    if (!camera) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        return;
    }
    SDL_Color bg = ToSdl(camera->backgroundColor, 1);
    SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);  // the background itself is never see-through
    SDL_RenderClear(renderer);

    std::vector<ShapeRenderer*> shapes;
    for (ShapeRenderer* s : engine->FindObjectsOfType<ShapeRenderer>())
        if (s->IsActiveAndEnabled()) shapes.push_back(s);
    // The sort has to be stable, or shapes of equal order could change places.
    std::stable_sort(shapes.begin(), shapes.end(), [](const ShapeRenderer* a, const ShapeRenderer* b) {
        return a->sortingOrder < b->sortingOrder;
    });

    // Screen::Height() is a float, so the division keeps its fraction: 720 output rows over a
    // reference height of 1080 give about 0.667.
    View view{camera, outputH / Screen::Height()};
    Batch batch;
    for (const ShapeRenderer* s : shapes) DrawShape(*s, view, batch);
    batch.Flush(renderer);
}
