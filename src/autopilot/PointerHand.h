// The autopilot's finger. It presses what a person would press, through the same input queue a
// touch screen feeds, so every press goes the interface's and the map's own ways: what covers
// what, the fader's block, a button's interactable gate, the hooks a pointer press calls. Before
// it presses it checks that a press at the target's centre would reach the target: a hidden,
// covered or greyed-out target is not pressed. A tap goes down on one frame and comes up on the
// next; while it is under way the hand is busy and presses nothing else.
#pragma once

#include "platform/core/Math.h"

class Button;
class Collider;

class PointerHand {
public:
    // A touch of its own, apart from the mouse (-1) and the first fingers of a person.
    static constexpr int FINGER = 9;

    PointerHand() = default;
    PointerHand(const PointerHand&) = delete;
    PointerHand& operator=(const PointerHand&) = delete;
    // Lifts a finger still down: one left on the screen would hold the primary pointer for good.
    ~PointerHand();

    // Taps the button's centre when it is shown, interactable and a press there reaches it.
    bool PressButton(const Button* button);
    // Taps the collider's centre when a press there reaches it (the map's vent arrows).
    bool PressCollider(const Collider* collider);
    // Once a frame, before pressing: lifts the finger put down on an earlier frame.
    void Update();
    bool IsBusy() const { return down || liftedFrame == CurrentFrame(); }
    int Taps() const { return taps; }

    // Whether a press at a screen point would reach the button / the collider.
    static bool Reaches(const Button* button, Vec2& screen);
    static bool Reaches(const Collider* collider, Vec2& screen);

private:
    static long CurrentFrame();
    void TapAt(Vec2 screen);

    bool down = false;
    long downFrame = -1;
    long liftedFrame = -1;
    Vec2 at;
    int taps = 0;
};
