#include "match/Arrow.h"

#include "characters/Player.h"
#include "match/Vent.h"
#include "platform/core/Registry.h"

void Arrow::OnPointerPressed() {
    Travel();
}

void Arrow::Travel() {
    // Read everything first: removing the directions destroys this arrow at the end of the frame.
    Handle<Vent> from = fromVent;
    Handle<Vent> to = toVent;
    if (!to) return;
    if (from) from->RemoveDirections();
    to->ShowVentDirections();
    if (Player::instance) {
        Player::instance->Object()->SetPosition(to->Object()->Position());
        Player::instance->vent = to;
    }
}

DECLARE_COMPONENT(Arrow) {
    t.Base<Component>();
    t.Field("fromVent", &Arrow::fromVent);
    t.Field("toVent", &Arrow::toVent);
    t.Method("Travel", &Arrow::Travel);
}
