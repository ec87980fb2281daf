// The small behaviours of the demonstration scene, which shows the engine working before the real
// screens exist: a spinning shape, a pulse driven by a routine and tweens, a counter bound to a
// click, and a shape steered with the arrow keys.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Spinner : public Component {
public:
    float degreesPerSecond = 90;
    void OnUpdate() override;
};

// Every `interval` seconds the object pops up and settles back (a routine starting two tweens).
class Pulse : public Component {
public:
    float interval = 1;
    float peakScale = 1.25f;
    int pulses = 0;
    void OnStart() override;

private:
    Routine Beat();
};

class Counter : public Component {
public:
    int count = 0;
    Event<int> onChanged;
    void Add(int amount);
};

// Raises onClick when the object's collider is clicked (pressed and released over it).
class ClickRelay : public Component {
public:
    Event<> onClick;
    int presses = 0;
    void OnPointerPressed() override { ++presses; }
    void OnPointerClicked() override { onClick.Invoke(); }
};

// Moves the object with the arrow keys, a desktop convenience of the demo.
class KeyMover : public Component {
public:
    float speed = 3;
    void OnUpdate() override;
};
