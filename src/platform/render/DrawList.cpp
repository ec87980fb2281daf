#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/DrawnCopies.h"

namespace {

// An item that is one upright rectangle of one colour: a quad laid out as AddQuad lays it
// (clockwise from the top-left), not turned, not mirrored.
bool IsUprightRect(const DrawItem& item, SDL_Rect& pixels) {
    static const int QUAD[6] = {0, 1, 2, 0, 2, 3};
    if (item.vertices.size() != 4 || item.indices.size() != 6 ||
        !std::equal(item.indices.begin(), item.indices.end(), QUAD))
        return false;
    const SDL_Vertex* v = item.vertices.data();
    if (v[0].position.y != v[1].position.y || v[2].position.y != v[3].position.y ||
        v[0].position.x != v[3].position.x || v[1].position.x != v[2].position.x ||
        v[0].position.x >= v[1].position.x || v[0].position.y >= v[3].position.y)
        return false;
    for (int i = 1; i < 4; ++i)
        if (std::memcmp(&v[i].color, &v[0].color, sizeof(SDL_Color)) != 0) return false;
    // The pixels SDL itself would turn such a quad into.
    pixels = {static_cast<int>(v[0].position.x), static_cast<int>(v[0].position.y),
              static_cast<int>(v[1].position.x - v[0].position.x),
              static_cast<int>(v[3].position.y - v[0].position.y)};
    return true;
}

bool ShowsWholeTexture(const DrawItem& item) {
    const SDL_Vertex* v = item.vertices.data();
    return v[0].tex_coord.x == 0 && v[0].tex_coord.y == 0 && v[2].tex_coord.x == 1 && v[2].tex_coord.y == 1 &&
           v[1].tex_coord.x == 1 && v[1].tex_coord.y == 0 && v[3].tex_coord.x == 0 && v[3].tex_coord.y == 1;
}

// A picture drawn as an upright rectangle, ready to be copied one to one: the texture to copy (the
// item's own when it has that size and no tint, else its drawn copy) and the part of it that is not
// fully opaque, in its pixels (the whole of it when that is not known).
struct OneToOne {
    SDL_Texture* texture = nullptr;
    SDL_Rect seeThrough{};
};

bool FindOneToOne(SDL_Renderer* renderer, const DrawItem& item, const SDL_Rect& pixels, OneToOne& out) {
    if (!item.texture || !ShowsWholeTexture(item)) return false;
    SDL_Color c = item.vertices[0].color;
    bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    int w = 0, h = 0;
    out.texture = item.texture;
    out.seeThrough = {0, 0, pixels.w, pixels.h};
    if (!plain || SDL_QueryTexture(item.texture, nullptr, nullptr, &w, &h) != 0 || w != pixels.w ||
        h != pixels.h) {
        out.texture = DrawnCopies::Find(renderer, item.texture, pixels.w, pixels.h, c, &out.seeThrough);
        if (!out.texture) return false;
    }
    if (item.opaque) out.seeThrough = {0, 0, 0, 0};
    return true;
}

void CopyPart(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& part, const SDL_Rect& at,
              SDL_BlendMode blend) {
    if (part.w <= 0 || part.h <= 0) return;
    SDL_SetTextureBlendMode(texture, blend);
    SDL_Rect to{at.x + part.x, at.y + part.y, part.w, part.h};
    SDL_RenderCopy(renderer, texture, &part, &to);
}

// The fully opaque parts of a w x h picture around its see-through part: the bands above and below
// it, and left and right of it.
int OpaqueBands(const SDL_Rect& seeThrough, int w, int h, SDL_Rect bands[4]) {
    const SDL_Rect& s = seeThrough;
    if (s.w <= 0 || s.h <= 0) {
        bands[0] = {0, 0, w, h};
        return 1;
    }
    bands[0] = {0, 0, w, s.y};
    bands[1] = {0, s.y + s.h, w, h - s.y - s.h};
    bands[2] = {0, s.y, s.x, s.h};
    bands[3] = {s.x + s.w, s.y, w - s.x - s.w, s.h};
    return 4;
}

// SDL's software renderer turns an upright quad into a rectangle, but then fills it with blending
// even when it is opaque, and stretches and tints a picture pixel by pixel every frame. An opaque
// rectangle is filled without blending, and a picture is copied one to one: as it is when it has
// that size and no tint, else through its drawn copy. The frame is mostly made of those
// (backgrounds, panels, baked floors, characters, buttons). Blending costs several times a plain
// copy, so only the part of a picture that is not fully opaque is blended (a vision mask is
// mostly solid dark around a small clear circle).
bool DrawFast(SDL_Renderer* renderer, const DrawItem& item) {
    SDL_Rect pixels;
    if (!IsUprightRect(item, pixels)) return false;
    SDL_Color c = item.vertices[0].color;
    if (!item.texture) {
        if (c.a != 255) return false;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer, &pixels);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return true;
    }
    OneToOne copy;
    if (!FindOneToOne(renderer, item, pixels, copy)) return false;
    SDL_SetTextureColorMod(copy.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(copy.texture, 255);
    SDL_Rect bands[4];
    int count = OpaqueBands(copy.seeThrough, pixels.w, pixels.h, bands);
    for (int i = 0; i < count; ++i) CopyPart(renderer, copy.texture, bands[i], pixels, SDL_BLENDMODE_NONE);
    CopyPart(renderer, copy.texture, copy.seeThrough, pixels, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
    return true;
}

// The window pixels an item can touch (a pixel of slack around its corners), cut to its clip.
SDL_Rect Bounds(const DrawItem& item) {
    float left = item.vertices[0].position.x, right = left;
    float top = item.vertices[0].position.y, bottom = top;
    for (const SDL_Vertex& v : item.vertices) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
    }
    SDL_Rect r{static_cast<int>(std::floor(left)) - 1, static_cast<int>(std::floor(top)) - 1, 0, 0};
    r.w = static_cast<int>(std::ceil(right)) + 1 - r.x;
    r.h = static_cast<int>(std::ceil(bottom)) + 1 - r.y;
    if (item.clip && !SDL_IntersectRect(&r, &*item.clip, &r)) return {0, 0, 0, 0};
    return r;
}

// Covers smaller than this many pixels are not worth looking things up under.
constexpr int MIN_COVER_PIXELS = 128 * 128;

// Adds the window rectangles the item paints fully opaque (an opaque flat rectangle, or the solid
// parts of a picture copied one to one).
void AddCovers(SDL_Renderer* renderer, const DrawItem& item, std::vector<SDL_Rect>& covers) {
    SDL_Rect pixels;
    if (!IsUprightRect(item, pixels)) return;
    SDL_Rect found[4];
    int count = 0;
    if (!item.texture) {
        if (item.vertices[0].color.a != 255 && !item.opaque) return;
        found[count++] = pixels;
    } else {
        OneToOne copy;
        if (!FindOneToOne(renderer, item, pixels, copy)) return;
        count = OpaqueBands(copy.seeThrough, pixels.w, pixels.h, found);
        for (int i = 0; i < count; ++i) found[i].x += pixels.x, found[i].y += pixels.y;
    }
    for (int i = 0; i < count; ++i) {
        SDL_Rect r = found[i];
        if (item.clip && !SDL_IntersectRect(&r, &*item.clip, &r)) continue;
        if (static_cast<long>(r.w) * r.h >= MIN_COVER_PIXELS) covers.push_back(r);
    }
}

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Marks the items (from `first` on) that lie wholly under one opaque cover drawn above them.
std::vector<bool> FindHidden(SDL_Renderer* renderer, const std::vector<const DrawItem*>& sorted,
                             size_t first) {
    std::vector<bool> hidden(sorted.size(), false);
    std::vector<SDL_Rect> covers;
    for (size_t i = sorted.size(); i-- > first;) {
        const DrawItem& item = *sorted[i];
        SDL_Rect bounds = Bounds(item);
        for (const SDL_Rect& cover : covers)
            if (Inside(bounds, cover)) {
                hidden[i] = true;
                break;
            }
        AddCovers(renderer, item, covers);
    }
    return hidden;
}

// Whether the item hides the whole output under it.
bool HidesOutput(const DrawItem& item, const SDL_Rect& output) {
    SDL_Rect pixels;
    if (!IsUprightRect(item, pixels)) return false;
    if (!item.opaque && (item.texture || item.vertices[0].color.a != 255)) return false;
    if (item.clip) SDL_IntersectRect(&pixels, &*item.clip, &pixels);
    SDL_Rect covered;
    return SDL_IntersectRect(&pixels, &output, &covered) && SDL_RectEquals(&covered, &output);
}

}  // namespace

DrawList& DrawList::Current() {
    static DrawList list;
    return list;
}

SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void DrawList::Clear() {
    items.clear();
    clips.clear();
    nextSequence = 0;
}

void DrawList::Add(DrawItem item) {
    if (item.vertices.empty()) return;
    item.sequence = nextSequence++;
    if (!clips.empty() && !item.clip) item.clip = clips.back();
    items.push_back(std::move(item));
}

void DrawList::AddQuad(int layer, int order, SDL_Texture* texture, const Vec2 corners[4], Rect uv,
                       Color color) {
    if (color.a <= 0) return;
    SDL_Color c = ToSdl(color);
    const SDL_FPoint uvs[4] = {
        {uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}};
    DrawItem item;
    item.layer = layer;
    item.order = order;
    item.texture = texture;
    for (int i = 0; i < 4; ++i) item.vertices.push_back({{corners[i].x, corners[i].y}, c, uvs[i]});
    item.indices = {0, 1, 2, 0, 2, 3};
    Add(std::move(item));
}

void DrawList::AddPolygon(int layer, int order, const std::vector<Vec2>& points, Color color) {
    if (points.size() < 3 || color.a <= 0) return;
    SDL_Color c = ToSdl(color);
    DrawItem item;
    item.layer = layer;
    item.order = order;
    for (const Vec2& p : points) item.vertices.push_back({{p.x, p.y}, c, {0, 0}});
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i)
        item.indices.insert(item.indices.end(), {0, i, i + 1});
    Add(std::move(item));
}

void DrawList::MarkLastOpaque() {
    if (!items.empty()) items.back().opaque = true;
}

void DrawList::PushClip(SDL_Rect r) {
    if (!clips.empty()) {
        SDL_Rect inter;
        if (!SDL_IntersectRect(&clips.back(), &r, &inter)) inter = {r.x, r.y, 0, 0};
        r = inter;
    }
    clips.push_back(r);
}

void DrawList::PopClip() {
    if (!clips.empty()) clips.pop_back();
}

void DrawList::Render(SDL_Renderer* renderer) {
    std::vector<const DrawItem*> sorted;
    sorted.reserve(items.size());
    for (auto& item : items) sorted.push_back(&item);
    std::sort(sorted.begin(), sorted.end(), [](const DrawItem* a, const DrawItem* b) {
        if (a->layer != b->layer) return a->layer < b->layer;
        if (a->order != b->order) return a->order < b->order;
        return a->sequence < b->sequence;
    });
    SDL_Rect output{};
    SDL_RenderGetViewport(renderer, &output);
    output.x = output.y = 0;
    size_t first = sorted.size();
    while (first > 0 && !HidesOutput(*sorted[first - 1], output)) --first;
    if (first > 0) --first;  // the cover itself is drawn; everything under it is not
    std::vector<bool> hidden = FindHidden(renderer, sorted, first);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (size_t i = first; i < sorted.size(); ++i) {
        const DrawItem* item = sorted[i];
        if (hidden[i]) continue;
        if (item->clip) SDL_RenderSetClipRect(renderer, &*item->clip);
        if (item->texture)
            SDL_SetTextureBlendMode(item->texture, item->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (!DrawFast(renderer, *item))
            SDL_RenderGeometry(renderer, item->texture, item->vertices.data(),
                               static_cast<int>(item->vertices.size()), item->indices.data(),
                               static_cast<int>(item->indices.size()));
        if (item->clip) SDL_RenderSetClipRect(renderer, nullptr);
    }
}
