/*
 * Stretches the giraffe's sprite by animating its drawn height, then reports the level solved on a
 * separate timer. OnStart merely logs a sprite that is not tiled and lets the level go on.
 */
#include "levels/Level86.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Tween.h"
#include "puzzle/RightAnswer.h"

void Level86::OnStart() {
    if (giraffe && giraffe->drawMode != SpriteDrawMode::Tiled)
        Log::Error("Level86: the giraffe ", giraffe->Object()->Path(),
                   " is drawn at its sprite's size; its neck can only grow when it is tiled");
}

void Level86::OnComplete() {
    if (!giraffe) {
        Log::Error("Level86: no giraffe on ", Object()->Path());
        return;
    }
    if (BoxCollider* box = giraffe->GetComponent<BoxCollider>()) box->SetEnabled(false);
    // The tween's callbacks hold their own handle and test it at each call, since the sprite may
    // go away during the stretch.
    Handle<SpriteRenderer> neck = giraffe;
    DoFloat(
        giraffe->Object(), [neck] { return neck ? neck->size.y : 0.0f; },
        [neck](float h) {
            // Width is written back unchanged so that the neck grows in height alone.
            if (neck) neck->size = {neck->size.x, h};
        },
        NECK_HEIGHT, STRETCH_SECONDS)
        .SetEase(Ease::Linear);
    // Timed from the swipe: the stretch takes 1 s, leaving 0.2 s at full height.
    Invoke([this] { RightAnswer::ShowOn(this); }, SOLVED_AFTER);
}

DECLARE_COMPONENT(Level86) {
    t.Base<Component>();
    t.Field("giraffe", &Level86::giraffe);
    t.Method("OnComplete", &Level86::OnComplete);
}
