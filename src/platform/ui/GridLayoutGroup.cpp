/*
 * Places children in equal cells and reports the size such a grid takes. Columns settles the
 * column count for both Arrange and Preferred, and the rows follow from it by rounding up. Arrange
 * aligns the used block inside the padding and hands each cell to Put in child order.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registry.h"
#include "platform/ui/UiLayout.h"

int GridLayoutGroup::Columns(size_t count, float width) const {
    int n = std::max(1, static_cast<int>(count));
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            return std::max(1, constraintCount);
        case GridConstraint::FixedRowCount: {
            int rows = std::max(1, constraintCount);
            // Rounded up so that the rows stay within the limit: 7 children in 3 rows need 3
            // columns.
            return (n + rows - 1) / rows;
        }
        case GridConstraint::Flexible:
            break;
    }
    float inner = width - padding.left - padding.right;
    float step = cellSize.x + spacing.x;
    // One spacing is added because n cells have only n - 1 gaps: cells of 100 with spacing 20 in
    // an inner width of 340 give 360 / 120 = 3. A step of zero or less cannot be divided by and
    // gives one column.
    return step > 0 ? std::max(1, static_cast<int>(std::floor((inner + spacing.x) / step))) : 1;
}

void GridLayoutGroup::Arrange(const Rect& rect, const std::vector<GameObject*>& children) {
    if (children.empty()) return;
    int n = static_cast<int>(children.size());
    int columns = Columns(children.size(), rect.width);
    // Columns left empty by too few children do not count, so a short single row is aligned by its
    // real width.
    int usedColumns = std::min(columns, n);
    int rows = (n + columns - 1) / columns;
    Vec2 block{usedColumns * cellSize.x + (usedColumns - 1) * spacing.x,
               rows * cellSize.y + (rows - 1) * spacing.y};
    Vec2 inner{rect.width - padding.left - padding.right, rect.height - padding.top - padding.bottom};
    float offsetX = (inner.x - block.x) * AnchorX(childAlignment);
    float offsetY = (inner.y - block.y) * (1 - AnchorY(childAlignment));
    Vec2 start{rect.x + padding.left + offsetX, rect.y + rect.height - padding.top - offsetY};
    for (int i = 0; i < n; ++i) {
        int column = i % columns, row = i / columns;
        Vec2 topLeft{start.x + column * (cellSize.x + spacing.x), start.y - row * (cellSize.y + spacing.y)};
        Put(children[static_cast<size_t>(i)], rect, topLeft, cellSize);
    }
}

Vec2 GridLayoutGroup::Preferred(const std::vector<GameObject*>& children, float width) const {
    int n = static_cast<int>(children.size());
    int columns = Columns(children.size(), width);
    int rows = n == 0 ? 0 : (n + columns - 1) / columns;
    // Counts all columns, even ones the children do not fill, unlike the block in Arrange.
    float w = columns * cellSize.x + std::max(0, columns - 1) * spacing.x;
    float h = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayoutGroup::AddLayoutInputs(LayoutInputs& in) const {
    LayoutGroup::AddLayoutInputs(in);
    in.Add(cellSize);
    in.Add(spacing);
    in.Add(constraint);
    in.Add(constraintCount);
}

DECLARE_COMPONENT(GridLayoutGroup) {
    t.Base<LayoutGroup>();
    t.Field("cellSize", &GridLayoutGroup::cellSize);
    t.Field("spacing", &GridLayoutGroup::spacing);
    t.Field("constraint", &GridLayoutGroup::constraint);
    t.Field("constraintCount", &GridLayoutGroup::constraintCount);
}
