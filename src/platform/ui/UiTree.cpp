/*
 * Turns the live canvases into one flat list of drawable entries, back to front. Collect first
 * gathers the viewports and the canvases that sort on their own, and numbers the screen canvases'
 * layers. It then walks each root canvas depth first, while an Inherited record carries alpha,
 * brightness, clip and raycast blocking downwards. Each graphic met becomes a UiEntry, and a final
 * stable sort by layer and order keeps hierarchy order within ties. Nothing is cached, so a list
 * describes only the moment it was collected.
 */
#include "platform/ui/UiTree.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace {

// What a subtree inherits from above.
struct Inherited {
    const Canvas* canvas = nullptr;
    int layer = 0, order = 0;
    float groupAlpha = 1;
    float buttonAlpha = 1;
    float brightness = 1;
    bool blocksRaycasts = true;
    std::optional<Rect> clip;
};

// One canvas that sorts on its own: a root, or a nested canvas with overrideSorting.
struct SortingCanvas {
    const Canvas* canvas;
    bool screenSpace;
    size_t sceneIndex;
};

// An empty `a` means no clip so far, so `b` is taken whole. Rectangles that miss each other give
// zero size, not an empty optional, which would lift the clip: x ranges 0..100 and 150..200 give
// x0 = 150 and x1 = 100, so the width is 0.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

class Collector {
public:
    std::vector<UiEntry> entries;
    std::set<const GameObject*> viewports;
    std::vector<std::pair<const Canvas*, int>> layers;  // screen canvases and their layers

    // `in` is passed by value: what this object changes reaches its children but not its siblings.
    // An inactive object hides its whole subtree. The viewports and layers must be filled before
    // the first call.
    void Walk(GameObject* o, Inherited in) {
        if (!o->ActiveSelf()) return;
        // The root's own canvas is already in `in.canvas`, so it is skipped here. A nested canvas
        // without overrideSorting draws as part of the canvas above it.
        if (const Canvas* c = o->GetComponent<Canvas>();
            c && c->Enabled() && c != in.canvas && c->overrideSorting)
            SortWith(c, in);
        if (const CanvasGroup* g = o->GetComponent<CanvasGroup>(); g && g->Enabled()) {
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25. With ignoreParentGroups the inner
            // group's 0.5 stands alone. The raycast flag works likewise, but the group's own flag
            // still counts.
            in.groupAlpha = g->ignoreParentGroups ? g->alpha : in.groupAlpha * g->alpha;
            in.blocksRaycasts = (g->ignoreParentGroups || in.blocksRaycasts) && g->blocksRaycasts;
        }
        if (const Button* b = o->GetComponent<Button>(); b && b->Enabled()) {
            if (!b->IsInteractable())
                in.buttonAlpha *= Button::DISABLED_ALPHA;
            else if (b->IsPressed())
                in.brightness *= Button::PRESSED_BRIGHTNESS;
        }
        const RectTransform* r = RectTransform::Of(o);
        for (Graphic* g : o->GetComponents<Graphic>())
            if (g->IsActiveAndEnabled() && r) Add(*g, *r, in);
        // The clip is narrowed only after this object's graphics were added, so a viewport clips
        // its children and not itself. Nested viewports leave only their common area.
        if (r && viewports.count(o)) {
            Vec2 corners[4];
            UiTree::ScreenCorners(*in.canvas, *o, r->GetRect(), corners);
            in.clip = Intersect(in.clip, UiTree::Bounds(corners));
        }
        for (size_t i = 0; i < o->ChildCount(); ++i) Walk(o->Child(i), in);
    }

private:
    // Layer 0 marks a world canvas, where a nested canvas stays on the world's layer and changes
    // only its order. Under a screen canvas it moves to the layer Collect gave it.
    void SortWith(const Canvas* c, Inherited& in) {
        in.canvas = c;
        if (in.layer == 0) {
            in.order = c->sortingOrder;
            return;
        }
        for (auto& [canvas, layer] : layers)
            if (canvas == c) in.layer = layer;
    }

    void Add(Graphic& g, const RectTransform& r, const Inherited& in) {
        UiEntry e;
        e.graphic = &g;
        e.canvas = in.canvas;
        e.screenSpace = in.layer > 0;
        e.layer = in.layer;
        e.order = in.order;
        UiTree::ScreenCorners(*in.canvas, *g.Object(), r.GetRect(), e.corners);
        e.tint = {in.brightness, in.brightness, in.brightness, in.groupAlpha * in.buttonAlpha};
        e.raycastable = g.raycastTarget && in.blocksRaycasts;
        e.clip = in.clip;
        entries.push_back(e);
    }
};

// From the engine's lists of live canvases and scroll views, which are in scene order; an object's
// first canvas speaks for it.
std::vector<SortingCanvas> SortingCanvases(Engine& engine, std::set<const GameObject*>& viewports) {
    for (const ScrollRect* s : engine.LiveComponents<ScrollRect>())
        if (!s->IsRemovePending()) viewports.insert(s->ViewportObject());
    std::vector<SortingCanvas> found;
    const Canvas* currentRoot = nullptr;
    for (const Canvas* c : engine.LiveComponents<Canvas>()) {
        const GameObject* o = c->Object();
        if (c->IsRemovePending() || o->GetComponent<Canvas>() != c) continue;
        if (!currentRoot || !o->IsDescendantOf(currentRoot->Object())) currentRoot = c;
        if (c == currentRoot || c->overrideSorting)
            found.push_back({c, currentRoot->renderMode == CanvasRenderMode::ScreenSpace, found.size()});
    }
    return found;
}

}  // namespace

// The clip is tested first, so parts scrolled out of view take no presses. The cross product of
// the diagonals is twice the quad's area; without that test, a quad collapsed to a point would
// give four zeros and contain every point. For the square (0,0) to (10,10), the point (15,5) lies
// on different sides of two edges and is outside. A point on an edge gives zero there and counts
// as inside.
bool UiEntry::Contains(Vec2 p) const {
    if (clip && !clip->Contains(p)) return false;
    if (std::abs(Vec2::Cross(corners[2] - corners[0], corners[3] - corners[1])) < 1e-6f)
        return false;  // no area
    // Inside a convex quad, whichever way round its corners go (a mirrored element turns them).
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        float cross = Vec2::Cross(corners[(i + 1) % 4] - corners[i], p - corners[i]);
        anyPositive = anyPositive || cross > 0;
        anyNegative = anyNegative || cross < 0;
    }
    return !(anyPositive && anyNegative);
}

namespace UiTree {

std::vector<UiEntry> Collect() {
    Collector collector;
    Engine* engine = Engine::Current();
    if (!engine) return {};
    std::vector<SortingCanvas> canvases = SortingCanvases(*engine, collector.viewports);
    // Screen canvases get the layers above the world in the order of their sorting order.
    std::vector<SortingCanvas> screen;
    for (const SortingCanvas& s : canvases)
        if (s.screenSpace) screen.push_back(s);
    // The sort is stable, so equal orders stay in scene order. Orders 5, 0, 5 get layers 2, 1, 3.
    std::stable_sort(screen.begin(), screen.end(), [](const SortingCanvas& a, const SortingCanvas& b) {
        return a.canvas->sortingOrder < b.canvas->sortingOrder;
    });
    for (size_t i = 0; i < screen.size(); ++i)
        collector.layers.push_back({screen[i].canvas, static_cast<int>(i) + 1});

    for (const SortingCanvas& s : canvases) {
        if (!s.canvas->IsRoot()) continue;  // nested ones are walked with their root
        Inherited in;
        in.canvas = s.canvas;
        if (s.screenSpace) {
            for (auto& [canvas, layer] : collector.layers)
                if (canvas == s.canvas) in.layer = layer;
        } else {
            in.order = s.canvas->sortingOrder;
        }
        collector.Walk(s.canvas->Object(), in);
    }
    // Must be stable: entries of one canvas compare equal and keep the order of the walk, which
    // puts children over parents. `order` matters only on layer 0, as it stays 0 on screen layers.
    std::stable_sort(collector.entries.begin(), collector.entries.end(),
                     [](const UiEntry& a, const UiEntry& b) {
                         return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
                     });
    return collector.entries;
}

// Local y grows upwards, so the top edge is at y + height. Contains needs this corner order:
// neighbours form edges, and 0-2 and 1-3 the diagonals.
void ScreenCorners(const Canvas& canvas, const GameObject& object, const Rect& r, Vec2 out[4]) {
    const Vec3 local[4] = {
        {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x + r.width, r.y, 0}, {r.x, r.y, 0}};
    for (int i = 0; i < 4; ++i) out[i] = canvas.WorldToScreen(object.TransformPoint(local[i]));
}

// For a turned rectangle this is the enclosing box: corners (5,0), (10,5), (5,10), (0,5) give 0,
// 0, 10, 10. A turned viewport therefore clips to its box.
Rect Bounds(const Vec2 c[4]) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Finds for one object, by climbing its parents, the tint that Walk builds on the way down, so the
// two must follow the same rules. The object's own button counts too, and effects multiply: a
// disabled button inside a group of alpha 0.5 gives 0.5 * 0.45 = 0.225.
Color TintOf(const GameObject& object) {
    Color tint{1, 1, 1, CanvasGroup::EffectOn(&object).alpha};
    for (const GameObject* o = &object; o; o = o->Parent()) {
        const Button* b = o->GetComponent<Button>();
        if (!b || !b->Enabled()) continue;
        if (!b->IsInteractable())
            tint.a *= Button::DISABLED_ALPHA;
        else if (b->IsPressed())
            tint.r = tint.g = tint.b = tint.r * Button::PRESSED_BRIGHTNESS;
    }
    return tint;
}

}  // namespace UiTree
