// One frame's drawing, collected before anything is drawn. World renderers and interface elements
// add items in window pixels; the list sorts them and draws them in one pass:
//   layer    0 is the world (sprites, world text and world-space canvases, through the main camera);
//            each screen-space canvas is a layer above it, in the order of its sorting order
//   order    the draw order within the layer (higher on top)
//   sequence the order of submission, so equal draw orders keep scene (hierarchy) order
// Opaque flat rectangles and textures copied one to one go through SDL's fast paths.
// Textures belong to the SDL renderer the list draws with; see TextureCache.
#pragma once

#include <SDL2/SDL.h>

#include <optional>
#include <vector>

#include "platform/core/Math.h"

struct DrawItem {
    int layer = 0;
    int order = 0;
    long sequence = 0;
    SDL_Texture* texture = nullptr;  // null: flat colour
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::optional<SDL_Rect> clip;  // window pixels
    // Covers every pixel it touches completely, so it is drawn without blending (a flat colour of
    // full alpha is opaque without saying so).
    bool opaque = false;
};

class DrawList {
public:
    static DrawList& Current();

    void Clear();
    // A textured (or flat, with texture null) quad; corners in window pixels, clockwise from top-left;
    // uv is the part of the texture, in 0..1.
    void AddQuad(int layer, int order, SDL_Texture* texture, const Vec2 corners[4], Rect uv, Color color);
    // A flat convex polygon (or any fan-shaped one), corners in window pixels.
    void AddPolygon(int layer, int order, const std::vector<Vec2>& points, Color color);
    void Add(DrawItem item);
    // The item added last is opaque (see DrawItem::opaque).
    void MarkLastOpaque();

    // Items added while a clip is pushed are cut to it (nested clips intersect).
    void PushClip(SDL_Rect windowRect);
    void PopClip();

    size_t Size() const { return items.size(); }
    const std::vector<DrawItem>& Items() const { return items; }
    // Sorts and draws every item onto the renderer; the list stays as it is. Whatever lies under
    // an opaque upright rectangle that covers the whole output (a full-screen panel) is not drawn.
    void Render(SDL_Renderer* renderer);

private:
    std::vector<DrawItem> items;
    std::vector<SDL_Rect> clips;
    long nextSequence = 0;
};

SDL_Color ToSdl(Color c);
