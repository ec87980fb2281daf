/*
 * The neck's bottom edge is measured once at start, and every frame the neck's centre and the head
 * are placed again from that edge and the neck's current height.
 */
#include "levels/GiraffeNeck.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/SpriteRenderer.h"

void GiraffeNeck::OnStart() {
    if (!neck) {
        Log::Error("GiraffeNeck: no neck on ", Object()->Path());
        return;
    }
    bottom = neck->Object()->localPosition.y - neck->size.y / 2;
    ready = true;
    OnUpdate();
}

void GiraffeNeck::OnUpdate() {
    if (!ready || !neck) return;
    GameObject* n = neck->Object();
    // With bottom 1 and height 4 the centre goes to 3, and a head with offset 0.5 goes to 5.5.
    n->localPosition.y = bottom + neck->size.y / 2;
    if (head) head->localPosition.y = bottom + neck->size.y + headOffset;
}

DECLARE_COMPONENT(GiraffeNeck) {
    t.Base<Component>();
    t.Field("neck", &GiraffeNeck::neck);
    t.Field("head", &GiraffeNeck::head);
    t.Field("headOffset", &GiraffeNeck::headOffset);
}
