// Marks a subtree of the world as static: everything drawn in it (its own object's renderers
// included) is baked once into one picture at the subtree's bounds, at the camera's scale, and each
// frame draws as that one picture. A map's floors and walls are the case it is made for.
//
// The subtree is still looked at every frame (its renderers give their shapes, which is cheap), and
// the picture is baked again only when those shapes differ from the ones it was baked from: an
// object moved, shown, hidden or recoloured, a sprite changed, or the camera's pixel scale changed.
// Inside the picture the subtree keeps its own draw order; the picture itself is drawn at the
// lowest draw order found in it, in the subtree's place in scene order. A renderer outside the
// subtree whose draw order falls between the subtree's lowest and highest ones therefore draws
// above or below the whole picture: keep such renderers out of that range.
//
// Corners are laid on whole pixels in the picture, so tiles that meet leave no seam between them.
// The picture is kept in square pieces: a piece with nothing on it is never drawn, and a piece
// covered all over is copied without blending, which is what makes a baked floor cheap to draw.
// A subtree too large for one texture is drawn as it is, without a picture (logged once). In data:
//   { "type": "StaticBatch" }
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderView.h"
#include "platform/render/TextureCache.h"

class StaticBatch : public Component {
public:
    ~StaticBatch() override;

    // Adds the subtree to the frame's list: the picture (baked first when it is out of date), or,
    // when it cannot be baked, the subtree's own items.
    void Draw(const RenderView& view, DrawList& list);

    // How many times the picture has been baked.
    int BakeCount() const { return bakes; }

private:
    bool Bake(const std::vector<DrawItem>& items);
    // Bakes the picture's rows top..top+rows through `target` into pieces.
    bool BakeBand(SDL_Renderer* renderer, SDL_Texture* target, const std::vector<DrawItem>& items,
                  const SDL_Rect& bounds, int top, int rows, std::vector<Uint32>& pixels);

    struct Piece {
        SDL_Rect area;  // in baking space
        CachedTexture texture;
        bool opaque;
    };
    bool HasPicture() const { return bakedIn == TextureCache::Generation(); }
    void DropPicture();

    DrawList shapes;              // this frame's shapes, in baking space
    std::vector<DrawItem> baked;  // the shapes the picture was baked from
    std::vector<Piece> pieces;
    uint64_t bakedIn = 0;  // the texture generation the pieces belong to
    int order = 0;
    int bakes = 0;
    bool failed = false;  // the shapes in `baked` could not be baked: drawn as they are
    bool warnedSize = false;
};
