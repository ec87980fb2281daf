#include "puzzle/components/SpriteAnim2.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "puzzle/components/PingPong.h"

void SpriteAnim2::OnEnabled() {
    if (sprites.size() < 2) {
        // One frame cannot go back and forth; show it still rather than step past the list.
        Log::Error(Object()->Path(), ": SpriteAnim2 needs at least two frames, has ", sprites.size());
        if (!sprites.empty()) Show(0);
        return;
    }
    playing = StartRoutine(Play());
}

void SpriteAnim2::OnDisabled() {
    StopRoutine(playing);
}

Routine SpriteAnim2::Play() {
    PingPong order;
    const int count = static_cast<int>(sprites.size());
    for (;;) {
        Show(order.frame);
        co_await Wait(time);
        order.Advance(count);
    }
}

void SpriteAnim2::Show(int frame) {
    for (size_t i = 0; i < sprites.size(); ++i)
        if (sprites[i]) sprites[i]->SetActive(static_cast<int>(i) == frame);
}

DECLARE_COMPONENT(SpriteAnim2) {
    t.Base<Component>();
    t.Field("sprites", &SpriteAnim2::sprites);
    t.Field("time", &SpriteAnim2::time);
}
