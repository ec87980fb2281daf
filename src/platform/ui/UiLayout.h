// The layout pass of the interface. Every active canvas's tree is laid out from the top: each
// element with a RectTransform is placed in its parent's rectangle (an object without one counts as
// a point at its origin for its children), a ContentSizeFitter sizes it, a layout group places its
// children, and a scroll view pulls its content back inside. Objects that are not active are not
// laid out.
//
// The pass runs once per frame before the interface's pointer raycasts (UiEvents), and again before
// drawing; code that needs this frame's rectangles at once (after changing a text or adding
// children) calls Rebuild.
#pragma once

#include "platform/core/Math.h"

class GameObject;

namespace UiLayout {

void Rebuild();
// Rebuilds unless it already ran since the last end of frame (UiEvents marks it stale then).
void EnsureCurrent();
void MarkStale();

// The size an element would like: its layout group's, its label's (height wrapped at `width`), or
// else its current size.
Vec2 PreferredSize(const GameObject* object, float width);
// The size an element has, or will have in the coming pass: from its anchors and sizeDelta in its
// parent's rectangle, as its ContentSizeFitter changes it.
Vec2 CurrentSize(const GameObject* object);

}  // namespace UiLayout
