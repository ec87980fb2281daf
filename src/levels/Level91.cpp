/*
 * Polls the bulbs every frame and shows the RightAnswer found on its own object when the level's
 * condition holds. Both error messages share one flag, so a component logs at most one of them,
 * however many frames the problem lasts.
 */
#include "levels/Level91.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/Camera.h"
#include "puzzle/RightAnswer.h"

bool Level91::OnScreen(Vec3 p, float halfWidth, float halfHeight) {
    // The margins widen the view: a half-width of 3 gives 3.1, so x = 3.05 is still on the screen.
    // The comparisons are strict, so a centre exactly on the limit counts as off.
    float w = halfWidth + MARGIN_X, h = halfHeight + MARGIN_Y;
    return -w < p.x && p.x < w && -h < p.y && p.y < h;
}

void Level91::OnUpdate() {
    Camera* camera = Camera::Main();
    if (!bulb1 || !bulb2 || !bulb3 || !camera) {
        if (!reported) Log::Error("Level91: ", Object()->Path(), " needs three bulbs and a main camera");
        reported = true;
        return;
    }
    if (!bulb1->ActiveInHierarchy() || !bulb2->ActiveInHierarchy()) return;
    float halfHeight = camera->orthographicSize;
    if (OnScreen(bulb3->Position(), halfHeight * camera->Aspect(), halfHeight)) return;
    if (RightAnswer* right = GetComponent<RightAnswer>())
        right->Show();
    else if (!reported) {
        Log::Error("Level91: no RightAnswer on ", Object()->Path());
        reported = true;
    }
}

DECLARE_COMPONENT(Level91) {
    t.Base<Component>();
    t.Field("bulb1", &Level91::bulb1);
    t.Field("bulb2", &Level91::bulb2);
    t.Field("bulb3", &Level91::bulb3);
}
