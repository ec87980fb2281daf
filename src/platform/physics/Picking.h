// Which collider the pointer is on, and the collider pointer hooks of the components.
//
// Picking walks the active, enabled colliders in draw order, topmost first: a higher draw order of
// the collider's object (Renderer::DrawOrderOf) first, and among equals the later one in scene order
// first, as it is drawn later. The screen point goes through the main camera.
//
// Once installed (after Input::Install, so it sees this frame's pointer), every frame's input phase
// delivers to the components of the picked collider's own object, for the primary pointer only:
//   OnPointerPressed   the pointer went down over the collider
//   OnPointerDragged   every later frame while it stays held, moved or not
//   OnPointerReleased  it went up after that press, wherever it is
//   OnPointerClicked   ... and it went up over the collider it was pressed on
//   OnPointerOver      every frame the pointer is over the collider, held or not
// in that order within a frame, to the active and enabled components of the collider's object.
// The hover pick behind OnPointerOver runs only while some live component overrides OnPointerOver;
// while one does, it runs every frame, as anything may have moved under a pointer that stands still.
#pragma once

#include <functional>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

class Collider;
class Engine;

class Picking {
public:
    static void Install(Engine& engine);
    static void Uninstall(Engine& engine);

    // The topmost collider under a screen point (reference pixels), or nullptr.
    static Collider* Pick(Vec2 screen);
    // The topmost collider under a world point, with no interface in the way.
    static Collider* PickWorld(Vec2 world);
    // The collider the primary pointer pressed and still holds, if any.
    static Collider* Pressed();
    // How many hover picks ran since the program started.
    static long HoverPicks();

    // Set by the interface layer: true when an interface element that takes pointer input lies
    // under the screen point, so that colliders behind it get nothing.
    static inline std::function<bool(Vec2 screen)> interfaceBlocks;

    // This frame's hooks; the input phase calls it.
    static void DeliverPointerHooks();
};
