#include "platform/render/StaticBatch.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/SceneRenderer.h"

namespace {

// Beyond this a texture is too large to be a good idea even where the renderer allows it.
constexpr int MAX_PICTURE_SIDE = 8192;
constexpr int PIECE_SIDE = 64;

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.color.r == b.color.r &&
           a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

bool SameItem(const DrawItem& a, const DrawItem& b) {
    if (a.layer != b.layer || a.order != b.order || a.texture != b.texture || a.indices != b.indices ||
        a.vertices.size() != b.vertices.size() || a.clip.has_value() != b.clip.has_value())
        return false;
    if (a.clip && !SDL_RectEquals(&*a.clip, &*b.clip)) return false;
    for (size_t i = 0; i < a.vertices.size(); ++i)
        if (!SameVertex(a.vertices[i], b.vertices[i])) return false;
    return true;
}

bool SameItems(const std::vector<DrawItem>& a, const std::vector<DrawItem>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!SameItem(a[i], b[i])) return false;
    return true;
}

// The whole pixels every item's corners fall within.
SDL_Rect PixelBounds(const std::vector<DrawItem>& items) {
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (const DrawItem& item : items)
        for (const SDL_Vertex& v : item.vertices) {
            minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
            minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
        }
    int x0 = static_cast<int>(std::floor(minX)), y0 = static_cast<int>(std::floor(minY));
    return {x0, y0, static_cast<int>(std::ceil(maxX)) - x0, static_cast<int>(std::ceil(maxY)) - y0};
}

// A hardware renderer draws a subtree's many pieces as cheaply as one picture of them, and a
// picture would only be kept twice over (by us and by the driver): only software renderers bake.
bool BakesFor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

int LargestSide(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    int side = MAX_PICTURE_SIDE;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        if (info.max_texture_width > 0) side = std::min(side, info.max_texture_width);
        if (info.max_texture_height > 0) side = std::min(side, info.max_texture_height);
    }
    return side;
}

// Blending onto a clear picture leaves every colour multiplied by its coverage; the picture is
// drawn with ordinary blending later, so the colours are divided back out.
void Unpremultiply(std::vector<Uint32>& pixels) {
    for (Uint32& p : pixels) {
        Uint32 a = p >> 24;
        if (a == 0 || a == 255) continue;
        auto channel = [&](int shift) {
            return std::min<Uint32>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a);
        };
        p = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
    }
}

// How much of a piece of the picture is covered.
enum class Cover { None, Part, All };

Cover CoverOf(const std::vector<Uint32>& pixels, int pitch, const SDL_Rect& r) {
    bool any = false, all = true;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            Uint32 a = pixels[static_cast<size_t>(y) * pitch + x] >> 24;
            any = any || a != 0;
            all = all && a == 255;
        }
    return all ? Cover::All : any ? Cover::Part : Cover::None;
}

// The picture is drawn a band of rows at a time, so what baking needs besides the pieces it keeps
// (a target, its pixels read back, the driver's own copies of both) stays a band's worth, not the
// whole picture's.
constexpr int BAND_ROWS = 4 * PIECE_SIDE;

// The items that reach into the band of `rows` rows starting `top` rows down the picture, moved
// into it; corners on whole pixels.
DrawList InBand(const std::vector<DrawItem>& items, const SDL_Rect& bounds, int top, int rows) {
    DrawList band;
    float dx = static_cast<float>(bounds.x), dy = static_cast<float>(bounds.y + top);
    for (const DrawItem& item : items) {
        float minY = std::numeric_limits<float>::max(), maxY = -minY;
        for (const SDL_Vertex& v : item.vertices) {
            minY = std::min(minY, std::round(v.position.y) - dy);
            maxY = std::max(maxY, std::round(v.position.y) - dy);
        }
        if (maxY < 0 || minY > static_cast<float>(rows)) continue;
        DrawItem moved = item;
        for (SDL_Vertex& v : moved.vertices) {
            v.position.x = std::round(v.position.x) - dx;
            v.position.y = std::round(v.position.y) - dy;
        }
        if (moved.clip) moved.clip->y -= top;
        band.Add(std::move(moved));
    }
    return band;
}

// Draws the items onto the cleared target and reads back its first `rows` rows.
bool DrawPixels(SDL_Renderer* renderer, SDL_Texture* target, DrawList& items, int w, int rows,
                std::vector<Uint32>& pixels) {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, target) != 0) return false;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    items.Render(renderer);
    SDL_Rect area{0, 0, w, rows};
    bool drawn = SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
    SDL_SetRenderTarget(renderer, previous);
    return drawn;
}

}  // namespace

StaticBatch::~StaticBatch() {
    DropPicture();
}

void StaticBatch::DropPicture() {
    for (Piece& piece : pieces) piece.texture.Drop();
    pieces.clear();
    bakedIn = 0;
}

void StaticBatch::Draw(const RenderView& view, DrawList& list) {
    float pixelsPerUnit = view.PixelsPerUnit();
    if (pixelsPerUnit <= 0) return;
    shapes.Clear();
    SceneRenderer::AddSubtree(*Object(), RenderView::Baking(pixelsPerUnit), shapes);
    if (shapes.Size() == 0) return;
    if (!BakesFor(TextureCache::Renderer())) {
        DropPicture();
        SceneRenderer::AddSubtree(*Object(), view, list);
        return;
    }
    bool current = SameItems(shapes.Items(), baked);
    if (!current || (!failed && !HasPicture())) {
        baked = shapes.Items();
        failed = !Bake(baked);
    }
    if (failed) {
        SceneRenderer::AddSubtree(*Object(), view, list);
        return;
    }
    // Placed on whole pixels, so the pieces are copied one to one.
    Vec2 origin = view.ToOutput({0, 0});
    float ox = std::round(origin.x), oy = std::round(origin.y);
    for (const Piece& piece : pieces) {
        float x = ox + static_cast<float>(piece.area.x), y = oy + static_cast<float>(piece.area.y);
        float w = static_cast<float>(piece.area.w), h = static_cast<float>(piece.area.h);
        const Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        if (!view.MayShow(corners, 4)) continue;
        list.AddQuad(0, order, piece.texture.Get(), corners, {0, 0, 1, 1}, {1, 1, 1, 1});
        if (piece.opaque) list.MarkLastOpaque();
    }
}

bool StaticBatch::Bake(const std::vector<DrawItem>& items) {
    SDL_Renderer* renderer = TextureCache::Renderer();
    if (!renderer) return false;
    SDL_Rect bounds = PixelBounds(items);
    int largest = LargestSide(renderer);
    if (bounds.w < 1 || bounds.h < 1 || bounds.w > largest || bounds.h > largest) {
        if (!warnedSize)
            Log::Warn("static batch ", Object()->Path(), ": ", bounds.w, " x ", bounds.h,
                      " pixels do not fit in one picture; drawing it as it is");
        warnedSize = true;
        DropPicture();
        return false;
    }

    // The old picture goes first, so it is never kept beside the new one.
    DropPicture();
    int bandRows = std::min(BAND_ROWS, bounds.h);
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, bounds.w, bandRows);
    std::vector<Uint32> pixels(static_cast<size_t>(bounds.w) * bandRows);
    bool kept = target != nullptr;
    if (!target)
        Log::Error("static batch ", Object()->Path(), ": cannot bake a picture of ", bounds.w, " x ",
                   bounds.h, ": ", SDL_GetError());
    for (int top = 0; kept && top < bounds.h; top += bandRows)
        kept = BakeBand(renderer, target, items, bounds, top, std::min(bandRows, bounds.h - top), pixels);
    if (target) SDL_DestroyTexture(target);
    if (!kept) {
        DropPicture();
        return false;
    }
    bakedIn = TextureCache::Generation();
    order = std::min_element(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
                return a.order < b.order;
            })->order;
    ++bakes;
    return true;
}

bool StaticBatch::BakeBand(SDL_Renderer* renderer, SDL_Texture* target, const std::vector<DrawItem>& items,
                           const SDL_Rect& bounds, int top, int rows, std::vector<Uint32>& pixels) {
    DrawList band = InBand(items, bounds, top, rows);
    if (!DrawPixels(renderer, target, band, bounds.w, rows, pixels)) {
        Log::Error("static batch ", Object()->Path(), ": cannot bake a picture of ", bounds.w, " x ",
                   bounds.h, ": ", SDL_GetError());
        return false;
    }
    Unpremultiply(pixels);
    for (int y = 0; y < rows; y += PIECE_SIDE)
        for (int x = 0; x < bounds.w; x += PIECE_SIDE) {
            SDL_Rect r{x, y, std::min(PIECE_SIDE, bounds.w - x), std::min(PIECE_SIDE, rows - y)};
            Cover cover = CoverOf(pixels, bounds.w, r);
            if (cover == Cover::None) continue;
            SDL_Texture* t =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, r.w, r.h);
            if (!t || SDL_UpdateTexture(t, nullptr, &pixels[static_cast<size_t>(y) * bounds.w + x],
                                        bounds.w * 4) != 0) {
                Log::Error("static batch ", Object()->Path(), ": cannot keep its picture: ", SDL_GetError());
                if (t) SDL_DestroyTexture(t);
                return false;
            }
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            Piece& piece = pieces.emplace_back();
            piece.area = {bounds.x + x, bounds.y + top + y, r.w, r.h};
            piece.texture.Set(t, r.w, r.h);
            piece.opaque = cover == Cover::All;
        }
    return true;
}

DECLARE_COMPONENT(StaticBatch) {
    t.Base<Component>();
}
