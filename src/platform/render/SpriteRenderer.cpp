#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderView.h"

namespace {

// One copy of the picture: a rectangle in the object's space and the part of the picture it shows
// (uv from the top-left, as textures have it).
struct Piece {
    struct {
        float x0, y0, x1, y1;
    } local;
    Rect uv;
};

decltype(Piece::local) Edges(const Rect& r) {
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

}  // namespace

Rect SpriteRenderer::LocalBounds() const {
    if (!sprite) return {};
    Vec2 extent =
        drawMode == SpriteDrawMode::Tiled ? Vec2{std::fabs(size.x), std::fabs(size.y)} : sprite->nativeSize;
    return {-sprite->pivot.x * extent.x, -sprite->pivot.y * extent.y, extent.x, extent.y};
}

void SpriteRenderer::Draw(const RenderView& view, DrawList& list) const {
    if (!sprite) return;
    Color tint = Tint();
    if (tint.a <= 0) return;
    Rect bounds = LocalBounds();
    if (bounds.width <= 0 || bounds.height <= 0) return;

    std::vector<Piece> pieces;
    Vec2 tile = sprite->nativeSize;
    if (drawMode == SpriteDrawMode::Simple || tile.x <= 0 || tile.y <= 0) {
        pieces.push_back({Edges(bounds), {0, 0, 1, 1}});
    } else {
        int columns = static_cast<int>(std::ceil(bounds.width / tile.x - 1e-4f));
        int rows = static_cast<int>(std::ceil(bounds.height / tile.y - 1e-4f));
        if (static_cast<long>(columns) * rows > MAX_TILES) {
            if (!warnedTiles)
                Log::Warn("sprite renderer ", Object()->Path(), ": ", columns, " x ", rows, " tiles of ",
                          sprite->name, " are too many; drawing it stretched");
            warnedTiles = true;
            pieces.push_back({Edges(bounds), {0, 0, 1, 1}});
        } else {
            pieces.reserve(static_cast<size_t>(columns) * rows);
            for (int row = 0; row < rows; ++row) {
                // Neighbours share their edge values exactly, so they meet on the same pixel.
                float y = bounds.y + row * tile.y;
                float y1 = std::min(bounds.y + (row + 1) * tile.y, bounds.y + bounds.height);
                for (int column = 0; column < columns; ++column) {
                    float x = bounds.x + column * tile.x;
                    float x1 = std::min(bounds.x + (column + 1) * tile.x, bounds.x + bounds.width);
                    // A whole tile's share may come out a hair above 1, which reads outside the picture.
                    float u = std::min(1.0f, (x1 - x) / tile.x), v = std::min(1.0f, (y1 - y) / tile.y);
                    // a cut tile keeps its bottom-left part: the picture's top-left origin moves down
                    pieces.push_back({{x, y, x1, y1}, {0, 1 - v, u, v}});
                }
            }
        }
    }

    const GameObject* object = Object();
    float mirrorX = flipX ? -1.0f : 1.0f, mirrorY = flipY ? -1.0f : 1.0f;
    for (const Piece& piece : pieces) {
        const auto& r = piece.local;
        Vec3 local[4] = {{r.x0, r.y1}, {r.x1, r.y1}, {r.x1, r.y0}, {r.x0, r.y0}};
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i)
            corners[i] = view.ToOutput(object->TransformPoint({local[i].x * mirrorX, local[i].y * mirrorY}));
        if (!view.MayShow(corners, 4)) continue;
        // Sampled at the size it shows, so a small copy of a big picture stays crisp and cheap.
        float pixels = std::max(Vec2::Distance(corners[0], corners[1]) / piece.uv.width,
                                Vec2::Distance(corners[0], corners[3]) / piece.uv.height);
        SDL_Texture* texture = sprite->TextureFor(pixels);
        if (!texture) return;
        list.AddQuad(0, sortingOrder, texture, corners, piece.uv, tint);
    }
}

DECLARE_COMPONENT(SpriteRenderer) {
    t.Base<Renderer>();
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("material", &SpriteRenderer::material);
    t.Field("flipX", &SpriteRenderer::flipX);
    t.Field("flipY", &SpriteRenderer::flipY);
    t.Field("drawMode", &SpriteRenderer::drawMode);
    t.Field("size", &SpriteRenderer::size);
}
