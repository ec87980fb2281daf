/*
 * Runs one delayed event per object through a flag that nothing here clears.
 */
#include "puzzle/components/StartTimer.h"

#include "platform/core/Registry.h"

void StartTimer::DoStart() {
    if (started) return;
    // Set before the wait begins, so a second DoStart during the delay queues nothing.
    started = true;
    Invoke([this] { OnComplete(); }, time);
}

void StartTimer::OnComplete() {
    onComplete.Invoke();
}

DECLARE_COMPONENT(StartTimer) {
    t.Base<Component>();
    t.Field("time", &StartTimer::time);
    t.Field("onComplete", &StartTimer::onComplete);
    t.Field("started", &StartTimer::started);
    t.Method("DoStart", &StartTimer::DoStart);
    t.Method("OnComplete", &StartTimer::OnComplete);
}
