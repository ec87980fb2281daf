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
        auto channel = [&](int shift) { return std::min<Uint32>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a); };
        p = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
    }
}

}  // namespace

StaticBatch::~StaticBatch() {
    picture.Drop();
}

void StaticBatch::Draw(const RenderView& view, DrawList& list) {
    float pixelsPerUnit = view.PixelsPerUnit();
    if (pixelsPerUnit <= 0) return;
    shapes.Clear();
    SceneRenderer::AddSubtree(*Object(), RenderView::Baking(pixelsPerUnit), shapes);
    if (shapes.Size() == 0) return;
    bool current = SameItems(shapes.Items(), baked);
    if (!current || (!failed && !picture.Get())) {
        baked = shapes.Items();
        failed = !Bake(baked);
    }
    if (failed) {
        SceneRenderer::AddSubtree(*Object(), view, list);
        return;
    }
    // Placed on whole pixels, so the picture is copied one to one.
    Vec2 origin = view.ToOutput({0, 0});
    float x = std::round(origin.x) + static_cast<float>(area.x), y = std::round(origin.y) + static_cast<float>(area.y);
    float w = static_cast<float>(area.w), h = static_cast<float>(area.h);
    const Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    if (view.MayShow(corners, 4)) list.AddQuad(0, order, picture.Get(), corners, {0, 0, 1, 1}, {1, 1, 1, 1});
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
        picture.Drop();
        return false;
    }

    DrawList onPicture;
    for (const DrawItem& item : items) {
        DrawItem moved = item;
        for (SDL_Vertex& v : moved.vertices) {
            v.position.x = std::round(v.position.x) - static_cast<float>(bounds.x);
            v.position.y = std::round(v.position.y) - static_cast<float>(bounds.y);
        }
        onPicture.Add(std::move(moved));
    }

    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, bounds.w, bounds.h);
    SDL_Texture* result =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bounds.w, bounds.h);
    std::vector<Uint32> pixels(static_cast<size_t>(bounds.w) * bounds.h);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    bool drawn = target && result && SDL_SetRenderTarget(renderer, target) == 0;
    if (drawn) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        onPicture.Render(renderer);
        drawn = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), bounds.w * 4) == 0;
        SDL_SetRenderTarget(renderer, previous);
    }
    if (drawn) {
        Unpremultiply(pixels);
        drawn = SDL_UpdateTexture(result, nullptr, pixels.data(), bounds.w * 4) == 0;
    }
    if (target) SDL_DestroyTexture(target);
    if (!drawn) {
        Log::Error("static batch ", Object()->Path(), ": cannot bake a picture of ", bounds.w, " x ", bounds.h, ": ",
                   SDL_GetError());
        if (result) SDL_DestroyTexture(result);
        picture.Drop();
        return false;
    }
    SDL_SetTextureBlendMode(result, SDL_BLENDMODE_BLEND);
    picture.Set(result, bounds.w, bounds.h);
    area = bounds;
    order = std::min_element(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
                return a.order < b.order;
            })->order;
    ++bakes;
    return true;
}

DECLARE_COMPONENT(StaticBatch) {
    t.Base<Component>();
}
