// What the feedback and interaction components of a level need from the puzzle scene's controller:
// whether the level is solved, whether puzzle input is accepted, and the call that solves it. The
// controller registers itself when it is created; with none registered (a scene without the puzzle
// controller) the level reads as playing and a completion only shows its icon.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class PuzzleHost {
public:
    virtual ~PuzzleHost() = default;

    virtual bool IsCompleted() const = 0;
    virtual bool IsInteractable() const = 0;
    // Solves the level; safe to call any number of times.
    virtual void OnComplete() = 0;

    // `self` is the host's own component: the registration ends with it, so a destroyed controller
    // is never reached.
    static void Register(PuzzleHost* host, Component* self);
    static void Unregister(const PuzzleHost* host);
    static PuzzleHost* Current();

    static bool Completed();     // false without a host
    static bool Interactable();  // true without a host
    static void Complete();

private:
    static inline PuzzleHost* current = nullptr;
    static inline Handle<Component> currentOwner;
};
