// The layout pass of the interface. Every active canvas's tree is laid out from the top: each
// element with a RectTransform is placed in its parent's rectangle (an object without one counts as
// a point at its origin for its children), a ContentSizeFitter sizes it, a layout group places its
// children, and a scroll view pulls its content back inside. Objects that are not active are not
// laid out.
//
// The pass runs before the interface's pointer raycasts (UiEvents) and before drawing, but only
// when something it reads changed since it last ran: the structure of the scenes (objects added,
// destroyed, activated, moved; components enabled or disabled), the screen's size, a rectangle's
// fields or its transform (a tween, a drag), a label's text or size, the settings of a layout
// group, fitter, scroll view or canvas. Otherwise only the screen-space canvases are placed over
// their camera again, which follows the camera's moves. Code that needs this frame's rectangles at
// once (after changing a text or adding children) calls Rebuild.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"

class GameObject;

// What the layout read of the interface's settings, kept to tell whether it would read the same again.
class LayoutInputs {
public:
    // `keep`: what is added now is kept; otherwise it is compared with what was kept.
    void Begin(bool keep);
    template <class T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        AddBytes(&value, sizeof value);
    }
    void Add(const std::string& text);
    // After a comparing round: everything added matched what was kept.
    bool Same() const { return same && at == kept.size(); }

private:
    void AddBytes(const void* bytes, size_t size);

    std::vector<unsigned char> kept;
    size_t at = 0;
    bool keeping = true;
    bool same = true;
};

namespace UiLayout {

void Rebuild();
// Rebuilds when something the layout reads changed since the last pass, and otherwise places the
// screen-space canvases over their cameras.
void EnsureCurrent();
// The next EnsureCurrent rebuilds, whatever changed.
void MarkStale();
// How many passes ran since the program started: a rebuild, not a placement, counts.
long PassCount();

// The size an element would like: its layout group's, its label's (height wrapped at `width`), or
// else its anchored size (an element with nothing to measure keeps its own rectangle).
Vec2 PreferredSize(const GameObject* object, float width);
// The size from its anchors and sizeDelta in its parent's rectangle alone.
Vec2 AnchoredSize(const GameObject* object);
// The size an element has, or will have in the coming pass: from its anchors and sizeDelta in its
// parent's rectangle, as its ContentSizeFitter changes it.
Vec2 CurrentSize(const GameObject* object);

}  // namespace UiLayout
