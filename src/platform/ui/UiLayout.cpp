#include "platform/ui/UiLayout.h"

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

bool stale = true;

template <class T>
T* Active(const GameObject* o) {
    for (T* c : o->GetComponents<T>())
        if (c->IsActiveAndEnabled()) return c;
    return nullptr;
}

void LayoutChildren(GameObject* object, const Rect& own);

void LayoutElement(GameObject* object, const Rect& parentRect) {
    if (!object->ActiveSelf()) return;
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
    if (LayoutGroup* group = Active<LayoutGroup>(object)) group->Arrange(own, LayoutGroup::LayoutChildren(object));
    for (size_t i = 0; i < object->ChildCount(); ++i) LayoutElement(object->Child(i), own);
}

// A screen-space canvas lies over its camera's view, one reference pixel to the camera's units per
// pixel, so its elements stand in the world where the camera shows them.
void PlaceOverCamera(Canvas& canvas) {
    GameObject* o = canvas.Object();
    const Camera* camera = canvas.RenderCamera();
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
    auto safe = [](float v) { return v != 0 ? v : 1.0f; };
    o->localScale = {scale / safe(parentScale.x), scale / safe(parentScale.y), 1};
}

void LayoutCanvas(Canvas& canvas) {
    RectTransform* r = RectTransform::Of(canvas.Object());
    if (!r) return;
    if (canvas.renderMode == CanvasRenderMode::ScreenSpace) {
        PlaceOverCamera(canvas);
        r->pivot = {0.5f, 0.5f};
        r->SetRootRect({Screen::Width(), Screen::Height()});
    } else {
        r->SetRootRect(r->sizeDelta);
    }
    LayoutChildren(canvas.Object(), r->GetRect());
}

}  // namespace

namespace UiLayout {

void Rebuild() {
    stale = false;
    Engine* engine = Engine::Current();
    if (!engine) return;
    engine->Walk([](GameObject* o) {
        if (!o->ActiveSelf()) return false;
        Canvas* canvas = Active<Canvas>(o);
        if (!canvas) return true;
        LayoutCanvas(*canvas);
        return false;  // the canvas laid out its own tree, nested canvases included
    });
}

void EnsureCurrent() {
    if (stale) Rebuild();
}

void MarkStale() {
    stale = true;
}

Vec2 PreferredSize(const GameObject* object, float width) {
    if (const LayoutGroup* group = Active<LayoutGroup>(object))
        return group->Preferred(LayoutGroup::LayoutChildren(object), width);
    if (const Label* label = Active<Label>(object)) return label->PreferredSize(width);
    return CurrentSize(object);
}

Vec2 CurrentSize(const GameObject* object) {
    const RectTransform* r = RectTransform::Of(object);
    if (!r) return {};
    const Rect& parent = r->ParentRect();
    Vec2 size{(r->anchorMax.x - r->anchorMin.x) * parent.width + r->sizeDelta.x,
              (r->anchorMax.y - r->anchorMin.y) * parent.height + r->sizeDelta.y};
    if (const ContentSizeFitter* fitter = Active<ContentSizeFitter>(object)) size = fitter->Fit(size);
    return size;
}

}  // namespace UiLayout
