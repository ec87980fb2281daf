#include "platform/render/DrawList.h"

#include <algorithm>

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

void DrawList::AddQuad(int layer, int order, SDL_Texture* texture, const Vec2 corners[4], Rect uv, Color color) {
    if (color.a <= 0) return;
    SDL_Color c = ToSdl(color);
    const SDL_FPoint uvs[4] = {{uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height},
                               {uv.x, uv.y + uv.height}};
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
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) item.indices.insert(item.indices.end(), {0, i, i + 1});
    Add(std::move(item));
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
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const DrawItem* item : sorted) {
        if (item->clip) SDL_RenderSetClipRect(renderer, &*item->clip);
        if (item->texture) SDL_SetTextureBlendMode(item->texture, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, item->texture, item->vertices.data(), static_cast<int>(item->vertices.size()),
                           item->indices.data(), static_cast<int>(item->indices.size()));
        if (item->clip) SDL_RenderSetClipRect(renderer, nullptr);
    }
}
