/*
 * Finds the canvas that governs an object and converts points between world and screen. The render
 * mode and camera are read from the outermost enabled canvas above, looked up by walking the
 * parents on each call, so a nested canvas follows its root. In screen space the root's transform
 * does the conversion; in world space the camera does.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

void Canvas::OnCreated() {
    RectTransform::Require(Object());
}

bool Canvas::IsScreenSpace() const {
    return RootCanvas()->renderMode == CanvasRenderMode::ScreenSpace;
}

const Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    // The walk goes on to the top, so the last match wins. It starts from this canvas, enabled or
    // not, so the result is never null, unlike that of Of.
    for (const GameObject* o = Object()->Parent(); o; o = o->Parent())
        if (const Canvas* c = o->GetComponent<Canvas>(); c && c->Enabled()) root = c;
    return root;
}

Camera* Canvas::RenderCamera() const {
    const Canvas* root = RootCanvas();
    if (Camera* c = root->worldCamera.Get(); c && c->IsActiveAndEnabled()) return c;
    return Camera::Main();
}

Rect Canvas::GetRect() const {
    const RectTransform* r = RectTransform::Of(Object());
    return r ? r->GetRect() : Rect{};
}

Vec2 Canvas::WorldToScreen(Vec3 world) const {
    const Canvas* root = RootCanvas();
    if (root->renderMode == CanvasRenderMode::WorldSpace) {
        Camera* camera = RenderCamera();
        return camera ? camera->WorldToScreen(world) : world.XY();
    }
    Vec3 p = root->Object()->InverseTransformPoint(world);
    // The local origin is the screen's centre with y up, while screen y runs down from the top: on
    // a 1000 by 800 screen, local (100, 50) becomes (600, 350).
    return {Screen::Width() / 2 + p.x, Screen::Height() / 2 - p.y};
}

Vec3 Canvas::ScreenToWorld(Vec2 screen) const {
    const Canvas* root = RootCanvas();
    if (root->renderMode == CanvasRenderMode::WorldSpace) {
        Camera* camera = RenderCamera();
        Vec2 w = camera ? camera->ScreenToWorld(screen) : screen;
        return {w.x, w.y, root->Object()->Position().z};
    }
    return root->Object()->TransformPoint(
        {screen.x - Screen::Width() / 2, Screen::Height() / 2 - screen.y, 0});
}

const Canvas* Canvas::Of(const GameObject* object) {
    const Canvas* found = nullptr;
    for (const GameObject* o = object; o; o = o->Parent())
        if (const Canvas* c = o->GetComponent<Canvas>(); c && c->Enabled()) found = c;
    return found;
}

DECLARE_COMPONENT(Canvas) {
    t.Base<Component>();
    t.Field("renderMode", &Canvas::renderMode);
    t.Field("sortingOrder", &Canvas::sortingOrder);
    t.Field("overrideSorting", &Canvas::overrideSorting);
    t.Field("worldCamera", &Canvas::worldCamera);
}
