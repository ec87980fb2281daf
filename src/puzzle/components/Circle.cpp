/*
 * Plays one ripple from OnStart: growth, fade and removal share LIFETIME, so the object goes just
 * as it has turned clear.
 */
#include "puzzle/components/Circle.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Tween.h"

void Circle::OnStart() {
    GameObject* object = Object();
    object->localScale = Vec3(0, 0, 0);
    DoScale(object, GROWN_SCALE, LIFETIME);
    // Without a sprite the circle still grows and is destroyed; only the fade is missing.
    if (auto* sprite = GetComponent<SpriteRenderer>())
        DoFade(sprite, 0, LIFETIME);
    else
        Log::Error(object->Path(), ": Circle needs a SpriteRenderer to fade");
    Engine::Current()->Destroy(object, LIFETIME);
}

DECLARE_COMPONENT(Circle) {
    t.Base<Component>();
}
