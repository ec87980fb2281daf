// The base of the layout groups: they place their active children (those with a RectTransform)
// inside their own rectangle less `padding`, every layout pass, and tell the size they would like
// (for a ContentSizeFitter, or a group above). A placed child is anchored to the group's top-left
// corner; what the group sets wins over the child's own anchors and any move of its transform.
// Disabling the group leaves its children where they are.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiEnums.h"

class GameObject;
class LayoutInputs;
class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::TopLeft;

    void OnCreated() override;

    // Places the children in `rect`, the group's rectangle in its own space.
    virtual void Arrange(const Rect& rect, const std::vector<GameObject*>& children) = 0;
    // The size the group would like for these children; `width` is the group's current width.
    virtual Vec2 Preferred(const std::vector<GameObject*>& children, float width) const = 0;
    // Every setting of the group that the layout reads, so that a change makes it lay out again.
    virtual void AddLayoutInputs(LayoutInputs& in) const;

    // The children a group lays out: active, with a RectTransform.
    static std::vector<GameObject*> LayoutChildren(const GameObject* object);

protected:
    // Puts a child's rectangle at `topLeft` (in the group's space) with `size`.
    static void Put(GameObject* child, const Rect& groupRect, Vec2 topLeft, Vec2 size);
};

// A row or a column of children, `spacing` apart. A group that controls its children's size along
// an axis gives each its preferred size there (a label's text, a nested group's contents; anything
// else keeps its own size), and with force-expand it shares out the room left over along the row
// or column, or fills the whole width or height across it. A group that does not control an axis
// leaves the children's sizes along it alone. `childAlignment` places the children as a block along
// the row or column, and each child across it.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void Arrange(const Rect& rect, const std::vector<GameObject*>& children) override;
    Vec2 Preferred(const std::vector<GameObject*>& children, float width) const override;
    void AddLayoutInputs(LayoutInputs& in) const override;

protected:
    virtual bool IsVertical() const = 0;

private:
    Vec2 ChildSize(const GameObject* child, float innerWidth) const;
};
