#include "platform/render/SceneRenderer.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/DrawnCopies.h"
#include "platform/render/Screen.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/TextLabel.h"
#include "platform/render/TextureCache.h"

namespace {

struct PassEntry {
    int id;
    SceneRenderer::Pass pass;
};

std::vector<PassEntry>& Passes() {
    static std::vector<PassEntry> passes;
    return passes;
}

int nextPassId = 1;

// What the world pass draws, in scene order: every renderer of an active object, and a static batch
// in place of its whole subtree. Found again only when the scenes' structure changed, so a frame
// draws from this list without walking the scene or casting its way through it.
struct WorldItem {
    enum class Kind { Sprite, Shape, Label, Batch } kind;
    Component* component;
};

struct WorldItems {
    uint64_t structureVersion = 0;
    std::vector<WorldItem> items;
};

WorldItems worldItems;

void CollectRenderers(const GameObject& object, std::vector<WorldItem>& out) {
    for (const auto& component : object.Components()) {
        Component* c = component.get();
        if (dynamic_cast<SpriteRenderer*>(c))
            out.push_back({WorldItem::Kind::Sprite, c});
        else if (dynamic_cast<ShapeRenderer*>(c))
            out.push_back({WorldItem::Kind::Shape, c});
        else if (dynamic_cast<TextLabel*>(c))
            out.push_back({WorldItem::Kind::Label, c});
    }
}

StaticBatch* ActiveBatchOf(const GameObject& object) {
    for (const auto& component : object.Components())
        if (auto* batch = dynamic_cast<StaticBatch*>(component.get()); batch && batch->IsActiveAndEnabled())
            return batch;
    return nullptr;
}

const std::vector<WorldItem>& WorldItemsOf(Engine& engine) {
    if (worldItems.structureVersion == engine.StructureVersion()) return worldItems.items;
    worldItems.structureVersion = engine.StructureVersion();
    worldItems.items.clear();
    engine.Walk([&](GameObject* object) {
        if (!object->ActiveSelf()) return false;
        if (StaticBatch* batch = ActiveBatchOf(*object)) {
            worldItems.items.push_back({WorldItem::Kind::Batch, batch});
            return false;
        }
        CollectRenderers(*object, worldItems.items);
        return true;
    });
    return worldItems.items;
}

void DrawWorldItem(const WorldItem& item, const RenderView& view, DrawList& list) {
    switch (item.kind) {
        case WorldItem::Kind::Sprite:
            static_cast<SpriteRenderer*>(item.component)->Draw(view, list);
            break;
        case WorldItem::Kind::Shape:
            static_cast<ShapeRenderer*>(item.component)->Draw(view, list);
            break;
        case WorldItem::Kind::Label:
            static_cast<TextLabel*>(item.component)->Draw(view, list);
            break;
        case WorldItem::Kind::Batch:
            static_cast<StaticBatch*>(item.component)->Draw(view, list);
            break;
    }
}

// Every active renderer of the scene, in scene order; the draw list's sequence keeps that order
// among equal draw orders. A static batch stands for its whole subtree.
void AddWorld(Engine& engine, const RenderView& view, DrawList& list) {
    for (const WorldItem& item : WorldItemsOf(engine))
        if (item.component->IsActiveAndEnabled()) DrawWorldItem(item, view, list);
}

}  // namespace

int SceneRenderer::AddPass(Pass pass) {
    int id = nextPassId++;
    Passes().push_back({id, std::move(pass)});
    return id;
}

void SceneRenderer::RemovePass(int id) {
    std::erase_if(Passes(), [id](const PassEntry& e) { return e.id == id; });
}

void SceneRenderer::DrawFrame(SDL_Renderer* renderer) {
    if (!renderer) return;
    TextureCache::SetRenderer(renderer);
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(renderer, &outputW, &outputH);

    Engine* engine = Engine::Current();
    const Camera* camera = engine ? Camera::Main() : nullptr;
    SDL_Color bg = camera ? ToSdl(camera->backgroundColor) : SDL_Color{0, 0, 0, 255};
    SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);  // the background itself is never see-through
    SDL_RenderClear(renderer);

    view = RenderView{camera, outputH / Screen::Height(), outputW, outputH};
    DrawList& list = DrawList::Current();
    list.Clear();
    if (camera) AddWorld(*engine, view, list);
    // A pass may add or remove passes; it sees the list as it was when the frame began.
    std::vector<PassEntry> passes = Passes();
    for (const PassEntry& p : passes) p.pass(list);
    list.Render(renderer);
    DrawnCopies::EndFrame();
}

void SceneRenderer::AddSubtree(const GameObject& root, const RenderView& view, DrawList& list) {
    if (!root.ActiveSelf()) return;
    std::vector<WorldItem> items;
    CollectRenderers(root, items);
    for (const WorldItem& item : items)
        if (item.component->IsActiveAndEnabled()) DrawWorldItem(item, view, list);
    for (const auto& child : root.Children()) AddSubtree(*child, view, list);
}

bool SceneRenderer::DrawToSurface(SDL_Surface* surface) {
    if (!surface) return false;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error("render: no software renderer for a ", surface->w, " x ", surface->h,
                   " surface: ", SDL_GetError());
        return false;
    }
    DrawFrame(renderer);
    SDL_RenderPresent(renderer);
    TextureCache::Release(renderer);
    SDL_DestroyRenderer(renderer);
    return true;
}
