/*
 * Lays out the interface from its root canvases downwards and remembers what it read, so that a
 * pass with nothing new to see can be skipped. EnsureCurrent compares the present state with that
 * record; on a difference Rebuild walks the canvases, with LayoutElement and LayoutChildren
 * calling each other down the tree, and then takes a new record. The record and the list of root
 * canvases are file-wide state. The size queries at the end read components and the parent
 * rectangles without starting a pass.
 */
#include "platform/ui/UiLayout.h"

#include <cstring>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace {

// What the last pass saw, to tell whether the next one would see anything new.
struct LastPass {
    // Starts true, so the first EnsureCurrent rebuilds before there is any record to compare with.
    bool stale = true;
    uint64_t structure = 0;
    Vec2 screen;
    LayoutInputs settings;
    long count = 0;
};
LastPass last;

// The canvases the pass starts from, kept while the scenes keep their structure.
struct Roots {
    uint64_t structure = 0;
    // Kept apart from the version number, so an engine whose version equals the initial 0 is not
    // taken for an already filled list.
    bool known = false;
    std::vector<Canvas*> canvases;
};
Roots roots;

template <class T>
T* Active(const GameObject* o) {
    for (T* c : o->GetComponents<T>())
        if (c->IsActiveAndEnabled()) return c;
    return nullptr;
}

void LayoutChildren(GameObject* object, const Rect& own);

// The order matters: the element is placed in its parent, then fitted, then its children are laid
// out in the resulting rectangle, and the scroll view clamps its content last, once the subtree
// has its sizes.
void LayoutElement(GameObject* object, const Rect& parentRect) {
    if (!object->ActiveSelf()) return;
    // Stays a zero rectangle when the object has no enabled RectTransform, and the children are
    // then placed in that.
    Rect own{};
    if (RectTransform* r = RectTransform::Of(object); r && r->Enabled()) {
        r->Place(parentRect);
        if (ContentSizeFitter* fitter = Active<ContentSizeFitter>(object)) r->SetSize(fitter->Fit(r->Size()));
        own = r->GetRect();
    }
    LayoutChildren(object, own);
    if (ScrollRect* scroll = Active<ScrollRect>(object)) scroll->ClampContent();
}

void LayoutChildren(GameObject* object, const Rect& own) {
    // The group arranges before the loop, so that each child's own subtree is laid out after the
    // group has had its say. The loop visits every child, whether or not the group counts it among
    // its own.
    if (LayoutGroup* group = Active<LayoutGroup>(object))
        group->Arrange(own, LayoutGroup::LayoutChildren(object));
    for (size_t i = 0; i < object->ChildCount(); ++i) LayoutElement(object->Child(i), own);
}

// A screen-space canvas lies over its camera's view, one reference pixel to the camera's units per
// pixel, so its elements stand in the world where the camera shows them.
void PlaceOverCamera(Canvas& canvas) {
    GameObject* o = canvas.Object();
    const Camera* camera = canvas.RenderCamera();
    // The canvas keeps its own depth; only x and y follow the camera.
    Vec3 at{0, 0, o->Position().z};
    float scale = 1;
    if (camera) {
        Vec3 c = camera->Object()->Position();
        at = {c.x, c.y, at.z};
        scale = camera->UnitsPerPixel();
    }
    o->SetPosition(at);
    o->SetRotation(0);
    Vec3 parentScale = o->Parent() ? o->Parent()->LossyScale() : Vec3{1, 1, 1};
    // A parent scale of zero is replaced by 1 to avoid dividing by it.
    auto safe = [](float v) { return v != 0 ? v : 1.0f; };
    // Dividing by the parent's scale cancels it: with 0.02 units per pixel under a parent scaled
    // by 2, the local scale is 0.01 and the world scale 0.02 again.
    o->localScale = {scale / safe(parentScale.x), scale / safe(parentScale.y), 1};
}

void LayoutCanvas(Canvas& canvas) {
    RectTransform* r = RectTransform::Of(canvas.Object());
    if (!r) return;
    if (canvas.renderMode == CanvasRenderMode::ScreenSpace) {
        PlaceOverCamera(canvas);
        // The canvas stands at the camera's position, so a centred pivot makes its rectangle
        // spread evenly around the view.
        r->pivot = {0.5f, 0.5f};
        r->SetRootRect({Screen::Width(), Screen::Height()});
    } else {
        // A world-space canvas has its own sizeDelta as its size, and its position and scale are
        // left alone.
        r->SetRootRect(r->sizeDelta);
    }
    LayoutChildren(canvas.Object(), r->GetRect());
}

// The canvases a walk from the top would meet first: the first active canvas of its object, with no
// active canvas above it. Nested ones are laid out with their root.
bool StartsALayout(const Canvas* canvas) {
    const GameObject* o = canvas->Object();
    // Comparing with the object's first active canvas rules out inactive ones and a second canvas
    // on the same object, which would lay out the same tree twice.
    if (canvas->IsRemovePending() || Active<Canvas>(o) != canvas) return false;
    for (const GameObject* up = o->Parent(); up; up = up->Parent())
        if (Active<Canvas>(up)) return false;
    return true;
}

const std::vector<Canvas*>& RootCanvases(Engine& engine) {
    // The cached pointers are reused only while the structure version stands still; a canvas that
    // came or went without changing it would be missed, or left dangling.
    if (roots.known && roots.structure == engine.StructureVersion()) return roots.canvases;
    roots.canvases.clear();
    for (Canvas* c : engine.LiveComponents<Canvas>())
        if (StartsALayout(c)) roots.canvases.push_back(c);
    roots.structure = engine.StructureVersion();
    roots.known = true;
    return roots.canvases;
}

// The settings of everything but the rectangles themselves that the pass reads.
void AddSettings(Engine& engine, LayoutInputs& in) {
    // Both rounds must add the same values in the same order, as they are compared byte by byte by
    // position. A setting that the layout starts to read has to be added here, or changing it
    // triggers no pass.
    for (const Canvas* c : engine.LiveComponents<Canvas>()) in.Add(c->renderMode);
    for (const LayoutGroup* g : engine.LiveComponents<LayoutGroup>()) g->AddLayoutInputs(in);
    for (const ContentSizeFitter* f : engine.LiveComponents<ContentSizeFitter>()) {
        in.Add(f->horizontalFit);
        in.Add(f->verticalFit);
    }
    for (const ScrollRect* s : engine.LiveComponents<ScrollRect>()) {
        in.Add(s->content.RawId());
        in.Add(s->viewport.RawId());
        in.Add(s->horizontal);
        in.Add(s->vertical);
    }
    for (const Label* l : engine.LiveComponents<Label>()) {
        in.Add(l->text);
        in.Add(l->fontSize);
        in.Add(l->wrap);
        in.Add(l->bold);
    }
}

bool ChangedSinceLastPass(Engine& engine) {
    if (last.stale || last.structure != engine.StructureVersion()) return true;
    if (last.screen != Vec2{Screen::Width(), Screen::Height()}) return true;
    for (const RectTransform* r : engine.LiveComponents<RectTransform>())
        if (r->ChangedSinceNoted()) return true;
    last.settings.Begin(false);
    AddSettings(engine, last.settings);
    return !last.settings.Same();
}

void NoteWhatThePassSaw(Engine& engine) {
    // Noted after the pass, so that the sizes and positions the pass itself wrote do not count as
    // changes next time.
    for (RectTransform* r : engine.LiveComponents<RectTransform>()) r->NoteLaidOut();
    last.settings.Begin(true);
    AddSettings(engine, last.settings);
    last.structure = engine.StructureVersion();
    last.screen = {Screen::Width(), Screen::Height()};
    last.stale = false;
}

}  // namespace

namespace UiLayout {

void Rebuild() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    for (Canvas* canvas : RootCanvases(*engine)) LayoutCanvas(*canvas);
    NoteWhatThePassSaw(*engine);
    ++last.count;
}

void EnsureCurrent() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    if (ChangedSinceLastPass(*engine)) return Rebuild();
    for (Canvas* canvas : RootCanvases(*engine))
        if (canvas->renderMode == CanvasRenderMode::ScreenSpace) PlaceOverCamera(*canvas);
}

void MarkStale() {
    last.stale = true;
}

long PassCount() {
    return last.count;
}

Vec2 PreferredSize(const GameObject* object, float width) {
    // A layout group takes precedence over a label on the same object.
    if (const LayoutGroup* group = Active<LayoutGroup>(object))
        return group->Preferred(LayoutGroup::LayoutChildren(object), width);
    if (const Label* label = Active<Label>(object)) return label->PreferredSize(width);
    // Not the fitted size: an element's own fitter asks for this, and would ask itself again forever
    // when its label or group is switched off.
    return AnchoredSize(object);
}

Vec2 AnchoredSize(const GameObject* object) {
    const RectTransform* r = RectTransform::Of(object);
    if (!r) return {};
    const Rect& parent = r->ParentRect();
    // With anchors from 0 to 1 in a parent 800 wide and a sizeDelta of -20 the width is 780; with
    // equal anchors it is sizeDelta alone.
    return {(r->anchorMax.x - r->anchorMin.x) * parent.width + r->sizeDelta.x,
            (r->anchorMax.y - r->anchorMin.y) * parent.height + r->sizeDelta.y};
}

Vec2 CurrentSize(const GameObject* object) {
    Vec2 size = AnchoredSize(object);
    if (const ContentSizeFitter* fitter = Active<ContentSizeFitter>(object)) size = fitter->Fit(size);
    return size;
}

}  // namespace UiLayout

void LayoutInputs::Begin(bool keep) {
    keeping = keep;
    same = true;
    at = 0;
    if (keep) kept.clear();
}

void LayoutInputs::Add(const std::string& text) {
    // The length goes first, so that "ab" followed by "c" differs from "a" followed by "bc".
    Add(text.size());
    AddBytes(text.data(), text.size());
}

void LayoutInputs::AddBytes(const void* bytes, size_t size) {
    const auto* b = static_cast<const unsigned char*>(bytes);
    if (keeping) {
        kept.insert(kept.end(), b, b + size);
        return;
    }
    if (!same) return;
    // The bounds test comes first, so memcmp never reads past what was kept. A round that adds
    // less than was kept passes here and is caught by the length check in Same.
    same = at + size <= kept.size() && std::memcmp(kept.data() + at, b, size) == 0;
    at += size;
}
