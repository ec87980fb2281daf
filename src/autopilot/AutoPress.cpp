/*
 * OnStart looks up the button once and sets the time of the first press; OnUpdate advances the
 * hand every frame, then has it close an advertisement or press the button when due.
 */
#include "autopilot/AutoPress.h"

#include "autopilot/SceneButtons.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"

void AutoPress::OnStart() {
    Engine* engine = Engine::Current();
    if (engine) button = SceneButtons::BoundTo(engine->CurrentScene(), method);
    if (!button) Log::Warn("autoplay: no button of this scene is bound to ", method, "; nothing is pressed");
    nextPress = Time::Seconds() + delay;
}

void AutoPress::OnUpdate() {
    hand.Update();
    if (Button* close = SceneButtons::ShownHouseAdClose()) {
        hand.PressButton(close);
        return;
    }
    if (!button || Time::Seconds() < nextPress) return;
    // A refused press leaves nextPress in the past, so it is tried again next frame; only an
    // accepted one starts the wait.
    if (!hand.PressButton(button.Get())) return;
    ++presses;
    nextPress = Time::Seconds() + RETRY_SECONDS;
}

DECLARE_COMPONENT(AutoPress) {
    t.Base<Component>();
    t.Field("method", &AutoPress::method);
    t.Field("delay", &AutoPress::delay);
    t.Field("presses", &AutoPress::presses);
}
