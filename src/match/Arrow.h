// A direction arrow shown at an open vent. Pressing it carries the human on to the vent it points
// at; the arrows move with the human.
#pragma once

#include "platform/core/Component.h"

class Vent;

class Arrow : public Component {
public:
    Handle<Vent> fromVent;
    Handle<Vent> toVent;

    void OnPointerPressed() override;
    // The travel itself, also reachable by the driver.
    void Travel();
};
