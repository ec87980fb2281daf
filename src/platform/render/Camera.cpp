#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/render/Screen.h"

// From the engine's list of live cameras, in scene order: one or two entries, so reading their
// tags on every call is cheaper than keeping a cache that a tag written by code would invalidate.
Camera* Camera::Main() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : engine->LiveComponents<Camera>()) {
        if (c->IsRemovePending()) continue;
        if (c->Object()->tag == MAIN_CAMERA_TAG) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::Aspect() const {
    return Screen::Aspect();
}

float Camera::UnitsPerPixel() const {
    return 2 * orthographicSize / Screen::Height();
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    Vec3 centre = Object()->Position();
    float k = UnitsPerPixel();
    return {centre.x + (screen.x - Screen::Width() / 2) * k,
            centre.y - (screen.y - Screen::Height() / 2) * k};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    Vec3 centre = Object()->Position();
    float k = UnitsPerPixel();
    return {(world.x - centre.x) / k + Screen::Width() / 2, Screen::Height() / 2 - (world.y - centre.y) / k};
}

DECLARE_COMPONENT(Camera) {
    t.Base<Component>();
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("backgroundColor", &Camera::backgroundColor);
}
