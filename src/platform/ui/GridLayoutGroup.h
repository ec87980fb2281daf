// Lays out its children in a grid of equal cells, left to right and then down, every child sized to
// `cellSize`. The number of columns is `constraintCount` ("columns"), follows from `constraintCount`
// rows ("rows"), or is as many as fit the width ("flexible"). The occupied cells, as a block, are
// placed in the padded rectangle by `childAlignment`. In data:
//   { "type": "GridLayoutGroup", "cellSize": [500, 500], "spacing": [40, 40], "constraint": "columns",
//     "constraintCount": 2, "childAlignment": "top" }
#pragma once

#include "platform/ui/LayoutGroup.h"

class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void Arrange(const Rect& rect, const std::vector<GameObject*>& children) override;
    Vec2 Preferred(const std::vector<GameObject*>& children, float width) const override;
    void AddLayoutInputs(LayoutInputs& in) const override;

    // Columns for this many children in a group of this width.
    int Columns(size_t count, float width) const;
};
