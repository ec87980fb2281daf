/*
 * Stacks children in a row or a column with the same code, swapping the axes by IsVertical.
 * LayoutChildren picks who takes part. ChildSize gives each child's starting size to both
 * Preferred, which adds them up, and Arrange, which also shares out spare room. Arrange settles
 * all sizes before it places a child, since their total decides the shares and the starting
 * offset, and Put then turns each corner into a pivot position.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

void LayoutGroup::OnCreated() {
    RectTransform::Require(Object());
}

std::vector<GameObject*> LayoutGroup::LayoutChildren(const GameObject* object) {
    std::vector<GameObject*> children;
    for (const auto& child : object->Children()) {
        const RectTransform* r = RectTransform::Of(child.get());
        // A child left out here takes no room and no spacing gap either.
        if (child->ActiveSelf() && r && r->Enabled()) children.push_back(child.get());
    }
    return children;
}

void LayoutGroup::Put(GameObject* child, const Rect& groupRect, Vec2 topLeft, Vec2 size) {
    RectTransform* r = RectTransform::Of(child);
    Vec2 corner{groupRect.x, groupRect.y + groupRect.height};
    // Pivot y counts from the bottom, so 1 - pivot.y is its distance from the top: a 100 by 40
    // child with its top left at (0, 0) and a centred pivot has that pivot at (50, -20).
    Vec2 pivotAt{topLeft.x + size.x * r->pivot.x, topLeft.y - size.y * (1 - r->pivot.y)};
    // The position is passed as an offset from the group's top left corner, so its y is zero or
    // negative for a pivot at or below that edge.
    r->Drive({0, 1}, pivotAt - corner, size);
}

namespace {
// Along the row or column ("main") and across it ("cross"), whichever way the group runs.
float Main(Vec2 v, bool vertical) {
    return vertical ? v.y : v.x;
}
float Cross(Vec2 v, bool vertical) {
    return vertical ? v.x : v.y;
}
Vec2 FromAxes(float main, float cross, bool vertical) {
    return vertical ? Vec2{cross, main} : Vec2{main, cross};
}
}  // namespace

// A child's size as the group will give it before sharing out room: preferred where the group
// controls the size, its own elsewhere.
Vec2 LinearLayoutGroup::ChildSize(const GameObject* child, float innerWidth) const {
    Vec2 own = UiLayout::CurrentSize(child);
    bool anyControl = childControlWidth || childControlHeight;
    Vec2 preferred =
        anyControl ? UiLayout::PreferredSize(child, childControlWidth ? innerWidth : own.x) : own;
    return {childControlWidth ? preferred.x : own.x, childControlHeight ? preferred.y : own.y};
}

void LinearLayoutGroup::Arrange(const Rect& rect, const std::vector<GameObject*>& children) {
    if (children.empty()) return;
    bool vertical = IsVertical();
    Vec2 inner{rect.width - padding.left - padding.right, rect.height - padding.top - padding.bottom};
    float innerMain = Main(inner, vertical), innerCross = Cross(inner, vertical);
    bool controlMain = vertical ? childControlHeight : childControlWidth;
    bool controlCross = vertical ? childControlWidth : childControlHeight;
    bool expandMain = vertical ? childForceExpandHeight : childForceExpandWidth;
    bool expandCross = vertical ? childForceExpandWidth : childForceExpandHeight;

    std::vector<Vec2> sizes;
    // There is one gap fewer than children. The early return above matters here, as size() - 1
    // would wrap around for an empty list.
    float total = spacing * static_cast<float>(children.size() - 1);
    for (const GameObject* child : children) {
        Vec2 s = ChildSize(child, inner.x);
        float cross = Cross(s, vertical);
        // A controlled cross size fills the inner size or is capped at it; an uncontrolled one is
        // kept even when it sticks out.
        if (controlCross) cross = expandCross ? innerCross : std::min(cross, innerCross);
        sizes.push_back(FromAxes(Main(s, vertical), cross, vertical));
        total += Main(s, vertical);
    }
    float leftover = innerMain - total;
    // Spare room is split equally on top of each size: 500 of room with children of 100 and 200
    // and a spacing of 20 leaves 180, so they become 190 and 290. When the children exceed the
    // room, none is shrunk along this axis.
    if (controlMain && expandMain && leftover > 0) {
        float share = leftover / static_cast<float>(children.size());
        for (Vec2& s : sizes) s = FromAxes(Main(s, vertical) + share, Cross(s, vertical), vertical);
        leftover = 0;
    }
    // Block offset along the row or column; `AnchorY` is 1 at the top, and the column runs down.
    float along =
        std::max(leftover, 0.0f) * (vertical ? 1 - AnchorY(childAlignment) : AnchorX(childAlignment));
    // Used for each child on its own, not for the block: with a factor of 0.5, a child 100 wide in
    // a column 300 wide moves 100 across.
    float acrossFactor = vertical ? AnchorX(childAlignment) : 1 - AnchorY(childAlignment);
    Vec2 start{rect.x + padding.left, rect.y + rect.height - padding.top};
    for (size_t i = 0; i < children.size(); ++i) {
        Vec2 s = sizes[i];
        float across = (innerCross - Cross(s, vertical)) * acrossFactor;
        Vec2 topLeft =
            vertical ? Vec2{start.x + across, start.y - along} : Vec2{start.x + along, start.y - across};
        Put(children[i], rect, topLeft, s);
        // A distance from the start, growing for rows and columns alike; a column subtracts it
        // from y.
        along += Main(s, vertical) + spacing;
    }
}

Vec2 LinearLayoutGroup::Preferred(const std::vector<GameObject*>& children, float width) const {
    bool vertical = IsVertical();
    float innerWidth = width - padding.left - padding.right;
    float main = children.empty() ? 0 : spacing * static_cast<float>(children.size() - 1);
    float cross = 0;
    for (const GameObject* child : children) {
        Vec2 s = ChildSize(child, innerWidth);
        main += Main(s, vertical);
        // The largest child decides: a row with heights 40 and 60 asks for 60 plus padding.
        cross = std::max(cross, Cross(s, vertical));
    }
    Vec2 size = FromAxes(main, cross, vertical);
    return {size.x + padding.left + padding.right, size.y + padding.top + padding.bottom};
}

void LayoutGroup::AddLayoutInputs(LayoutInputs& in) const {
    in.Add(padding);
    in.Add(childAlignment);
}

void LinearLayoutGroup::AddLayoutInputs(LayoutInputs& in) const {
    LayoutGroup::AddLayoutInputs(in);
    in.Add(spacing);
    // With spacing and the base's padding and alignment, these complete the settings Arrange
    // reads, so a setting added there belongs here as well.
    for (bool flag : {childControlWidth, childControlHeight, childForceExpandWidth, childForceExpandHeight})
        in.Add(flag);
}

DECLARE_RECORD(Padding) {
    t.Field("left", &Padding::left);
    t.Field("right", &Padding::right);
    t.Field("top", &Padding::top);
    t.Field("bottom", &Padding::bottom);
}

DECLARE_COMPONENT(LayoutGroup) {
    t.Base<Component>();
    t.Field("padding", &LayoutGroup::padding);
    t.Field("childAlignment", &LayoutGroup::childAlignment);
}

DECLARE_COMPONENT(LinearLayoutGroup) {
    t.Base<LayoutGroup>();
    t.Field("spacing", &LinearLayoutGroup::spacing);
    t.Field("childControlWidth", &LinearLayoutGroup::childControlWidth);
    t.Field("childControlHeight", &LinearLayoutGroup::childControlHeight);
    t.Field("childForceExpandWidth", &LinearLayoutGroup::childForceExpandWidth);
    t.Field("childForceExpandHeight", &LinearLayoutGroup::childForceExpandHeight);
}
