// Every graphic the interface shows this frame, in drawing order, with what the hierarchy above it
// does to it: where its rectangle lies on the screen, the alpha of the groups (and disabled
// buttons) above it, the darkening of a pressed button, the clip of the scroll views above it, and
// whether pointers hit it. The drawing pass and the pointer raycasts both walk this one list, so
// what is hit is what is seen on top.
//
// Order: world-space canvases first (they draw among the sprites, on the world's layer, by their
// sorting order), then the screen-space canvases by sorting order (equal orders in scene order),
// each on its own layer; within a canvas, hierarchy order, depth first, later on top.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/Math.h"

class Canvas;
class GameObject;
class Graphic;

struct UiEntry {
    Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;  // the canvas it draws with (the root, or a nested one that sorts itself)
    bool screenSpace = true;
    int layer = 0;    // the draw list's layer: 0 the world, 1 and up the screen canvases
    int order = 0;    // the draw order within the layer
    Vec2 corners[4];  // the rectangle on the screen (reference pixels): top-left, top-right, bottom-right,
                      // bottom-left
    Color tint{1, 1, 1, 1};  // multiplies the graphic's colour: groups' alpha, disabled and pressed buttons
    bool raycastable = false;
    std::optional<Rect> clip;  // on the screen, reference pixels

    bool Contains(Vec2 screen) const;
};

namespace UiTree {

// The list, from the current rectangles (run the layout pass first).
std::vector<UiEntry> Collect();

// The on-screen corners (top-left, top-right, bottom-right, bottom-left) of a local rectangle of an
// object in a canvas.
void ScreenCorners(const Canvas& canvas, const GameObject& object, const Rect& local, Vec2 out[4]);
// The axis-aligned bounds of corners.
Rect Bounds(const Vec2 corners[4]);

// What the hierarchy above an object does to its colour: the groups' alpha, 45 % under a disabled
// button, darker under a pressed one.
Color TintOf(const GameObject& object);

}  // namespace UiTree
