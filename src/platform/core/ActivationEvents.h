// Raises `onEnabled` each time its object starts taking part (first shown, shown again) and
// `onDisabled` when it stops: a screen's way of telling the scene it opened.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class ActivationEvents : public Component {
public:
    Event<> onEnabled;
    Event<> onDisabled;

    void OnEnabled() override { onEnabled.Invoke(); }
    void OnDisabled() override { onDisabled.Invoke(); }
};
