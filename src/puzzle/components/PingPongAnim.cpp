#include "puzzle/components/PingPongAnim.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"

void PingPongAnim::OnEnabled() {
    if (!Prepare()) return;
    if (FrameCount() < 2) {
        // One frame cannot go back and forth; show it still rather than step past the list.
        Log::Error(Object()->Path(), ": ", Registry::Of(this)->name, " needs at least two frames, has ",
                   FrameCount());
        if (FrameCount() == 1) Show(0);
        return;
    }
    playing = StartRoutine(Play());
}

void PingPongAnim::OnDisabled() {
    StopRoutine(playing);
}

Routine PingPongAnim::Play() {
    PingPong order;
    const int count = FrameCount();
    for (;;) {
        Show(order.frame);
        co_await Wait(time);
        order.Advance(count);
    }
}

DECLARE_COMPONENT(PingPongAnim) {
    t.Base<Component>();
    t.Field("time", &PingPongAnim::time);
}
