/*
 * Looks up an object's draw order and registers the renderer's two fields by name, on top of
 * Component's own.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Registry.h"

int Renderer::DrawOrderOf(const GameObject* object) {
    if (!object) return 0;
    const Renderer* r = object->GetComponent<Renderer>();
    return r ? r->sortingOrder : 0;
}

DECLARE_COMPONENT(Renderer) {
    t.Base<Component>();
    t.Field("sortingOrder", &Renderer::sortingOrder);
    t.Field("color", &Renderer::color);
}
