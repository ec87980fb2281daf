/*
 * Spinner and KeyMover move their object every frame, scaled by the frame time so that speed does
 * not depend on the frame rate. Pulse runs an endless routine from OnStart, while Counter changes
 * through Add and passes the new total to its listeners.
 */
#include "app/demo/DemoComponents.h"

#include "platform/input/Input.h"
#include "platform/time/Tween.h"

void Spinner::OnUpdate() {
    Object()->localRotation += degreesPerSecond * Time::deltaTime;
}

void Pulse::OnStart() {
    StartRoutine(Beat());
}

Routine Pulse::Beat() {
    while (true) {
        co_await Wait(interval);
        ++pulses;
        Handle<GameObject> self = Object();
        // At the default interval of 1 the pop takes 0.25 s and the settling 0.15 s, which ends
        // well before the next beat; below an interval of 0.2 s they would overlap.
        DoScale(Object(), peakScale, interval / 4).SetEase(Ease::OutBack).OnComplete([self] {
            if (self) DoScale(self.Get(), 1.0f, 0.15f);
        });
    }
}

void Counter::Add(int amount) {
    count += amount;
    onChanged.Invoke(count);
}

void KeyMover::OnUpdate() {
    Vec3 step;
    // Opposite keys cancel out, and two neighbouring keys add up to a diagonal step.
    if (Input::GetKey("Left")) step.x -= 1;
    if (Input::GetKey("Right")) step.x += 1;
    if (Input::GetKey("Up")) step.y += 1;
    if (Input::GetKey("Down")) step.y -= 1;
    Object()->localPosition += step * (speed * Time::deltaTime);
}

DECLARE_COMPONENT(Spinner) {
    t.Base<Component>();
    t.Field("degreesPerSecond", &Spinner::degreesPerSecond);
}

DECLARE_COMPONENT(Pulse) {
    t.Base<Component>();
    t.Field("interval", &Pulse::interval);
    t.Field("peakScale", &Pulse::peakScale);
    t.Field("pulses", &Pulse::pulses);
}

DECLARE_COMPONENT(Counter) {
    t.Base<Component>();
    t.Field("count", &Counter::count);
    t.Field("onChanged", &Counter::onChanged);
    t.Method("Add", &Counter::Add);
}

DECLARE_COMPONENT(ClickRelay) {
    t.Base<Component>();
    t.Field("onClick", &ClickRelay::onClick);
    t.Field("presses", &ClickRelay::presses);
}

DECLARE_COMPONENT(KeyMover) {
    t.Base<Component>();
    t.Field("speed", &KeyMover::speed);
}
